#include "settlement/sweep_csv.h"

#include <charconv>
#include <map>
#include <utility>

#include "platform/interrupt.h"
#include "platform/record_reader.h"
#include "platform/shift_jis.h"
#include "race/race_key.h"
#include "report/screening_line.h"
#include "settlement/settle_step.h"
#include "settlement/settle_texts.h"
#include "stats/overfitting.h"
#include "text/number_format.h"
#include "text/output_kinds.h"

namespace zoltea {

namespace {

// The columns of every row, in order.
enum Cell {
  ROW,
  PERIOD,
  SETTING,
  FIRST_LINE,  // the four lines from here
  BET_TYPE = FIRST_LINE + SCREENING_LINE_COUNT,
  FIRST_FIGURE,  // SWEEP_COLUMNS from here
  FACT = FIRST_FIGURE + std::size(SWEEP_COLUMNS),
  VALUE,
  CELL_COUNT
};

constexpr std::string_view TOGETHER = "chosen";  // the chosen types' rows

constexpr std::string_view SPLIT_WORDS[] = {
    "none", "train_until", "walk_forward_year", "walk_forward_month"};
constexpr std::string_view PERIOD_SETTING_WORDS[] = {"chosen", "own"};
constexpr std::string_view SMALL_FIELD_WORDS[] = {"quinella", "not-sold"};
constexpr std::string_view REFUND_WORDS[] = {"leave-out", "count"};
constexpr std::string_view PAIRS_AS_WORDS[] = {"quinella", "wide", "both"};
// By LuckSkip.
constexpr std::string_view LUCK_SKIP_WORDS[] = {"none",
                                                "no_resamples",
                                                "rows_over_512_mib",
                                                "fewer_than_16_race_days",
                                                "no_setting_with_min_bets",
                                                "own_setting_without_stake",
                                                "no_setting_differs_from_own",
                                                "one_setting",
                                                "no_split_counted",
                                                "no_setting_chosen",
                                                "fewer_than_2_days_with_stake"};

std::string header() {
  std::string text(SWEEP_CSV_HEAD);
  for (const ScreeningLineKind& kind : SCREENING_LINE_KINDS) {
    text += ',';
    text += kind.csv;
  }
  text += ",bet_type";
  text += figure_csv_names(SWEEP_COLUMNS);
  text += ",fact,value\n";
  return text;
}

std::string lines_text(const ScreeningLines& lines) {
  std::string text;
  for (const ScreeningLineKind& kind : SCREENING_LINE_KINDS) {
    text += ',';
    text += screening_value_text(lines.*kind.value);
  }
  return text;
}

void put_figures_row(TextWriter& csv, std::string_view head,
                     std::string_view type, const Figures& figures) {
  csv.put(head);
  csv.put(",");
  csv.put(type);
  for (FigureColumn column : SWEEP_COLUMNS) {
    csv.put(",");
    csv.put(figure_csv_text(figures, column));
  }
  csv.put(",,\n");
}

// The rows of a setting's figures after `head`: each bet type, then the
// chosen types together.
void put_type_rows(TextWriter& csv, const std::string& head,
                   const TypeFigures& figures, BetTypes shown) {
  for (BetType type : BET_TYPES) {
    if (shown.has(type))
      put_figures_row(csv, head, kind_of(type).csv, figures.of(type));
  }
  put_figures_row(csv, head, TOGETHER, figures.together);
}

void put_fact(TextWriter& csv, std::string_view fact, std::string_view value) {
  csv.put("run");
  csv.put(std::string(FACT, ','));
  csv.put(fact);
  csv.put(",");
  csv.put(value);
  csv.put("\n");
}

std::string types_text(BetTypes types) {
  std::string text;
  for (BetType type : BET_TYPES) {
    if (!types.has(type)) continue;
    if (!text.empty()) text += ' ';
    text += kind_of(type).csv;
  }
  return text;
}

// --- Reading ---------------------------------------------------------------

Status row_fault(long long line) {
  return Status::failure(
      integer_text(line) +
      shift_jis_from_utf8("行目がkestramo-sweepのCSVの行ではありません。"));
}

std::vector<std::string_view> cells_of(std::string_view line) {
  std::vector<std::string_view> cells;
  for (;;) {
    const std::size_t comma = line.find(',');
    cells.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) return cells;
    line.remove_prefix(comma + 1);
  }
}

bool read_count(std::string_view text, long long& value) {
  if (text.empty()) return false;
  const auto read =
      std::from_chars(text.data(), text.data() + text.size(), value);
  return read.ec == std::errc() && read.ptr == text.data() + text.size() &&
         value >= 0;
}

template <std::size_t N>
bool read_word(std::string_view text, const std::string_view (&words)[N],
               int& index) {
  for (std::size_t at = 0; at < N; ++at) {
    if (text == words[at]) {
      index = static_cast<int>(at);
      return true;
    }
  }
  return false;
}

bool all_empty(const std::vector<std::string_view>& cells, int from, int to) {
  for (int at = from; at < to; ++at) {
    if (!cells[at].empty()) return false;
  }
  return true;
}

bool read_lines(const std::vector<std::string_view>& cells,
                ScreeningLines& lines) {
  for (int at = 0; at < SCREENING_LINE_COUNT; ++at) {
    if (!read_screening_value(cells[FIRST_LINE + at],
                              lines.*SCREENING_LINE_KINDS[at].value)) {
      return false;
    }
  }
  return true;
}

// A row's bet type and figures into `figures`; rates, which follow from
// the rest, are not read back.
bool read_figures(const std::vector<std::string_view>& cells,
                  TypeFigures& figures) {
  Figures* into = nullptr;
  BetType type;
  if (cells[BET_TYPE] == TOGETHER) {
    into = &figures.together;
  } else if (bet_type_named(cells[BET_TYPE], type)) {
    into = &figures.of(type);
  } else {
    return false;
  }
  Figures read;
  for (std::size_t at = 0; at < std::size(SWEEP_COLUMNS); ++at) {
    std::string_view cell = cells[FIRST_FIGURE + at];
    long long* count = nullptr;
    switch (SWEEP_COLUMNS[at]) {
      case FigureColumn::races:
        count = &read.races;
        break;
      case FigureColumn::bets:
        count = &read.bets;
        break;
      case FigureColumn::hits:
        count = &read.hits;
        break;
      case FigureColumn::stake:
        count = &read.stake;
        break;
      case FigureColumn::paid:
        count = &read.paid;
        break;
      case FigureColumn::max_drawdown:
        count = &read.max_drawdown;
        break;
      default:
        continue;
    }
    if (!read_count(cell, *count)) return false;
  }
  *into = read;
  return true;
}

// A finite number in [least, most], as the writer writes it.
bool read_real(std::string_view text, double least, double most,
               double& value) {
  if (text.empty()) return false;
  const auto read = std::from_chars(text.data(), text.data() + text.size(),
                                    value, std::chars_format::fixed);
  return read.ec == std::errc() && read.ptr == text.data() + text.size() &&
         value >= least && value <= most;
}

// Which facts are the test of luck's: their values read into `luck`.
enum class LuckFact { other, read, wrong };

LuckFact read_luck_fact(std::string_view fact, std::string_view value,
                        SweepLuckFacts& luck) {
  constexpr double ANY = 1e300;
  bool read = false;
  long long count = 0;
  int index = 0;
  const auto skip_of = [&](LuckSkip& skip) {
    read = read_word(value, LUCK_SKIP_WORDS, index) && index != 0;
    if (read) skip = static_cast<LuckSkip>(index);
  };
  if (fact == "resamples") {
    read = read_count(value, count) && count >= 1 && count <= MOST_RESAMPLES;
    luck.resamples = static_cast<int>(count);
  } else if (fact == "seed") {
    const auto parsed =
        std::from_chars(value.data(), value.data() + value.size(), luck.seed);
    read = !value.empty() && parsed.ec == std::errc() &&
           parsed.ptr == value.data() + value.size();
  } else if (fact == "spa_not_run") {
    skip_of(luck.spa);
  } else if (fact == "spa_block_length") {
    read = read_real(value, 1.0, ANY, luck.block_length);
  } else if (fact == "spa_race_days") {
    read = read_count(value, luck.days);
  } else if (fact == "spa_settings") {
    read = read_count(value, luck.compared);
  } else if (fact == "spa_statistic") {
    read = read_real(value, 0.0, ANY, luck.statistic);
  } else if (fact == "spa_p_value") {
    read = read_real(value, 0.0, 1.0, luck.p_value);
  } else if (fact == "pbo_not_run") {
    skip_of(luck.pbo);
  } else if (fact == "pbo_settings") {
    read = read_count(value, luck.considered);
  } else if (fact == "pbo") {
    read = read_real(value, 0.0, 1.0, luck.pbo_value);
  } else if (fact == "pbo_splits") {
    read = read_count(value, luck.pbo_splits);
  } else if (fact == "out_of_sample_difference_not_run") {
    skip_of(luck.difference);
    luck.split = true;
  } else if (fact == "out_of_sample_difference_low") {
    read = read_real(value, -ANY, ANY, luck.difference_low);
    luck.split = true;
  } else if (fact == "out_of_sample_difference_high") {
    read = read_real(value, -ANY, ANY, luck.difference_high);
    luck.split = true;
  } else {
    return LuckFact::other;
  }
  luck.given = true;
  return read ? LuckFact::read : LuckFact::wrong;
}

bool read_fact(std::string_view fact, std::string_view value,
               SweepRunFacts& run) {
  int index = 0;
  long long count = 0;
  if (fact == "min_bets") return read_count(value, run.min_bets);
  if (fact == "settings") return read_count(value, run.settings);
  if (fact == "stake") {
    if (!read_count(value, count) || count <= 0 || count > 1000000)
      return false;
    run.stake = static_cast<int>(count);
    return true;
  }
  if (fact == "bet_types") {
    run.chosen = {};
    while (!value.empty()) {
      const std::size_t blank = value.find(' ');
      BetType type;
      if (!bet_type_named(value.substr(0, blank), type)) return false;
      run.chosen.add(type);
      value = blank == std::string_view::npos ? std::string_view{}
                                              : value.substr(blank + 1);
    }
    return !run.chosen.empty();
  }
  if (fact == "split") {
    if (!read_word(value, SPLIT_WORDS, index)) return false;
    run.split = static_cast<SweepSplit>(index);
    return true;
  }
  // yyyy-mm-dd, as the writer writes it.
  if (fact == "train_until")
    return value.size() == 10 && read_date(value, run.train_until);
  if (fact == "small_field_pairs") {
    if (!read_word(value, SMALL_FIELD_WORDS, index)) return false;
    run.small_fields = static_cast<SmallFieldPairs>(index);
    return true;
  }
  if (fact == "refunds") {
    if (!read_word(value, REFUND_WORDS, index)) return false;
    run.refunds = static_cast<RefundRule>(index);
    return true;
  }
  if (fact == "pairs_as") {
    if (!read_word(value, PAIRS_AS_WORDS, index)) return false;
    run.pairs_as = static_cast<PairsAs>(index);
    return true;
  }
  for (int at = 0; at < SCREENING_LINE_COUNT; ++at) {
    if (fact == SCREENING_LINE_KINDS[at].csv && !value.empty()) {
      run.grid[at] = std::string(value);
      return true;
    }
  }
  return false;
}

}  // namespace

