// The CSV of kestramo-sweep, the one interface between the sweep and its
// page: the writer, the reader, and the one rule that chooses the best
// setting. One header row, so that it opens in a spreadsheet as it is; the
// first column says what a row is:
//
//   run      a fact of the run, in `fact` and `value`: the fewest bets a
//            setting is chosen with, the bet types chosen by, the grid, the
//            split, the stake, how small fields' pairs were bought
//   setting  a setting of the grid (its four lines) and the figures of a
//            bet type, or of the chosen types together (`chosen`)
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

// A setting's figures per bet type, and of the chosen types together.
struct SweepCsvSetting {
  ScreeningLines lines;
  TypeFigures figures;
};

// Whose setting a period's figures are.
enum class PeriodSetting { chosen, own };

struct SweepCsvPeriod {
  std::string name;
  PeriodSetting setting;
  std::optional<ScreeningLines> lines;
  TypeFigures figures;
};

struct SweepCsv {
  SweepRunFacts run;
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

// The types whose rows the run's CSV holds.
BetTypes shown_types(const SweepRunFacts& run);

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
