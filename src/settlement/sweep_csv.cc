/*
 * Writes the results of a sweep over settings as one flat CSV and reads that CSV back. The rows
 * share one set of columns, and the first cell says which kind a row is: a run fact, a setting's
 * figures, a period's figures or an adjusted p-value, with unused cells left empty. Writer and
 * reader share the tables of words, facts and columns. The reader gathers the rows of a setting or
 * period into one entry, and needs a setting's rows before its adjusted p-value. The last
 * functions pick the best setting and word the reasons for tests not run.
 */
#include "settlement/sweep_csv.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <map>
#include <type_traits>
#include <utility>
#include <variant>

#include "base/enum_table.h"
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
  // Places are worked out from the sizes of the lines and figures: with four lines BET_TYPE is 7
  // and the figures start at 8. The writers count commas from these members and the reader indexes
  // cells by them, so a new column goes in here and in header() alike.
  BET_TYPE = FIRST_LINE + SCREENING_LINE_COUNT,
  FIRST_FIGURE,  // SWEEP_COLUMNS from here
  FACT = FIRST_FIGURE + std::size(SWEEP_COLUMNS),
  VALUE,
  ADJUSTED_P,  // not in a CSV of an older sweep
  CELL_COUNT
};

constexpr std::string_view TOGETHER = "chosen";  // the chosen types' rows

// A word of the CSV for each member of an enum, at the member's index.
template <typename Enum>
struct Word {
  Enum member;
  std::string_view word;
};

// word_of takes the enum's value as the index, so a table out of order would write the wrong word
// without any error; this lets the compiler refuse it.
template <typename Enum, std::size_t N>
constexpr bool words_in_order(const Word<Enum> (&words)[N]) {
  return rows_in_enum_order(words, &Word<Enum>::member);
}

constexpr Word<SweepSplit> SPLIT_WORDS[] = {
    {SweepSplit::none, "none"},
    {SweepSplit::train_until, "train_until"},
    {SweepSplit::walk_forward_year, "walk_forward_year"},
    {SweepSplit::walk_forward_month, "walk_forward_month"}};
constexpr Word<PeriodSetting> PERIOD_SETTING_WORDS[] = {
    {PeriodSetting::chosen, "chosen"}, {PeriodSetting::own, "own"}};
constexpr Word<SmallFieldPairs> SMALL_FIELD_WORDS[] = {
    {SmallFieldPairs::quinella, "quinella"},
    {SmallFieldPairs::not_sold, "not-sold"}};
constexpr Word<RefundRule> REFUND_WORDS[] = {
    {RefundRule::leave_out, "leave-out"}, {RefundRule::count, "count"}};
constexpr Word<PairsAs> PAIRS_AS_WORDS[] = {{PairsAs::quinella, "quinella"},
                                            {PairsAs::wide, "wide"},
                                            {PairsAs::both, "both"}};
// The numbers inside these words are plain text of the file format. They do not follow the
// constants that luck_skip_text puts in its sentences, and a changed word makes the reader refuse
// the files written with the old one.
constexpr Word<LuckSkip> LUCK_SKIP_WORDS[] = {
    {LuckSkip::none, "none"},
    {LuckSkip::no_resamples, "no_resamples"},
    {LuckSkip::rows_over_memory, "rows_over_512_mib"},
    {LuckSkip::few_days, "fewer_than_16_race_days"},
    {LuckSkip::no_setting, "no_setting_with_min_bets"},
    {LuckSkip::own_without_stake, "own_setting_without_stake"},
    {LuckSkip::none_differs, "no_setting_differs_from_own"},
    {LuckSkip::one_setting, "one_setting"},
    {LuckSkip::no_split, "no_split_counted"},
    {LuckSkip::no_chosen, "no_setting_chosen"},
    {LuckSkip::few_staked_days, "fewer_than_2_days_with_stake"}};
static_assert(words_in_order(SPLIT_WORDS) &&
                  words_in_order(PERIOD_SETTING_WORDS) &&
                  words_in_order(SMALL_FIELD_WORDS) &&
                  words_in_order(REFUND_WORDS) &&
                  words_in_order(PAIRS_AS_WORDS) &&
                  words_in_order(LUCK_SKIP_WORDS),
              "the CSV's words are indexed by their enums");

template <typename Enum, std::size_t N>
std::string_view word_of(const Word<Enum> (&words)[N], Enum member) {
  return words[static_cast<std::size_t>(member)].word;
}