void write_sweep_csv_header(TextWriter& csv) { csv.put(header()); }

void write_run_rows(TextWriter& csv, const SweepRunFacts& run) {
  put_fact(csv, "min_bets", integer_text(run.min_bets));
  put_fact(csv, "bet_types", types_text(run.chosen));
  put_fact(csv, "settings", integer_text(run.settings));
  for (int at = 0; at < SCREENING_LINE_COUNT; ++at)
    put_fact(csv, SCREENING_LINE_KINDS[at].csv, run.grid[at]);
  put_fact(csv, "split", SPLIT_WORDS[static_cast<int>(run.split)]);
  if (run.split == SweepSplit::train_until)
    put_fact(csv, "train_until", date_text(run.train_until, "-"));
  put_fact(csv, "stake", integer_text(run.stake));
  put_fact(csv, "small_field_pairs",
           SMALL_FIELD_WORDS[static_cast<int>(run.small_fields)]);
  put_fact(csv, "refunds", REFUND_WORDS[static_cast<int>(run.refunds)]);
  put_fact(csv, "pairs_as", PAIRS_AS_WORDS[static_cast<int>(run.pairs_as)]);
}

void write_luck_rows(TextWriter& csv, const SweepLuckFacts& luck) {
  const auto skipped = [&](std::string_view fact, LuckSkip skip) {
    if (skip == LuckSkip::none) return false;
    put_fact(csv, fact, LUCK_SKIP_WORDS[static_cast<int>(skip)]);
    return true;
  };
  if (luck.resamples > 0) {
    put_fact(csv, "resamples", integer_text(luck.resamples));
    put_fact(csv, "seed", std::to_string(luck.seed));
  }
  if (!skipped("spa_not_run", luck.spa)) {
    put_fact(csv, "spa_block_length", decimal_text(luck.block_length, 1));
    put_fact(csv, "spa_race_days", integer_text(luck.days));
    put_fact(csv, "spa_settings", integer_text(luck.compared));
    put_fact(csv, "spa_statistic",
             decimal_text(luck.statistic, STATISTIC_DECIMALS));
    put_fact(csv, "spa_p_value",
             decimal_text(luck.p_value, PROBABILITY_DECIMALS));
  }
  if (!skipped("pbo_not_run", luck.pbo)) {
    put_fact(csv, "pbo_settings", integer_text(luck.considered));
    put_fact(csv, "pbo", decimal_text(luck.pbo_value, PROBABILITY_DECIMALS));
    put_fact(csv, "pbo_splits", integer_text(luck.pbo_splits));
  }
  if (luck.split &&
      !skipped("out_of_sample_difference_not_run", luck.difference)) {
    put_fact(csv, "out_of_sample_difference_low",
             decimal_text(luck.difference_low, 1));
    put_fact(csv, "out_of_sample_difference_high",
             decimal_text(luck.difference_high, 1));
  }
}

