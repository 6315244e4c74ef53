// Which of a race's odds an import keeps. JV-Data delivers a race's odds
// many times over (中間 snapshots with their announcement time, 前日売最終,
// 最終, 確定), and odds tables may carry a snapshot time; a race analysed
// once per snapshot would be reported and settled once per snapshot. The
// import offers every snapshot of every race here, in reading order, and
// the choice writes, once every input is read, one block a race: the
// snapshot its rule names, in the order of the race's first snapshot; or,
// with `all`, each snapshot's block as it comes. One snapshot's odds are
// held a race, whatever the number of snapshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/status.h"
#include "import/import_counts.h"
#include "import/race_odds.h"
#include "platform/text_writer.h"
#include "shell/progress_line.h"

namespace zoltea {

enum class SnapshotRule {
  latest,  // the most advanced: 確定, 最終, 前日売最終, the latest 中間
  final,         // 確定 only
  last_interim,  // the latest 中間
  before,        // the latest 中間 announced at or before a cut-off
  all,           // every snapshot its own block, as read
};

struct SnapshotOptions {
  SnapshotRule rule = SnapshotRule::latest;
  // For `before`: the cut-off, its mmdd (0: each race's own day) and the
  // second of its day.
  int before_month_day = 0;
  int before_second = 0;
};

// --snapshot's value: latest, final, last-interim, all, before=MMDDhhmm or
// before=hh:mm. False when it names no rule or no moment.
bool read_snapshot_rule(std::string_view text, SnapshotOptions& options);

// Every form of --snapshot's value, `separator` between them: "latest,
// final, last-interim, all, before=MMDDhhmm, before=hh:mm" for ", ", the list
// that the usage and the message give.
std::string snapshot_rule_words(std::string_view separator);

// The rule as --snapshot names it ("last-interim", "before=09:05"), for
// the messages about it.
std::string snapshot_rule_text(const SnapshotOptions& options);

class SnapshotChoice {
 public:
  // The blocks go to `out`, each ticking `progress`; `counts` counts the
  // snapshots offered, the blocks written and the races passed over.
  SnapshotChoice(const SnapshotOptions& options, TextWriter& out,
                 ProgressLine& progress, ImportCounts& counts)
      : options_(options), out_(out), progress_(progress), counts_(counts) {}

  const SnapshotOptions& options() const { return options_; }

  // Whether the rule can tell a snapshot of `race` announced at `announced`
  // from its cut-off: not for a race without a date, under before=MMDDhhmm,
  // or under before=hh:mm when the announcement has a date, since the
  // cut-off has no day then.
  bool decides(const RaceKey& race, const Moment& announced) const;

  // A snapshot, after those offered before: written at once under `all`,
  // otherwise kept when it is its race's choice so far.
  // REQUIRES: decides(odds.key, odds.announced).
  void offer(const RaceOdds& odds);

  // Every race with a snapshot its rule names, as its race block, in the
  // order of its first snapshot; the races without one are counted. Fails,
  // naming the rule, when races were offered and not one has such a
  // snapshot, before anything is written. Stops at an interrupt.
  Status finish();

 private:
  struct Held {
    bool chosen = false;
    RaceOdds odds;  // the choice so far, or the race's key alone
  };

  bool takes_place_of(const RaceOdds& odds, const Held& held) const;
  Moment cut_off(const RaceKey& race) const;
  void write(const RaceOdds& odds);

  SnapshotOptions options_;
  TextWriter& out_;
  ProgressLine& progress_;
  ImportCounts& counts_;
  // In the order of their first snapshot; a deque, which never moves what
  // it holds to grow.
  std::deque<Held> races_;
  std::unordered_map<std::uint64_t, std::size_t> race_at_;  // by packed_race
  long long chosen_ = 0;
};

}  // namespace zoltea
