// The HR records of a run, found by what a report's race header gives.
// Records are kept as each file gave them and indexed once, at the first
// look-up of each kind: a season's records cost one sort, not a tree node
// each.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "settlement/hr_record.h"
#include "settlement/report_reader.h"

namespace zoltea {

// The races of a report, so that a run keeps only the HR records that can
// settle one of them: each record that the index would find for a race by
// its date, or by its meeting for a race without one (of every year).
class WantedRaces {
 public:
  void add(const RaceKey& key);
  // Once every race is added.
  void sort();
  bool wants(const HrRecord& record) const;

 private:
  std::vector<std::array<int, 4>> dates_;     // date, racecourse, race
  std::vector<std::array<int, 4>> meetings_;  // racecourse, kai, day, race
};

class ResultIndex {
 public:
  // The records of one file, after those of the files added before: the
  // last record read of a race settles it. Deleted records (data kind 0)
  // are passed over.
  void add_file(std::vector<HrRecord> records);

  enum class Found { record, none, ambiguous };
  // With a date: the record of that date, racecourse and race. Without:
  // the record of that racecourse, kai, day and race, ambiguous when
  // records of several years match.
  Found find(const RaceKey& key, const HrRecord*& record) const;

 private:
  // year, month and day, racecourse, race
  using DateKey = std::array<int, 4>;
  // racecourse, kai, day, race, year
  using MeetingKey = std::array<int, 5>;
  template <typename Key>
  struct Entry {
    Key key;
    const HrRecord* record;
  };
  template <typename Key>
  using Entries = std::vector<Entry<Key>>;

  // Each key once, with its last record read.
  template <typename Key, typename KeyOf>
  void build(Entries<Key>& entries, KeyOf key_of) const;

  std::vector<std::vector<HrRecord>> files_;
  // Built at the first find that needs them: most reports have dates, and
  // never look a race up by its meeting.
  mutable bool by_date_built_ = false;
  mutable bool by_meeting_built_ = false;
  mutable Entries<DateKey> by_date_;
  mutable Entries<MeetingKey> by_meeting_;
};

}  // namespace zoltea
