/*
 * Finds the HR record that settles a race, by date where the race key has one and by meeting
 * otherwise. add_file stores records file by file, and find builds the sorted table it needs at
 * the first search after a change. As find is const yet fills those tables, such a search must not
 * run beside another on the same index. WantedRaces filters records by the same two kinds of key,
 * and must be sorted after its last add and before wants is asked.
 */
#include "settlement/result_index.h"

#include <algorithm>

namespace zoltea {

void WantedRaces::add(const RaceKey& key) {
  if (has_date(key)) {
    dates_.push_back({key.year, key.month_day, key.course_code, key.race});
  } else {
    meetings_.push_back({key.course_code, key.kai, key.meeting_day, key.race});
  }
}

void WantedRaces::sort() {
  for (std::vector<std::array<int, 4>>* keys : {&dates_, &meetings_}) {
    std::sort(keys->begin(), keys->end());
    keys->erase(std::unique(keys->begin(), keys->end()), keys->end());
  }
}

// Both lists are tried, since either may name the record's race. A meeting key has no year, so
// matching records of every year are kept, and find can still see that they are ambiguous.
bool WantedRaces::wants(const HrRecord& record) const {
  const RaceKey& of = record.key;
  return std::binary_search(dates_.begin(), dates_.end(),
                            std::array<int, 4>{of.year, of.month_day,
                                               of.course_code, of.race}) ||
         std::binary_search(meetings_.begin(), meetings_.end(),
                            std::array<int, 4>{of.course_code, of.kai,
                                               of.meeting_day, of.race});
}

// A deleted record is dropped before it is stored, so it cannot take the place of an earlier
// record of its race.
void ResultIndex::add_file(std::vector<HrRecord> records) {
  std::erase_if(records, [](const HrRecord& record) {
    return record.data_kind == HR_RECORD_DELETED;
  });
  if (records.empty()) return;
  files_.push_back(std::move(records));
  // Both tables are rebuilt at their next use; otherwise the new records would not be found.
  by_date_built_ = by_meeting_built_ = false;
}

// A stable sort keeps records of the same key in reading order, so the last
// of each run of equal keys is the record read last.
template <typename Key, typename KeyOf>
void ResultIndex::build(Entries<Key>& entries, KeyOf key_of) const {
  Entries<Key> all;
  for (const std::vector<HrRecord>& file : files_) {
    for (const HrRecord& record : file)
      all.push_back({key_of(record), &record});
  }
  std::stable_sort(
      all.begin(), all.end(),
      [](const Entry<Key>& a, const Entry<Key>& b) { return a.key < b.key; });
  entries.clear();
  for (std::size_t at = 0; at < all.size(); ++at) {
    // An entry is passed over when the next one has the same key: of A, A, B the second A and B
    // remain.
    if (at + 1 < all.size() && all[at + 1].key == all[at].key) continue;
    entries.push_back(all[at]);
  }
}

ResultIndex::Found ResultIndex::find(const RaceKey& key,
                                     const HrRecord*& record) const {
  if (has_date(key)) {
    if (!by_date_built_) {
      build(by_date_, [](const HrRecord& record) {
        const RaceKey& of = record.key;
        return DateKey{of.year, of.month_day, of.course_code, of.race};
      });
      by_date_built_ = true;
    }
    const DateKey wanted = {key.year, key.month_day, key.course_code, key.race};
    const auto found =
        std::lower_bound(by_date_.begin(), by_date_.end(), wanted,
                         [](const Entry<DateKey>& entry, const DateKey& date) {
                           return entry.key < date;
                         });
    if (found == by_date_.end() || found->key != wanted) return Found::none;
    record = found->record;
    return Found::record;
  }
  if (!by_meeting_built_) {
    build(by_meeting_, [](const HrRecord& record) {
      const RaceKey& of = record.key;
      return MeetingKey{of.course_code, of.kai, of.meeting_day, of.race,
                        of.year};
    });
    by_meeting_built_ = true;
  }
  // Every year's record of that racecourse, kai, day and race.
  const MeetingKey first = {key.course_code, key.kai, key.meeting_day, key.race,
                            0};
  // Year 0 sorts before the records' years, so the search for {5, 2, 3, 11, 0} lands on {5, 2, 3,
  // 11, 2022}, the earliest year held.
  const auto found = std::lower_bound(
      by_meeting_.begin(), by_meeting_.end(), first,
      [](const Entry<MeetingKey>& entry, const MeetingKey& meeting) {
        return entry.key < meeting;
      });
  const auto same_meeting = [&](auto at) {
    return at != by_meeting_.end() &&
           std::equal(at->key.begin(), at->key.begin() + 4, first.begin());
  };
  if (!same_meeting(found)) return Found::none;
  // build leaves one entry per key, so a second match on the first four numbers is another year,
  // not a repeated record. The check above has ruled out the end, so found + 1 may be formed.
  if (same_meeting(found + 1)) return Found::ambiguous;
  record = found->record;
  return Found::record;
}

}  // namespace zoltea