void write_setting_rows(TextWriter& csv, const ScreeningLines& lines,
                        const TypeFigures& figures, BetTypes shown) {
  put_type_rows(csv, "setting,," + lines_text(lines), figures, shown);
}

BetTypes shown_types(const SweepRunFacts& run) {
  BuyingRules rules;
  rules.small_fields = run.small_fields;
  rules.pairs_as = run.pairs_as;
  return shown_types(rules);
}

void write_period_rows(TextWriter& csv, std::string_view name,
                       PeriodSetting setting, const ScreeningLines* lines,
                       const TypeFigures& figures, BetTypes shown) {
  std::string head = "period,";
  head += name;
  head += ',';
  head += PERIOD_SETTING_WORDS[static_cast<int>(setting)];
  head += lines != nullptr ? lines_text(*lines)
                           : std::string(SCREENING_LINE_COUNT, ',');
  put_type_rows(csv, head, figures, shown);
}

Status read_sweep_csv(ByteSource& source, SweepCsv& csv) {
  const std::string expected_header = header();
  RecordReader reader(source);
  RecordLine line;
  std::map<ScreeningLines, std::size_t> setting_at;
  std::map<std::pair<std::string, int>, std::size_t> period_at;
  for (long long number = 1;; ++number) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    const RecordStatus read = reader.read_record(line);
    if (read == RecordStatus::end_of_file) break;
    if (read == RecordStatus::read_error) {
      return Status::failure_with_errno(CSV_READ_FAILED_MESSAGE,
                                        reader.error());
    }
    if (line.over_long) return row_fault(number);
    const std::string_view text = line.text();
    if (number == 1) {
      if (text != std::string_view(expected_header)
                      .substr(0, expected_header.size() - 1)) {
        return row_fault(number);
      }
      continue;
    }
    const std::vector<std::string_view> cells = cells_of(text);
    if (cells.size() != CELL_COUNT) return row_fault(number);
    if (cells[ROW] == "run") {
      if (!all_empty(cells, PERIOD, FACT)) return row_fault(number);
      const LuckFact luck = read_luck_fact(cells[FACT], cells[VALUE], csv.luck);
      if (luck == LuckFact::wrong ||
          (luck == LuckFact::other &&
           !read_fact(cells[FACT], cells[VALUE], csv.run))) {
        return row_fault(number);
      }
      continue;
    }
    ScreeningLines lines;
    const bool no_lines = all_empty(cells, FIRST_LINE, BET_TYPE);
    if ((!no_lines && !read_lines(cells, lines)) ||
        !all_empty(cells, FACT, CELL_COUNT)) {
      return row_fault(number);
    }
    TypeFigures* figures = nullptr;
    if (cells[ROW] == "setting" && !no_lines &&
        all_empty(cells, PERIOD, FIRST_LINE)) {
      const auto [found, added] =
          setting_at.try_emplace(lines, csv.settings.size());
      if (added) csv.settings.push_back({lines, {}});
      figures = &csv.settings[found->second].figures;
    } else if (cells[ROW] == "period" && !cells[PERIOD].empty()) {
      int setting = 0;
      if (!read_word(cells[SETTING], PERIOD_SETTING_WORDS, setting))
        return row_fault(number);
      const auto [found, added] = period_at.try_emplace(
          {std::string(cells[PERIOD]), setting}, csv.periods.size());
      if (added) {
        csv.periods.push_back(
            {std::string(cells[PERIOD]),
             static_cast<PeriodSetting>(setting),
             no_lines ? std::nullopt : std::optional<ScreeningLines>(lines),
             {}});
      }
      figures = &csv.periods[found->second].figures;
    } else {
      return row_fault(number);
    }
    if (!read_figures(cells, *figures)) return row_fault(number);
  }
  if (csv.settings.empty()) {
    return Status::failure(
        shift_jis_from_utf8("CSVの表に基準の行が1行もありません。"));
  }
  return Status::ok();
}

