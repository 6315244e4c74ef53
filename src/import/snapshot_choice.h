// Which of a race's odds an import keeps. JV-Data delivers a race's odds
// many times over (中間 snapshots with their announcement time, 前日売最終,
// 最終, 確定), and odds tables may carry a snapshot time; a race analysed
// once per snapshot would be reported and settled once per snapshot. The
// import offers every snapshot of every race here, in reading order, and
// writes, once every input is read, one block a race: the snapshot its rule
// names, in the order of the race's first snapshot. One snapshot's odds are
// held a race, in some 600 bytes, whatever the number of snapshots.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/status.h"
#include "import/o1_record.h"
#include "platform/text_writer.h"
#include "shell/progress_line.h"

namespace zoltea {

enum class SnapshotRule {
  latest,  // the most advanced: 確定, 最終, 前日売最終, the latest 中間
  final,         // 確定 only
  last_interim,  // the latest 中間
  before,        // the latest 中間 announced at or before a moment
  all,           // every snapshot its own block, as read
};

struct SnapshotOptions {
  SnapshotRule rule = SnapshotRule::latest;
  // For `before`: the moment, mmdd (0: the race's own day) and hhmm.
  int before_month_day = 0;
  int before_time = 0;
};

// --snapshot's value: latest, final, last-interim, all, before=MMDDhhmm or
// before=hh:mm. False when it names no rule or no moment.
bool read_snapshot_rule(std::string_view text, SnapshotOptions& options);

// How far a race's odds had come when a snapshot was taken, in order.
enum class SnapshotKind { interim, eve_final, last, final };

struct Snapshot {
  SnapshotKind kind;
  // For interim odds: when they were announced, mmdd (0 when unknown) and
  // hhmm.
  int announced_month_day = 0;
  int announced_time = 0;
};

// A race as its snapshots name it.
struct SnapshotRace {
  std::string_view year;       // yyyy
  std::string_view month_day;  // mmdd, or empty when unknown
  int course = 0;              // 1-10
  int kai = 0;                 // 0-99
  int day = 0;                 // 0-99
  int race = 0;                // 0-99
};

class SnapshotChoice {
 public:
  // REQUIRES: options.rule is not SnapshotRule::all.
  explicit SnapshotChoice(const SnapshotOptions& options) : options_(options) {}

  // A snapshot of `race` and its odds, after those offered before; kept
  // when it is the race's choice so far.
  void offer(const SnapshotRace& race, const Snapshot& snapshot,
             const O1Record& odds);

  // Every race with a snapshot its rule names, as its race block, in the
  // order of its first snapshot; `written` and `passed_over` count the races
  // written and those without one. Stops at an interrupt.
  Status write(TextWriter& out, ProgressLine& progress, long long& written,
               long long& passed_over) const;

 private:
  // The odds of a race block, held in a few hundred bytes.
  struct HeldOdds {
    char data_kind;
    char year[4];
    char month_day[4];
    char announced[8];
    std::uint8_t year_size, month_day_size, announced_size;
    std::int16_t course_code, meeting, day, race_number, entered, runners;
    std::uint8_t numbers[O1_HORSE_ENTRIES];
    std::int32_t win[O1_HORSE_ENTRIES];
    std::int32_t place_lowest[O1_HORSE_ENTRIES];
    std::uint8_t pair_first[O1_BRACKET_PAIRS];
    std::uint8_t pair_second[O1_BRACKET_PAIRS];
    std::int32_t pair_odds[O1_BRACKET_PAIRS];
  };
  struct Held {
    int month_day = 0;  // of the race, for the moments of its snapshots
    bool chosen = false;
    Snapshot snapshot{};
    HeldOdds odds;
  };

  bool takes_place_of(const Snapshot& snapshot, const Held& held) const;

  SnapshotOptions options_;
  // In the order of their first snapshot; a deque, which never moves what
  // it holds to grow.
  std::deque<Held> races_;
  std::unordered_map<std::uint64_t, std::size_t> race_at_;  // by packed race
};

}  // namespace zoltea
