// The HR records of a run, found by what a report's race header gives.
// Records are kept in the order read and indexed once, at the first look-up:
// a season's records cost one sort, not a tree node each.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

#include "settlement/hr_record.h"
#include "settlement/report_reader.h"

namespace zoltea {

class ResultIndex {
 public:
  // A record of a race read before replaces it: the last one read settles
  // the race. Deleted records (data kind 0) are passed over.
  void add(const HrRecord& record);

  enum class Found { record, none, ambiguous };
  // With a date: the record of that date, racecourse and race. Without:
  // the record of that racecourse, kai, day and race, ambiguous when
  // records of several years match.
  Found find(const RaceKeyOfHeader& key, const HrRecord*& record) const;

 private:
  // year, month and day, racecourse, race
  using DateKey = std::array<int, 4>;
  // racecourse, kai, day, race, year
  using MeetingKey = std::array<int, 5>;

  void build() const;

  std::deque<HrRecord> records_;
  // Built at the first find: each key once, with its last record read.
  mutable bool built_ = false;
  mutable std::vector<std::pair<DateKey, std::size_t>> by_date_;
  mutable std::vector<std::pair<MeetingKey, std::size_t>> by_meeting_;
};

}  // namespace zoltea
