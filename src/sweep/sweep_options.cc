/*
 * Reads the sweep's command line into SweepOptions in steps and returns the first failure met. The
 * grid and the split come first, then the fewest bets, then the settling options, and last the bet
 * types, whose default depends on what the settling options buy. What earlier steps filled in
 * stays there when a later one fails, so the options are complete only on success. run_facts_of
 * then copies them into the facts for the CSV.
 */
#include "sweep/sweep_options.h"

#include <charconv>
#include <string>
#include <string_view>

#include "platform/shift_jis.h"
#include "race/race_key.h"
#include "report/screening_line.h"
#include "settlement/bet_kinds.h"
#include "shell/program_shell.h"
#include "text/family_texts.h"

namespace zoltea {

namespace {

std::string sjis(std::string_view utf8) { return shift_jis_from_utf8(utf8); }

// What each option takes, as its message says it (UTF-8).
constexpr std::string_view DATE_ALLOWED = "YYYY-MM-DDかYYYYMMDDの日付です。";
constexpr std::string_view PERIOD_ALLOWED = "yearかmonthです。";
constexpr std::string_view MIN_BETS_ALLOWED = "0から999999999までの整数です。";

Status read_grid(const CommandLine& line, SweepGrid& grid) {
  const std::string axis_allowed = sjis(
      "FROM:TO:STEPで、どれも0以上の数、FROMはTO以下、STEPは0より大きい数"
      "です。");
  for (const ScreeningLineKind& kind : SCREENING_LINE_KINDS) {
    GridAxis& axis = grid.axis(kind.line);
    const char* given = line.value(kind.option);
    if (given == nullptr) {
      // A single value fixes the line, and axis.given stays empty, which is how run_facts_of and
      // the text output tell a default from a given range.
      axis.values = {ScreeningLines{}.*kind.value};
    } else if (!read_grid_axis(given, axis)) {
      return wrong_option_value(kind.option, given, axis_allowed);
    }
  }
  // This needs every axis filled, as an axis without values would make the product zero. The limit
  // is on the full product: axes of 101, 100, 100 and 1 values make 1,010,000 and are refused,
  // even if leaving out empty bands would bring the settings below the limit.
  if (!count_settings(grid)) {
    return Status::failure(
        shift_jis_from_utf8("基準の組み合わせが1,000,000通りを超えます。"));
  }
  // Each axis has at least one value here, so only the band can bring this to zero: a pair low of
  // 5 with a pair high of 5 leaves no setting.
  if (grid.settings == 0) {
    return Status::failure(shift_jis_from_utf8(
        "◎○相手の下限が上限より小さい組み合わせがありません。"));
  }
  return Status::ok();
}

// With neither option given, the split stays as it came, which is none by default.
Status read_split(const CommandLine& line, SweepOptions& options) {
  const char* until = line.value("--train-until");
  const char* walk = line.value("--walk-forward");
  if (until != nullptr && walk != nullptr)
    return Status::failure(WRONG_ARGUMENTS_MESSAGE);
  if (until != nullptr) {
    if (!read_date(until, options.train_until))
      return wrong_option_value("--train-until", until, sjis(DATE_ALLOWED));
    options.split = SweepSplit::train_until;
  }
  if (walk != nullptr) {
    const std::string_view period = walk;
    if (period != "year" && period != "month")
      return wrong_option_value("--walk-forward", walk, sjis(PERIOD_ALLOWED));
    options.split = period == "year" ? SweepSplit::walk_forward_year
                                     : SweepSplit::walk_forward_month;
  }
  return Status::ok();
}

}  // namespace

Status read_sweep_options(const CommandLine& line, SweepOptions& options) {
  Status status = read_grid(line, options.grid);
  if (status.is_ok()) status = read_split(line, options);
  if (!status.is_ok()) return status;
  if (const char* bets = line.value("--min-bets"); bets != nullptr) {
    const std::string_view text = bets;
    // Nine digits at most keep the value within 999,999,999, and as only digits get past this test
    // the result of from_chars is not looked at. Leading zeros count too, so 0000000100 is refused
    // for its length.
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string_view::npos) {
      return wrong_option_value("--min-bets", bets, sjis(MIN_BETS_ALLOWED));
    }
    std::from_chars(text.data(), text.data() + text.size(), options.min_bets);
  }
  std::string_view wrong;
  std::string allowed;
  if (!read_settle_options(
          [&](std::string_view option) { return line.value(option); }, false,
          options.settling, wrong, allowed)) {
    return wrong_option_value(wrong, line.value(wrong), allowed);
  }
  // By default, every type the run buys.
  options.chosen = types_bought(options.settling.buying);
  if (const char* types = line.value("--bet-types");
      !bet_types_named(types, options.chosen)) {
    return wrong_option_value(
        "--bet-types", types,
        sjis(bet_type_words("、") + "をコンマで区切ります。"));
  }
  return Status::ok();
}

SweepRunFacts run_facts_of(const SweepOptions& options) {
  SweepRunFacts run;
  run.min_bets = options.min_bets;
  run.chosen = options.chosen;
  run.settings = static_cast<long long>(options.grid.settings);
  for (int at = 0; at < SCREENING_LINE_COUNT; ++at) {
    const GridAxis& axis = options.grid.axes[at];
    // REQUIRES: options that were read with success; a default axis then holds exactly one value,
    // so values[0] exists.
    run.grid[at] =
        axis.given.empty() ? screening_value_text(axis.values[0]) : axis.given;
  }
  run.split = options.split;
  run.train_until = options.train_until;
  run.stake = options.settling.stake;
  run.small_fields = options.settling.buying.small_fields;
  run.refunds = options.settling.refunds;
  run.pairs_as = options.settling.buying.pairs_as;
  return run;
}

bool walks_forward(const SweepOptions& options) {
  return options.split == SweepSplit::walk_forward_year ||
         options.split == SweepSplit::walk_forward_month;
}

}  // namespace zoltea