std::optional<double> choice_rate(const Figures& chosen, long long min_bets) {
  if (chosen.bets < min_bets) return std::nullopt;
  return return_rate(chosen);
}

std::optional<std::size_t> choose_best(const SweepCsv& csv) {
  BestSettings<std::size_t> best(1, csv.run.min_bets);
  for (std::size_t at = 0; at < csv.settings.size(); ++at)
    best.offer(csv.settings[at].figures.together, at);
  if (best.best().empty()) return std::nullopt;
  return best.best().front().setting;
}

std::string luck_skip_text(LuckSkip skip) {
  switch (skip) {
    case LuckSkip::none:
      break;
    case LuckSkip::no_resamples:
      return "--resamples 0のため、求めていません。";
    case LuckSkip::rows_over_memory:
      return std::string("基準ごとのレース日の値が") +
             integer_text(static_cast<long long>(MOST_ROW_BYTES >> 20)) +
             "MiBを超えるため、求めていません。";
    case LuckSkip::few_days:
      return std::string("レース日が") + integer_text(CSCV_BLOCKS) +
             "日に満たないため、求めていません。";
    case LuckSkip::no_setting:
      return "最少点数に届く基準がないため、求めていません。";
    case LuckSkip::own_without_stake:
      return "既定の基準が選んだ券種を買っていないため、求めていません。";
    case LuckSkip::none_differs:
      return std::string("既定の基準と収支の違うレース日が") +
             integer_text(LEAST_DIFFERING_DAYS) +
             "日以上ある基準がないため、比べる基準がありません。";
    case LuckSkip::one_setting:
      return "最少点数に届く基準が1通りのため、求めていません。";
    case LuckSkip::no_split:
      return "どの分け方でも選んだ基準に購入がないため、求めていません。";
    case LuckSkip::no_chosen:
      return "選んだ基準がないため、求めていません。";
    case LuckSkip::few_staked_days:
      return "購入のあるレース日が2日に満たないため、求めていません。";
  }
  return {};
}

}  // namespace zoltea