// The parts of the test of luck: each is written whole, or as the one fact
// of why it was not run.
enum class LuckPart { resampling, spa, pbo, difference };

// Where a fact's value stands in SweepLuckFacts.
using LuckMember =
    std::variant<int SweepLuckFacts::*, std::uint64_t SweepLuckFacts::*,
                 long long SweepLuckFacts::*, double SweepLuckFacts::*,
                 LuckSkip SweepLuckFacts::*>;

// A fact of the test of luck: its part, its name in the CSV, its member,
// the least and the most the reader takes of a number, and the decimals
// the writer gives a real. A part's LuckSkip fact says why it was not run.
struct LuckFactRow {
  LuckPart part;
  std::string_view name;
  LuckMember member;
  // The bounds are looked at for int, long long and double members only; the seed and the reasons
  // leave them at 0.
  double least = 0.0;
  double most = 0.0;
  int decimals = 0;
};

// No upper bound in effect, yet finite, so that an infinity read from a file still falls outside
// it.
constexpr double ANY = 1e300;
// In the order written.
constexpr LuckFactRow LUCK_FACTS[] = {
    {LuckPart::resampling, "resamples", &SweepLuckFacts::resamples, 1,
     MOST_RESAMPLES},
    {LuckPart::resampling, "seed", &SweepLuckFacts::seed},
    {LuckPart::spa, "spa_not_run", &SweepLuckFacts::spa},
    {LuckPart::spa, "spa_block_length", &SweepLuckFacts::block_length, 1.0, ANY,
     1},
    {LuckPart::spa, "spa_race_days", &SweepLuckFacts::days, 0, ANY},
    {LuckPart::spa, "spa_settings", &SweepLuckFacts::compared, 0, ANY},
    {LuckPart::spa, "spa_statistic", &SweepLuckFacts::statistic, 0.0, ANY,
     STATISTIC_DECIMALS},
    {LuckPart::spa, "spa_p_value", &SweepLuckFacts::p_value, 0.0, 1.0,
     PROBABILITY_DECIMALS},
    {LuckPart::pbo, "pbo_not_run", &SweepLuckFacts::pbo},
    {LuckPart::pbo, "pbo_settings", &SweepLuckFacts::considered, 0, ANY},
    {LuckPart::pbo, "pbo", &SweepLuckFacts::pbo_value, 0.0, 1.0,
     PROBABILITY_DECIMALS},
    {LuckPart::pbo, "pbo_splits", &SweepLuckFacts::pbo_splits, 0, ANY},
    {LuckPart::difference, "out_of_sample_difference_not_run",
     &SweepLuckFacts::difference},
    {LuckPart::difference, "out_of_sample_difference_low",
     &SweepLuckFacts::difference_low, -ANY, ANY, 1},
    {LuckPart::difference, "out_of_sample_difference_high",
     &SweepLuckFacts::difference_high, -ANY, ANY, 1},
};

// Whether a part is in the CSV: the resampling's facts with resamples, the
// difference out of sample with a split, the others always.
bool part_written(const SweepLuckFacts& luck, LuckPart part) {
  if (part == LuckPart::resampling) return luck.resamples > 0;
  if (part == LuckPart::difference) return luck.split;
  return true;
}

// Why `part` was not run; none for a part without such a fact (the
// resampling's, which is written or not with the resamples).
LuckSkip skip_of(const SweepLuckFacts& luck, LuckPart part) {
  for (const LuckFactRow& row : LUCK_FACTS) {
    const auto* skip = std::get_if<LuckSkip SweepLuckFacts::*>(&row.member);
    if (row.part == part && skip != nullptr) return luck.**skip;
  }
  return LuckSkip::none;
}

// The header, of a CSV of an older sweep without its last column.
std::string header(bool with_adjusted_p = true) {
  std::string text(SWEEP_CSV_HEAD);
  for (const ScreeningLineKind& kind : SCREENING_LINE_KINDS) {
    text += ',';
    text += kind.csv;
  }
  text += ",bet_type";
  text += figure_csv_names(SWEEP_COLUMNS);
  text += with_adjusted_p ? ",fact,value,adjusted_p\n" : ",fact,value\n";
  return text;
}

