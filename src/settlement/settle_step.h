// The settle step that kestramo-backtest and kestramo-view share: the report
// read race by race against the HR files' ResultIndex (result_files.h),
// each race's bets looked up, settled and added to the totals, and handed to
// the program that writes them.
#pragma once

#include <functional>
#include <string_view>

#include "base/enum_table.h"
#include "base/status.h"
#include "platform/byte_stream.h"
#include "platform/files.h"
#include "settlement/bet.h"
#include "settlement/figures.h"
#include "settlement/hr_record.h"
#include "settlement/report_reader.h"
#include "settlement/result_index.h"
#include "stats/day_resampling.h"
#include "text/japanese_word.h"

namespace zoltea {

// How a report race came out against the results.
enum class Settled {
  not_asked,  // no results were given
  by_result,  // its record found and its race run
  no_result,
  ambiguous,
  cancelled,
};
inline constexpr int SETTLED_COUNT = 5;

// Why a race counts in no total, as the outputs say it: the note beside the
// race (the text output puts "※ " before it), and the summary line's tail
// after the count of such races (Shift_JIS, empty where the summary has
// none).
struct SettledWords {
  Settled settled;
  JapaneseWord note;
  std::string_view summary_tail;
};

// Index: Settled.
inline constexpr SettledWords SETTLED_WORDS[SETTLED_COUNT] = {
    {Settled::not_asked, {"", ""}, ""},
    {Settled::by_result, {"", ""}, ""},
    // 払戻ﾃﾞｰﾀがありません。 / レースは払戻ﾃﾞｰﾀがありません。
    {Settled::no_result,
     {"払戻データがありません。",
      "\x95\xA5\x96\xDF\xC3\xDE\xB0\xC0\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82"
      "\xB9\x82\xF1\x81\x42"},
     "\x83\x8C\x81\x5B\x83\x58\x82\xCD\x95\xA5\x96\xDF\xC3\xDE\xB0\xC0\x82"
     "\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42\n"},
    // 払戻ﾃﾞｰﾀが複数の年にあり、特定できません。 /
    // レースは払戻ﾃﾞｰﾀを特定できません。
    {Settled::ambiguous,
     {"払戻データが複数の年にあり、特定できません。",
      "\x95\xA5\x96\xDF\xC3\xDE\xB0\xC0\x82\xAA\x95\xA1\x90\x94\x82\xCC\x94"
      "\x4E\x82\xC9\x82\xA0\x82\xE8\x81\x41\x93\xC1\x92\xE8\x82\xC5\x82\xAB"
      "\x82\xDC\x82\xB9\x82\xF1\x81\x42"},
     "\x83\x8C\x81\x5B\x83\x58\x82\xCD\x95\xA5\x96\xDF\xC3\xDE\xB0\xC0\x82"
     "\xF0\x93\xC1\x92\xE8\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81\x42"
     "\n"},
    // ﾚｰｽ中止のため精算しません。
    {Settled::cancelled,
     {"レース中止のため精算しません。",
      "\xDA\xB0\xBD\x92\x86\x8E\x7E\x82\xCC\x82\xBD\x82\xDF\x90\xB8\x8E\x5A"
      "\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81\x42"},
     ""},
};

static_assert(rows_in_enum_order(SETTLED_WORDS, &SettledWords::settled),
              "SETTLED_WORDS is indexed by Settled");

constexpr const SettledWords& words_of(Settled settled) {
  return SETTLED_WORDS[static_cast<int>(settled)];
}

// One race of the report as the settle step hands it on.
struct SettledRace {
  const ReportRace& race;
  const RaceBets& bets;  // settled when `settled` is Settled::by_result
  Settled settled;
  const HrRecord* record;  // when settled
};

struct SettleCounts {
  long long races = 0;  // every race of the report
  long long settled = 0;
  long long no_result = 0;
  long long ambiguous = 0;
  long long cancelled = 0;
};

// Takes each race once it is settled; a failure (its output could not be
// written) stops the step with that status.
using SettledRaceTaker = std::function<Status(const SettledRace&)>;

// A buying rule: the bets that a race of the report buys, made into `bets`,
// not yet settled. False when the race's lines cannot be bought as they
// stand (a pair that names a horse its table does not hold).
using BuyingRule = std::function<bool(const ReportRace& race, RaceBets& bets)>;
// The report's picks, of the types and marks that `rules` keep (bets_of).
BuyingRule picks_rule(const BuyingRules& rules);

// Fewer resamples than LEAST_RESAMPLES give intervals of no width that
// exclude their own estimate; 0 alone, for none, lies below it.
inline constexpr int LEAST_RESAMPLES = 100;
inline constexpr int MOST_RESAMPLES = 100000;

// How the bets of a report are bought and counted, and how the figures'
// intervals are drawn: the resamples of race days (0 for no intervals) and
// the seed that makes them the same on every run.
struct SettleOptions {
  int stake = BET_STAKE;  // yen a bet
  RefundRule refunds = RefundRule::leave_out;
  BuyingRules buying;
  int resamples = DEFAULT_RESAMPLES;
  std::uint64_t seed = 0;
};

// The options of the programs that settle, each read from the value the
// command line gives it (null for none) by `value_of`: --stake,
// --small-field-pairs, --refunds, --pairs-as, and where `with_choice`,
// --buy and --marks. False at the first value that names nothing, with
// `wrong` the option and `allowed` what it takes (Shift_JIS).
using OptionValue = std::function<const char*(std::string_view option)>;
bool read_settle_options(const OptionValue& value_of, bool with_choice,
                         SettleOptions& options, std::string_view& wrong,
                         std::string& allowed);

// The bets of `race`, bought by `buy`, and how the race came out against
// `index` (Settled::not_asked where it is null): when its record is found
// and its race was run, the bets settled by it (at the stake and refunds of
// `options`) and `record` pointing at it, else `record` null. False when
// the rule cannot buy the race (a pair names a horse that the race's rows
// do not hold).
bool settle_race(const ResultIndex* index, const ReportRace& race,
                 const BuyingRule& buy, const SettleOptions& options,
                 RaceBets& bets, Settled& settled, const HrRecord*& record);

// A race given again at `line` of a file that holds it at `first_line`
// already: a file of a block a snapshot, whose race would be settled once
// a snapshot. `file_head` names the file as the messages do
// (REPORT_LINE_HEAD, ODDS_LINE_HEAD in settle_texts.h); `header` is the
// race's header line.
Status same_race_twice(std::string_view file_head, std::string_view header,
                       long long line, long long first_line);

// Every race of the report in order: read (a report that breaks its layout
// is a failure naming its line, and so is a race that `buy` cannot buy),
// its bets bought by `buy`, settled by `index` unless it is null, added to
// `totals` and `counts`, handed to `take`. Stops at an interrupt.
Status settle_report(ByteSource& report_source, const ResultIndex* index,
                     const BuyingRule& buy, TypeFigures& totals,
                     SettleCounts& counts, const SettledRaceTaker& take,
                     const SettleOptions& options = {});
// The races of the report in `report`, a regular file, read from its start,
// which the reading then goes back to: for an index that keeps only the HR
// records that settle one of them. `in_order` says whether their dates
// never go back (order_date). A fault of the report ends the look; the
// settling's reading says it where it always has.
Status find_wanted_races(FileSource& report, WantedRaces& wanted,
                         bool& in_order);
// A stretch of a report's bytes that holds whole sections, from `start` up
// to `end`, and the report's line before it.
struct ByteRun {
  long long start, end;
  long long lines_before;
};

// The races of `run` of the report in `report`, a regular file, whose
// sections an earlier reading found, read again and settled as
// settle_report settles them; `lines` are the report's screening lines.
Status settle_report_part(FileSource& report, const ByteRun& run,
                          const ScreeningLines& lines, const ResultIndex* index,
                          const BuyingRule& buy, const SettledRaceTaker& take,
                          const SettleOptions& options);

// The same over the races that `reader` gives, for a report read in parts.
Status settle_report(ReportReader& reader, const ResultIndex* index,
                     const BuyingRule& buy, TypeFigures& totals,
                     SettleCounts& counts, const SettledRaceTaker& take,
                     const SettleOptions& options = {});

}  // namespace zoltea
