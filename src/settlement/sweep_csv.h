// The CSV of kestramo-sweep, the one interface between the sweep and its
// page: the writer, the reader, and the one rule that chooses the best
// setting. One header row, so that it opens in a spreadsheet as it is; the
// first column says what a row is:
//
//   run      a fact of the run, in `fact` and `value`: the fewest bets a
//            setting is chosen with, the bet types chosen by, the grid, the
//            split, the stake, how small fields' pairs were bought; after
//            every other row, what the test of luck found (or why there is
//            none), which a CSV of an older sweep does not hold
//   setting  a setting of the grid (its four lines) and the figures of a
//            bet type, or of the chosen types together (`chosen`)
//   adjusted a setting the test of luck compared (its lines) and its
//            p-value by the step-down test (`adjusted_p`), after the facts
//   period   a period out of sample: its name (a year, yyyy-mm, `total` of
//            a walk-forward, or `after yyyy-mm-dd`), whose setting (the one
//            chosen on the races before it, or the method's own), its lines
//            (none for a walk-forward's total of the chosen settings, which
//            differ from period to period) and its figures, as a setting row
//            has them
//
// A row leaves empty the columns its kind does not use.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "platform/byte_stream.h"
#include "platform/text_writer.h"
#include "race/screening_lines.h"
#include "settlement/bet.h"
#include "settlement/bet_kinds.h"
#include "settlement/figure_columns.h"
#include "settlement/figures.h"