// Each value brings its own leading comma, so the text is appended straight to the cell before it.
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
  // The three cells after the figures, fact, value and adjusted_p, stay empty; the reader refuses
  // a figures row that has anything in them.
  csv.put(",,,\n");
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
  // As many commas as FACT's index put the name in that column with the cells between left empty.
  // Nothing is quoted, so neither a fact nor its value may hold a comma.
  csv.put(std::string(FACT, ','));
  csv.put(fact);
  csv.put(",");
  csv.put(value);
  csv.put(",\n");
}

// Names are parted by a blank because a comma would start a new cell; read_fact splits them at the
// blank again.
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

// The cells are views into the line and last only as long as its text. An empty cell counts, so
// "a,,b" gives three and a trailing comma gives an empty last one.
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
  // The whole cell has to be used, so 12x fails, as do -1 and a number too large for long long.
  // `value` may have changed even when the result is false.
  return read.ec == std::errc() && read.ptr == text.data() + text.size() &&
         value >= 0;
}

template <typename Enum, std::size_t N>
bool read_word(std::string_view text, const Word<Enum> (&words)[N],
               Enum& member) {
  for (const Word<Enum>& each : words) {
    if (text == each.word) {
      member = each.member;
      return true;
    }
  }
  return false;
}

// `to` is not included. The places are not checked against the size, so the row's cell count has
// to be tested first.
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

// A row's bet type and figures into `figures`; rates and means, which
// follow from the rest, are not read back.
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
  // Read into a fresh Figures first, so a bad cell leaves the old figures whole. A column with no
  // `kept` member is skipped unread, and a later row for the same type replaces the earlier one.
  Figures read;
  for (std::size_t at = 0; at < std::size(SWEEP_COLUMNS); ++at) {
    long long Figures::*kept = spec_of(SWEEP_COLUMNS[at]).kept;
    if (kept != nullptr && !read_count(cells[FIRST_FIGURE + at], read.*kept))
      return false;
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
  // A NaN fails both comparisons and is refused like a number out of range. In the fixed format
  // 1e3 stops at the e, short of the cell's end, and is refused too.
  return read.ec == std::errc() && read.ptr == text.data() + text.size() &&
         value >= least && value <= most;
}

// Which facts are the test of luck's: their values read into `luck`.
enum class LuckFact { other, read, wrong };

LuckFact read_luck_fact(std::string_view fact, std::string_view value,
                        SweepLuckFacts& luck) {
  const auto row = std::find_if(
      std::begin(LUCK_FACTS), std::end(LUCK_FACTS),
      [fact](const LuckFactRow& each) { return each.name == fact; });
  if (row == std::end(LUCK_FACTS)) return LuckFact::other;
  const auto in_range = [&](double number) {
    return number >= row->least && number <= row->most;
  };
  // Visited with the row's pointer to member; the type of the field it points at picks how the
  // text is read, so a new fact of a known type needs only its row in LUCK_FACTS.
  const auto read_into = [&](auto member) {
    auto& into = luck.*member;
    using Value = std::remove_reference_t<decltype(into)>;
    if constexpr (std::is_same_v<Value, LuckSkip>) {
      // The word for none is refused here, as a reason row is written only when there is a reason.
      return read_word(value, LUCK_SKIP_WORDS, into) && into != LuckSkip::none;
    } else if constexpr (std::is_same_v<Value, double>) {
      return read_real(value, row->least, row->most, into);
    } else if constexpr (std::is_same_v<Value, std::uint64_t>) {
      const auto parsed =
          std::from_chars(value.data(), value.data() + value.size(), into);
      return !value.empty() && parsed.ec == std::errc() &&
             parsed.ptr == value.data() + value.size();
    } else {
      long long count = 0;
      if (!read_count(value, count) || !in_range(static_cast<double>(count)))
        return false;
      into = static_cast<Value>(count);
      return true;
    }
  };
  const bool read = std::visit(read_into, row->member);
  luck.given = true;
  // The luck facts have no row for `split` itself, so it is taken from the presence of a
  // difference row, which part_written lets out only with a split.
  if (row->part == LuckPart::difference) luck.split = true;
  return read ? LuckFact::read : LuckFact::wrong;
}

