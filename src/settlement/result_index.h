// The HR records of a run, found by what a report's race header gives.
#pragma once

#include <cstddef>
#include <map>
#include <tuple>
#include <vector>

#include "settlement/hr_record.h"
#include "settlement/report_reader.h"

namespace zoltea {

class ResultIndex {
 public:
  // A record whose race was read before replaces it: the last one read
  // settles the race. Deleted records (data kind 0) are passed over.
  void add(const HrRecord& record);

  enum class Found { record, none, ambiguous };
  // With a date: the record of that date, racecourse and race. Without:
  // the record of that racecourse, kai, day and race, ambiguous when
  // records of several years match.
  Found find(const RaceKeyOfHeader& key, const HrRecord*& record) const;

 private:
  using FullKey = std::tuple<int, int, int, int, int, int>;
  std::vector<HrRecord> records_;
  std::map<FullKey, std::size_t> by_race_;
  std::map<std::tuple<int, int, int, int>, std::size_t> by_date_;
  // By racecourse, kai, day and race: the last record of each year.
  std::map<std::tuple<int, int, int, int>, std::map<int, std::size_t>>
      by_meeting_;
};

}  // namespace zoltea
