#include "settlement/result_index.h"

#include <string>

namespace zoltea {

void ResultIndex::add(const HrRecord& record) {
  if (record.data_kind == '0') return;
  const FullKey key = {record.year, record.month_day, record.course_code,
                       record.kai,  record.day,       record.race};
  const auto [found, added] = by_race_.try_emplace(key, records_.size());
  if (added) {
    records_.push_back(record);
  } else {
    records_[found->second] = record;
  }
  const std::size_t at = found->second;
  by_date_[{record.year, record.month_day, record.course_code, record.race}] =
      at;
  by_meeting_[{record.course_code, record.kai, record.day, record.race}]
             [record.year] = at;
}

ResultIndex::Found ResultIndex::find(const RaceKeyOfHeader& key,
                                     const HrRecord*& record) const {
  if (!key.date.empty()) {
    const int year = std::stoi(key.date.substr(0, 4));
    const int month_day = std::stoi(key.date.substr(4, 4));
    const auto found =
        by_date_.find({year, month_day, key.course_code, key.race});
    if (found == by_date_.end()) return Found::none;
    record = &records_[found->second];
    return Found::record;
  }
  const auto found =
      by_meeting_.find({key.course_code, key.kai, key.day, key.race});
  if (found == by_meeting_.end()) return Found::none;
  if (found->second.size() > 1) return Found::ambiguous;
  record = &records_[found->second.begin()->second];
  return Found::record;
}

}  // namespace zoltea