bool read_fact(std::string_view fact, std::string_view value,
               SweepRunFacts& run) {
  long long count = 0;
  if (fact == "min_bets") return read_count(value, run.min_bets);
  if (fact == "settings") return read_count(value, run.settings);
  // Held to 1 up to 1000000, so the cast to int loses nothing.
  if (fact == "stake") {
    if (!read_count(value, count) || count <= 0 || count > 1000000)
      return false;
    run.stake = static_cast<int>(count);
    return true;
  }
  if (fact == "bet_types") {
    // Cleared first, so that a repeated row replaces the list instead of adding to it.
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
    return read_word(value, SPLIT_WORDS, run.split);
  }
  // yyyy-mm-dd, as the writer writes it.
  if (fact == "train_until")
    return value.size() == 10 && read_date(value, run.train_until);
  if (fact == "small_field_pairs") {
    return read_word(value, SMALL_FIELD_WORDS, run.small_fields);
  }
  if (fact == "refunds") {
    return read_word(value, REFUND_WORDS, run.refunds);
  }
  if (fact == "pairs_as") {
    return read_word(value, PAIRS_AS_WORDS, run.pairs_as);
  }
  // A grid fact bears the same name as the line's column. Its text is kept as it stands, and an
  // empty one falls through to false.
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
  put_fact(csv, "split", word_of(SPLIT_WORDS, run.split));
  // Only this split has a date, so for the others the row is absent and the reader leaves
  // train_until as it was.
  if (run.split == SweepSplit::train_until)
    put_fact(csv, "train_until", date_text(run.train_until, "-"));
  put_fact(csv, "stake", integer_text(run.stake));
  put_fact(csv, "small_field_pairs",
           word_of(SMALL_FIELD_WORDS, run.small_fields));
  put_fact(csv, "refunds", word_of(REFUND_WORDS, run.refunds));
  put_fact(csv, "pairs_as", word_of(PAIRS_AS_WORDS, run.pairs_as));
}

void write_luck_rows(TextWriter& csv, const SweepLuckFacts& luck) {
  for (const LuckFactRow& row : LUCK_FACTS) {
    if (!part_written(luck, row.part)) continue;
    const LuckSkip skip = skip_of(luck, row.part);
    const bool says_why =
        std::holds_alternative<LuckSkip SweepLuckFacts::*>(row.member);
    // A part writes either its reason row alone or all its other rows. With a spa reason of
    // few_days, only spa_not_run goes out and the statistic and p-value are passed over; with
    // none, spa_not_run is the row passed over.
    if (says_why != (skip != LuckSkip::none)) continue;
    const auto text_of = [&](auto member) -> std::string {
      const auto& value = luck.*member;
      using Value = std::remove_cvref_t<decltype(value)>;
      if constexpr (std::is_same_v<Value, LuckSkip>) {
        return std::string(word_of(LUCK_SKIP_WORDS, value));
      } else if constexpr (std::is_same_v<Value, double>) {
        return decimal_text(value, row.decimals);
      } else if constexpr (std::is_same_v<Value, std::uint64_t>) {
        return std::to_string(value);
      } else {
        return integer_text(value);
      }
    };
    put_fact(csv, row.name, std::visit(text_of, row.member));
  }
  // The reader looks each of these up among the settings it has met, so they have to be written
  // after the setting rows.
  for (const SweepAdjustedP& setting : luck.adjusted) {
    csv.put("adjusted,,");
    csv.put(lines_text(setting.lines));
    // From the last line's cell, at BET_TYPE - 1, to ADJUSTED_P is this many commas: with four
    // lines that is ADJUSTED_P - 6.
    csv.put(std::string(ADJUSTED_P - BET_TYPE + 1, ','));
    csv.put(decimal_text(setting.p, PROBABILITY_DECIMALS));
    csv.put("\n");
  }
}

void write_setting_rows(TextWriter& csv, const ScreeningLines& lines,
                        const TypeFigures& figures, BetTypes shown) {
  put_type_rows(csv, "setting,," + lines_text(lines), figures, shown);
}

// Starts from the default rules and sets only the two that the run records here; the types the run
// chose have no part in the answer.
BetTypes types_bought(const SweepRunFacts& run) {
  BuyingRules rules;
  rules.small_fields = run.small_fields;
  rules.pairs_as = run.pairs_as;
  return types_bought(rules);
}

void write_period_rows(TextWriter& csv, std::string_view name,
                       PeriodSetting setting, const ScreeningLines* lines,
                       const TypeFigures& figures, BetTypes shown) {
  std::string head = "period,";
  head += name;
  head += ',';
  head += word_of(PERIOD_SETTING_WORDS, setting);
  // Without lines, as many commas keep the columns in place, and the reader turns the empty cells
  // back into no lines.
  head += lines != nullptr ? lines_text(*lines)
                           : std::string(SCREENING_LINE_COUNT, ',');
  put_type_rows(csv, head, figures, shown);
}