namespace zoltea {

// The figures a sweep gives of a setting, in its text and its CSV.
inline constexpr FigureColumn SWEEP_COLUMNS[] = {
    FigureColumn::races,    FigureColumn::bets,
    FigureColumn::hits,     FigureColumn::stake,
    FigureColumn::paid,     FigureColumn::return_rate,
    FigureColumn::hit_rate, FigureColumn::max_drawdown};

// How the sweep tried its settings on races it did not choose them on.
enum class SweepSplit {
  none,
  train_until,
  walk_forward_year,
  walk_forward_month
};

struct SweepRunFacts {
  long long min_bets = 100;
  BetTypes chosen = BetTypes::all();
  long long settings = 0;
  // Each line's FROM:TO:STEP as given, or its one value; by ScreeningLine.
  std::array<std::string, SCREENING_LINE_COUNT> grid;
  SweepSplit split = SweepSplit::none;
  int train_until = 0;  // yyyymmdd, with SweepSplit::train_until
  int stake = BET_STAKE;
  SmallFieldPairs small_fields = SmallFieldPairs::quinella;
  RefundRule refunds = RefundRule::leave_out;
  PairsAs pairs_as = PairsAs::quinella;
};

// A setting's figures per bet type, and of the chosen types together; the
// p-value of its difference from the own setting by the step-down test of
// the test of luck, where the setting was compared.
struct SweepCsvSetting {
  ScreeningLines lines;
  TypeFigures figures;
  std::optional<double> adjusted_p{};
};

// A setting's p-value adjusted by Romano and Wolf's step-down for every
// setting the SPA test compares (stats/superior_ability.h), two-sided: its
// chosen types' 回収率 differs from the own setting's at level alpha where
// it is at most alpha.
struct SweepAdjustedP {
  ScreeningLines lines;
  double p;
};

// Whose setting a period's figures are.
enum class PeriodSetting { chosen, own };

struct SweepCsvPeriod {
  std::string name;
  PeriodSetting setting;
  std::optional<ScreeningLines> lines;
  TypeFigures figures;
};

// Why a sweep gives no test of its best setting's luck, or no interval of
// its difference out of sample.
enum class LuckSkip {
  none,               // given
  no_resamples,       // --resamples 0
  rows_over_memory,   // the settings' rows of race days would pass 512 MiB
  few_days,           // fewer race days than the test takes
  no_setting,         // no setting has the fewest bets
  own_without_stake,  // the own setting staked nothing on the chosen types
  none_differs,       // no setting considered differs enough from the own
  one_setting,        // PBO: one setting considered, nothing to rank
  no_split,           // PBO: no choice of half the blocks could be counted
  no_chosen,          // out of sample: no setting was chosen
  few_staked_days,    // out of sample: fewer than two days with stake
};

// The rules of the sweep's test of luck that its facts speak of: the most
// its settings' rows of race days may take, and how many race days a
// setting's money must differ from the own setting's on to be compared
// (sweep/luck.h says why).
inline constexpr std::size_t MOST_ROW_BYTES = std::size_t{512} << 20;
inline constexpr int LEAST_DIFFERING_DAYS = 8;
// The level that the outputs read the SPA p-value at.
inline constexpr double LUCK_LEVEL = 0.05;

// Why a figure of the test is not given, as the outputs say it (UTF-8).
std::string luck_skip_text(LuckSkip skip);

// The test of luck, as the CSV gives it.
struct SweepLuckFacts {
  // Whether the CSV holds it (a CSV of an older sweep does not).
  bool given = false;
  int resamples = 0;  // 0 with LuckSkip::no_resamples
  std::uint64_t seed = 0;
  // Hansen's SPA_c against the method's own setting.
  LuckSkip spa = LuckSkip::none;
  double block_length = 1.0;  // race days; 1: the iid bootstrap
  long long days = 0;         // race days
  long long compared = 0;     // settings compared: those differing enough
  double statistic = 0.0;
  double p_value = 1.0;
  // PBO by CSCV over the settings considered.
  LuckSkip pbo = LuckSkip::none;
  long long considered = 0;
  double pbo_value = 0.0;
  long long pbo_splits = 0;
  // With a split: the 95 % interval of the chosen settings' 回収率 minus
  // the own setting's over the same days out of sample, in points.
  bool split = false;
  LuckSkip difference = LuckSkip::none;
  double difference_low = 0.0;
  double difference_high = 0.0;
  // With the SPA test: the step-down's p-value of each setting it compared,
  // in the grid's order (in the CSV, `adjusted` rows after the facts).
  std::vector<SweepAdjustedP> adjusted{};
};

// The decimals of the p-value, PBO and the statistic, in the CSV and the
// text.
inline constexpr int PROBABILITY_DECIMALS = 4;
inline constexpr int STATISTIC_DECIMALS = 3;

struct SweepCsv {
  SweepRunFacts run;
  SweepLuckFacts luck;
  std::vector<SweepCsvSetting> settings;  // in the order of the grid
  std::vector<SweepCsvPeriod> periods;    // in time order
};

void write_sweep_csv_header(TextWriter& csv);
void write_run_rows(TextWriter& csv, const SweepRunFacts& run);
// The rows of a setting: each bet type of `shown`, then the chosen types
// together.
void write_setting_rows(TextWriter& csv, const ScreeningLines& lines,
                        const TypeFigures& figures, BetTypes shown);
// `lines` null: none to name.
void write_period_rows(TextWriter& csv, std::string_view name,
                       PeriodSetting setting, const ScreeningLines* lines,
                       const TypeFigures& figures, BetTypes shown);
// The facts of the test of luck, after every other row, then its
// `adjusted` rows.
void write_luck_rows(TextWriter& csv, const SweepLuckFacts& luck);

// The types whose rows the run's CSV holds.
BetTypes types_bought(const SweepRunFacts& run);

// Reads a kestramo-sweep CSV line by line. A line that is no such row names
// its line; a CSV without a setting row is a failure that says so. Stops at
// an interrupt.
Status read_sweep_csv(ByteSource& source, SweepCsv& csv);

// 回収率 of the chosen types' figures, to choose by; none below `min_bets`
// bets or without a stake.
std::optional<double> choice_rate(const Figures& chosen, long long min_bets);

// The `most` best settings offered, by choice_rate; of equal rates the one
// offered first. `Setting` is what the chooser keeps of each.
template <typename Setting>
class BestSettings {
 public:
  BestSettings(std::size_t most, long long min_bets)
      : most_(most), min_bets_(min_bets) {}

  void offer(const Figures& chosen, const Setting& setting) {
    const std::optional<double> rate = choice_rate(chosen, min_bets_);
    if (!rate) return;
    auto place = best_.begin();
    while (place != best_.end() && !(*rate > place->rate)) ++place;
    if (place == best_.end() && best_.size() >= most_) return;
    best_.insert(place, {*rate, setting});
    if (best_.size() > most_) best_.pop_back();
  }

  struct Ranked {
    double rate;
    Setting setting;
  };
  // The best first.
  const std::vector<Ranked>& best() const { return best_; }

 private:
  std::size_t most_;
  long long min_bets_;
  std::vector<Ranked> best_;
};

// The setting of `csv` that the sweep chose: the best by choice_rate with
// the run's fewest bets; none when no setting has them.
std::optional<std::size_t> choose_best(const SweepCsv& csv);

}  // namespace zoltea
