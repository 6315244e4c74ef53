#include "settlement/result_index.h"

#include <algorithm>
#include <string>

namespace zoltea {

namespace {

// Sorts `keys` (each with the place of its record in reading order) and
// keeps, for every key, the record read last.
template <typename Key>
void keep_last(std::vector<std::pair<Key, std::size_t>>& keys) {
  std::sort(keys.begin(), keys.end());
  std::vector<std::pair<Key, std::size_t>> last;
  for (std::size_t at = 0; at < keys.size(); ++at) {
    if (at + 1 < keys.size() && keys[at + 1].first == keys[at].first) continue;
    last.push_back(keys[at]);
  }
  keys.swap(last);
}

}  // namespace

void ResultIndex::add(const HrRecord& record) {
  if (record.data_kind == '0') return;
  records_.push_back(record);
  built_ = false;
}

void ResultIndex::build() const {
  by_date_.clear();
  by_meeting_.clear();
  by_date_.reserve(records_.size());
  by_meeting_.reserve(records_.size());
  for (std::size_t at = 0; at < records_.size(); ++at) {
    const HrRecord& record = records_[at];
    by_date_.push_back(
        {{record.year, record.month_day, record.course_code, record.race}, at});
    by_meeting_.push_back(
        {{record.course_code, record.kai, record.day, record.race, record.year},
         at});
  }
  keep_last(by_date_);
  keep_last(by_meeting_);
  built_ = true;
}

ResultIndex::Found ResultIndex::find(const RaceKeyOfHeader& key,
                                     const HrRecord*& record) const {
  if (!built_) build();
  if (!key.date.empty()) {
    const DateKey wanted = {std::stoi(key.date.substr(0, 4)),
                            std::stoi(key.date.substr(4, 4)), key.course_code,
                            key.race};
    const auto found =
        std::lower_bound(by_date_.begin(), by_date_.end(), wanted,
                         [](const auto& entry, const DateKey& date) {
                           return entry.first < date;
                         });
    if (found == by_date_.end() || found->first != wanted) return Found::none;
    record = &records_[found->second];
    return Found::record;
  }
  // Every year's record of that racecourse, kai, day and race.
  const MeetingKey first = {key.course_code, key.kai, key.day, key.race, 0};
  const auto found =
      std::lower_bound(by_meeting_.begin(), by_meeting_.end(), first,
                       [](const auto& entry, const MeetingKey& meeting) {
                         return entry.first < meeting;
                       });
  const auto same_meeting = [&](auto at) {
    return at != by_meeting_.end() &&
           std::equal(at->first.begin(), at->first.begin() + 4, first.begin());
  };
  if (!same_meeting(found)) return Found::none;
  if (same_meeting(found + 1)) return Found::ambiguous;
  record = &records_[found->second];
  return Found::record;
}

}  // namespace zoltea