Status read_sweep_csv(ByteSource& source, SweepCsv& csv) {
  const std::string expected_header = header();
  const std::string older_header = header(false);
  bool with_adjusted_p = true;
  RecordReader reader(source);
  RecordLine line;
  // Both maps give an index into the vectors of `csv` and not a pointer, as those vectors grow
  // while the reading goes on.
  std::map<ScreeningLines, std::size_t> setting_at;
  std::map<std::pair<std::string, PeriodSetting>, std::size_t> period_at;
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
      const auto unended = [](const std::string& head) {
        return std::string_view(head).substr(0, head.size() - 1);
      };
      // The first line settles for the whole file whether the last column is there. An empty file
      // never gets here and fails below for having no setting.
      with_adjusted_p = text == unended(expected_header);
      if (!with_adjusted_p && text != unended(older_header))
        return row_fault(number);
      continue;
    }
    std::vector<std::string_view> cells = cells_of(text);
    // An older row is one cell short; the empty cell added brings it to the same width, so the
    // checks below serve both.
    if (!with_adjusted_p) cells.emplace_back();
    if (cells.size() != CELL_COUNT) return row_fault(number);
    if (cells[ROW] == "adjusted") {
      ScreeningLines lines;
      double p = 0;
      if (!with_adjusted_p || !all_empty(cells, PERIOD, FIRST_LINE) ||
          !read_lines(cells, lines) ||
          !all_empty(cells, BET_TYPE, ADJUSTED_P) ||
          !read_real(cells[ADJUSTED_P], 0.0, 1.0, p))
        return row_fault(number);
      // The setting has to be known already and to have no adjusted p-value yet; an unknown one or
      // a second one is a fault.
      const auto found = setting_at.find(lines);
      if (found == setting_at.end() ||
          csv.settings[found->second].adjusted_p.has_value())
        return row_fault(number);
      csv.settings[found->second].adjusted_p = p;
      continue;
    }
    if (!cells[ADJUSTED_P].empty()) return row_fault(number);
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
    // Empty line cells mean no lines, which a period may have; a setting row without them is
    // refused below.
    const bool no_lines = all_empty(cells, FIRST_LINE, BET_TYPE);
    if ((!no_lines && !read_lines(cells, lines)) ||
        !all_empty(cells, FACT, CELL_COUNT)) {
      return row_fault(number);
    }
    TypeFigures* figures = nullptr;
    if (cells[ROW] == "setting" && !no_lines &&
        all_empty(cells, PERIOD, FIRST_LINE)) {
      // The size before the push is the index the new entry will have. Later rows with the same
      // lines find that entry, so the bet types of a setting come together whether or not their
      // rows are adjacent.
      const auto [found, added] =
          setting_at.try_emplace(lines, csv.settings.size());
      if (added) csv.settings.push_back({lines, {}});
      figures = &csv.settings[found->second].figures;
    } else if (cells[ROW] == "period" && !cells[PERIOD].empty()) {
      PeriodSetting setting = PeriodSetting::chosen;
      if (!read_word(cells[SETTING], PERIOD_SETTING_WORDS, setting))
        return row_fault(number);
      // The name alone is not enough, as a period can have both a chosen and an own entry. The
      // lines are kept from the entry's first row.
      const auto [found, added] = period_at.try_emplace(
          {std::string(cells[PERIOD]), setting}, csv.periods.size());
      if (added) {
        csv.periods.push_back(
            {std::string(cells[PERIOD]),
             setting,
             no_lines ? std::nullopt : std::optional<ScreeningLines>(lines),
             {}});
      }
      figures = &csv.periods[found->second].figures;
    } else {
      return row_fault(number);
    }
    // `figures` points into a vector, so it is used here before another row can add to that
    // vector.
    if (!read_figures(cells, *figures)) return row_fault(number);
  }
  if (csv.settings.empty()) {
    return Status::failure(
        shift_jis_from_utf8("CSVの表に基準の行が1行もありません。"));
  }
  return Status::ok();
}

// The least is inclusive: with 100 asked for, 99 bets give nothing and 100 give the rate.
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
    // No reason gives an empty text; the switch has no default, so a new reason is given its own
    // case or comes out empty too.
    case LuckSkip::none:
      break;
    case LuckSkip::no_resamples:
      return "--resamples 0のため、求めていません。";
    case LuckSkip::rows_over_memory:
      // Bytes to whole MiB: 536870912 >> 20 is 512.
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
