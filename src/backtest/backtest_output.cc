/*
 * Lays out settled races, totals, season tables and the comparison with a second report as
 * fixed-width Shift_JIS text, and the same results as UTF-8 CSV rows. Nothing is kept between
 * calls: a function appends to the TextWriter it is handed, so the order of the calls is the order
 * on the page. Headings and rows come from separate helpers that line up only while both get the
 * same columns, widths and intervals flag. Except for write_csv_header, the public writers flush
 * before they return. Missing rates become "-" in the text and empty cells in the comparison's CSV
 * difference.
 */
#include "backtest/backtest_output.h"

#include <string>

#include "backtest/backtest_texts.h"
#include "platform/shift_jis.h"
#include "settlement/figure_columns.h"
#include "settlement/selection.h"
#include "text/banner.h"
#include "text/columns.h"
#include "text/number_format.h"
#include "text/output_kinds.h"
#include "text/racecourses.h"
#include "text/shown_text.h"

namespace zoltea {

namespace {

// Field widths of a bet line, of the bet type before the figures, and of a
// group, in bytes.
constexpr int KIND_WIDTH = 6;
// A byte is also a screen cell here: in Shift_JIS a kanji takes two of both and a half-width
// katakana one. A bet line is 6 + 8 + 8 + 10 = 32 bytes before the two spaces and the result.
constexpr int SELECTION_WIDTH = 8;
constexpr int STAKE_WIDTH = 8;
constexpr int PAID_WIDTH = 10;
// Four bytes, and used by the headings as well as the rows, so a change here moves both together.
constexpr int FIGURES_KIND_WIDTH = KIND_WIDTH - 2;
// A comparison's row of every bet type together, as the summary CSV names it.
constexpr std::string_view VERSUS_CSV_ALL_TYPES = "all";
constexpr int GROUP_WIDTH = 12;

// Settled and unsettled races both start here, so that their heads cannot drift apart; the callers
// write only what stands below the rule.
void write_race_head(TextWriter& out, const ReportRace& race) {
  out.put('\n');
  out.put(shown_text(race.header, "?"));
  out.put('\n');
  write_rule_line(out);
}

// A row's figures, and where its trust was measured, the interval after
// the 回収率 (when intervals were drawn) and the 黒字日率 after the 的中率.
void put_figure_line(TextWriter& out, std::string_view kind,
                     const Figures& figures,
                     std::span<const FigureColumn> columns,
                     const RowTrust* trust, bool intervals) {
  put_left(out, kind, FIGURES_KIND_WIDTH);
  for (FigureColumn column : columns) {
    put_figure(out, figures, column);
    // Without a trust the row holds the plain figures alone.
    if (trust == nullptr) continue;
    // With no resamples there is no interval to print; put_figure_heading_line tests the same
    // flag, so the heading is left out too.
    if (column == FigureColumn::return_rate && intervals)
      put_interval(out, *trust);
    if (column == FigureColumn::hit_rate) put_profit_day_rate(out, *trust);
  }
  out.put('\n');
}

// Must insert its extra headings after the same columns, and under the same interval condition, as
// put_figure_line does, or the figures stand under the wrong words.
void put_figure_heading_line(TextWriter& out,
                             std::span<const FigureColumn> columns,
                             bool intervals) {
  put_left(out, KIND_WORD, FIGURES_KIND_WIDTH);
  for (FigureColumn column : columns) {
    // The columns are passed one at a time, as a span of one, because an extra heading may have to
    // go between two of them.
    put_figure_headings(out, std::span(&column, 1));
    if (column == FigureColumn::return_rate && intervals)
      put_interval_heading(out);
    if (column == FigureColumn::hit_rate)
      put_right(out, PROFIT_DAYS_TEXT_HEADING, PROFIT_DAYS_TEXT_WIDTH);
  }
  out.put('\n');
}

// What the columns of trust mean, once under the totals.
void write_trust_notes(TextWriter& out, int resamples, std::uint64_t seed) {
  // The interval notes depend on the bootstrap, but the 黒字日率 is a plain share of days, so its note
  // below is written even with 0 resamples.
  if (resamples > 0) {
    out.put(NOTE_MARK);
    out.put(
        shift_jis_from_utf8("95%区間: 開催日ごとの購入額と払戻額を組にして"
                            "日を選び直すﾌﾞｰﾄｽﾄﾗｯﾌﾟ("));
    // The count and the seed are both stated because the drawn interval depends on them.
    out.put(integer_text(resamples));
    out.put(shift_jis_from_utf8("回、BCa法、ｼｰﾄﾞ"));
    out.put(std::to_string(seed));
    out.put(shift_jis_from_utf8(")による回収率の区間。"));
    out.put('\n');
    out.put(NOTE_MARK);
    out.put(
        shift_jis_from_utf8("↑は区間全体が100%を上回り、↓は下回ります"
                            "(偶然だけでは説明しにくい差です)。"));
    out.put('\n');
  }
  out.put(NOTE_MARK);
  out.put(shift_jis_from_utf8(
      "黒字日率: "
      "購入のあった開催日のうち、払戻額が購入額を上回った日の割合。"));
  out.put('\n');
}

}  // namespace

void write_settled_race(TextWriter& out, const ReportRace& race,
                        const RaceBets& bets) {
  write_race_head(out, race);
  put_left(out, KIND_WORD, KIND_WIDTH);
  put_left(out, SELECTION_WORD, SELECTION_WIDTH);
  put_right(out, spec_of(FigureColumn::stake).text_heading, STAKE_WIDTH);
  put_right(out, spec_of(FigureColumn::paid).text_heading, PAID_WIDTH);
  out.put("  ");
  out.put(RESULT_WORD);
  out.put('\n');
  write_rule_line(out);
  // Gathered by add_bet while the lines are printed, so the race's total needs no second pass and
  // rests on the same bets.
  Figures money;
  for (int at = 0; at < bets.count; ++at) {
    const Bet& bet = bets.bets[at];
    put_left(out, kind_of(bet.type).name.shift_jis, KIND_WIDTH);
    put_left(out, selection_text(bet.type, bet.selection), SELECTION_WIDTH);
    put_number(out, bet.stake, STAKE_WIDTH);
    put_number(out, bet.paid, PAID_WIDTH);
    out.put("  ");
    out.put(words_of(bet.result).name.shift_jis);
    // The result is the last field and has no fixed width, so a note of any length can follow it
    // without moving a column.
    if (bet.in_place_of_bracket) out.put(IN_PLACE_OF_BRACKET_NOTE.shift_jis);
    out.put('\n');
    add_bet(money, bet);
  }
  write_rule_line(out);
  // The label is padded over the bet type and the selection, 6 + 8 = 14 bytes, which puts the sums
  // under the stake and paid columns.
  put_left(out, RACE_TOTAL, KIND_WIDTH + SELECTION_WIDTH);
  put_number(out, money.stake, STAKE_WIDTH);
  put_number(out, money.paid, PAID_WIDTH);
  // The count stands inside a sentence, so it gets a width of 1 rather than a column's width.
  if (bets.folded > 0) {
    out.put(FOLDED_HEAD);
    put_number(out, bets.folded, 1);
    out.put(FOLDED_TAIL);
  }
  out.put('\n');
  write_rule_line(out);
  // Flushed race by race, so that a caller checking the writer's status after this call learns of
  // a failure at the race where it happened.
  out.flush();
}

void write_unsettled_race(TextWriter& out, const ReportRace& race,
                          Settled why) {
  write_race_head(out, race);
  out.put(NOTE_MARK);
  // The note is looked up by the reason, which is why a race settled by its result must not come
  // here.
  out.put(words_of(why).note.shift_jis);
  out.put('\n');
  write_rule_line(out);
  out.flush();
}

void write_totals(TextWriter& out, const TypeFigures& totals, BetTypes shown,
                  const SeasonTables& tables, const SettleCounts& counts,
                  const SettleOptions& options) {
  const bool intervals = options.resamples > 0;
  out.put('\n');
  write_rule_line(out);
  // No line break is put after the title here, so the text has to end its own line before the note
  // or the headings.
  out.put(TOTALS_TITLE);
  // With 120 races of which 3 had no payouts, the line says that 3 of the 120 races are not in the
  // figures. With none missing the line is left out.
  if (counts.no_result > 0) {
    out.put(NOTE_MARK);
    out.put(shift_jis_from_utf8("ﾚﾎﾟｰﾄの"));
    out.put(integer_text(counts.races));
    out.put(shift_jis_from_utf8("ﾚｰｽのうち"));
    out.put(integer_text(counts.no_result));
    out.put(
        shift_jis_from_utf8("ﾚｰｽは払戻ﾃﾞｰﾀがないため、集計に入っていません。"));
    out.put('\n');
  }
  put_figure_heading_line(out, TOTALS_COLUMNS, intervals);
  write_rule_line(out);
  // Rows follow the order of BET_TYPES, not the order in which the types were asked for.
  for (BetType type : BET_TYPES) {
    if (!shown.has(type)) continue;
    put_figure_line(out, kind_of(type).name.shift_jis, totals.of(type),
                    TOTALS_COLUMNS, tables.total_trust(type), intervals);
  }
  write_rule_line(out);
  // This row takes the ready-made sum of all types; `shown` filters the rows above but has no part
  // in it.
  put_figure_line(out, ALL_TYPES, totals.together, TOTALS_COLUMNS,
                  tables.together_trust(), intervals);
  write_rule_line(out);
  write_trust_notes(out, options.resamples, options.seed);
  out.flush();
}

// A table starts wherever row.table changes, so tables.rows() must hold the rows of a table next
// to each other; a table that came back later would get a second heading. The group and figures of
// a printed row must not be null, while its trust may be.
void write_season_tables(TextWriter& out, const SeasonTables& tables,
                         const SettleOptions& options) {
  const bool intervals = options.resamples > 0;
  // -1 means that no table is open yet. It keeps the closing rule from being written before the
  // first table, and at the end when there was no row to print.
  int table = -1;
  for (const SeasonRow& row : tables.rows()) {
    // The totals above have these races already.
    if (row.table == SeasonTable::total) continue;
    if (static_cast<int>(row.table) != table) {
      // Closes the table before this one; the last table has no successor and is closed after the
      // loop.
      if (table >= 0) write_rule_line(out);
      table = static_cast<int>(row.table);
      out.put('\n');
      write_rule_line(out);
      out.put(TITLE_OPEN);
      out.put(kind_of(row.table).title.shift_jis);
      out.put(TITLE_CLOSE);
      out.put('\n');
      // The group column stands in front of what put_figure_heading_line writes, just as it stands
      // in front of put_figure_line's row below.
      put_left(out, GROUP_WORD, GROUP_WIDTH);
      put_figure_heading_line(out, SEASON_COLUMNS, intervals);
      write_rule_line(out);
    }
    put_left(out, row.group->shift_jis, GROUP_WIDTH);
    put_figure_line(out, kind_of(row.type).name.shift_jis, *row.figures,
                    SEASON_COLUMNS, row.trust, intervals);
  }
  if (table >= 0) write_rule_line(out);
  out.flush();
}

namespace {

// Wide enough for the longer headings of the other report's columns: 対照ﾚｰｽ数 takes 4 + 3 + 2 = 9 of
// the 11 bytes and 対照回収率 10 of the 12, which leaves two spaces before each.
constexpr int VERSUS_RACES_WIDTH = 11;
constexpr int VERSUS_RATE_WIDTH = 12;
constexpr int DIFFERENCE_WIDTH = 8;
// Two of these 18 bytes are for the arrow, a single two-byte character, so the interval and its
// heading are right-aligned in 16.
constexpr int DIFFERENCE_INTERVAL_WIDTH = 18;
// The 4 more are the bytes of 対照, which this heading has in front of 黒字日率.
constexpr int VERSUS_PROFIT_DAYS_WIDTH = PROFIT_DAYS_TEXT_WIDTH + 4;

// A side's 黒字日率 over the days of its table, "-" for none.
void put_profit_days(TextWriter& out, const ProfitDays& days, int width) {
  // Only the days are known for a side, so the rest of the trust is left at its defaults. A side
  // without a rate yields no value and prints "-".
  const std::optional<double> rate = profit_day_rate({days, {}});
  put_right(out, rate ? std::string(format_one_decimal(*rate, 5).view()) : "-",
            width);
}

// The difference and, when drawn, its interval and the side's mark; the
// last column of its line, so nothing pads it.
void put_difference(TextWriter& out, const VersusRow& row, bool intervals) {
  // The rates are in percent while signed_points_text takes a fraction, hence the division: 92.5
  // against 80.0 differs by 12.5 points and is passed as 0.125. The interval's ends are fractions
  // already and go in unscaled. If either side has no rate there is no difference, and "-" is
  // printed.
  const std::optional<double> first = return_rate(row.first);
  const std::optional<double> second = return_rate(row.second);
  put_right(
      out,
      first && second ? signed_points_text((*first - *second) / 100.0) : "-",
      DIFFERENCE_WIDTH);
  if (!intervals) return;
  const RateInterval& interval = row.difference;
  // A comparison can have a difference but no defined interval; the "-" then fills the same 16
  // bytes and no arrow follows.
  if (!interval.defined) {
    put_right(out, "-", DIFFERENCE_INTERVAL_WIDTH - 2);
    return;
  }
  put_right(out,
            signed_points_text(interval.low) + " ~ " +
                signed_points_text(interval.high),
            DIFFERENCE_INTERVAL_WIDTH - 2);
  // An arrow needs the whole interval on one side of 0: 0.02 to 0.21 gets ↑, while -0.05 to 0.10,
  // or an end exactly at 0, gets none.
  if (interval.low > 0.0) out.put("\x81\xAA");   // ↑
  if (interval.high < 0.0) out.put("\x81\xAB");  // ↓
}

}  // namespace

namespace {

// The head of a table of the comparison: its title, what it compares and
// the other report's name, and how many races (or days) each side holds.
void write_versus_head(TextWriter& out, VersusTable table,
                       std::string_view other_name,
                       const VersusCounts& counts) {
  const bool same_races = table == VersusTable::same_races;
  out.put('\n');
  write_rule_line(out);
  out.put(TITLE_OPEN);
  out.put(shift_jis_from_utf8(same_races ? "対照: 両方にあるﾚｰｽ"
                                         : "対照: 両方の期間の全ﾚｰｽ"));
  out.put(TITLE_CLOSE);
  out.put(shift_jis_from_utf8("  対照ﾚﾎﾟｰﾄ: "));
  out.put(shown_text(other_name, "?"));
  out.put('\n');
  // The two tables count different things: this one the races by which report holds them, the
  // other the days of the shared period and the races on them.
  if (same_races) {
    out.put(shift_jis_from_utf8("両方にあるﾚｰｽ: "));
    out.put(integer_text(counts.both));
    out.put(shift_jis_from_utf8("  (このﾚﾎﾟｰﾄだけ "));
    out.put(integer_text(counts.first_only));
    out.put(shift_jis_from_utf8("、対照ﾚﾎﾟｰﾄだけ "));
    out.put(integer_text(counts.second_only));
    out.put(shift_jis_from_utf8(")\n"));
    return;
  }
  out.put(shift_jis_from_utf8("両方の期間の開催日: "));
  out.put(integer_text(counts.shared_days));
  out.put(shift_jis_from_utf8("  (その外: このﾚﾎﾟｰﾄ "));
  out.put(integer_text(counts.first_days_outside));
  out.put(shift_jis_from_utf8("日、対照ﾚﾎﾟｰﾄ "));
  out.put(integer_text(counts.second_days_outside));
  out.put(shift_jis_from_utf8("日)  その日のﾚｰｽ: このﾚﾎﾟｰﾄ "));
  // Each report has its own number of races on the shared days, since there whole strategies are
  // compared and the races need not be the same.
  out.put(integer_text(counts.first_races_on_shared_days));
  out.put(shift_jis_from_utf8("、対照ﾚﾎﾟｰﾄ "));
  out.put(integer_text(counts.second_races_on_shared_days));
  out.put('\n');
}

// One table of the comparison: a row a period and bet type, each rate (and
// on the days both cover, each 黒字日率), their difference and its interval.
void write_versus_table(TextWriter& out, VersusTable table,
                        std::string_view other_name, const VersusCounts& counts,
                        const std::vector<VersusRow>& rows, bool intervals) {
  // One flag governs the 黒字日率 headings, their cells and the choice of note, so that they appear or
  // vanish together.
  const bool profit_days = table == VersusTable::same_days;
  write_versus_head(out, table, other_name, counts);
  put_left(out, GROUP_WORD, GROUP_WIDTH);
  put_left(out, KIND_WORD, FIGURES_KIND_WIDTH);
  // The rows below must print these two columns in the same order with put_figure.
  put_figure_headings(
      out, std::array{FigureColumn::races, FigureColumn::return_rate});
  if (profit_days)
    put_right(out, PROFIT_DAYS_TEXT_HEADING, PROFIT_DAYS_TEXT_WIDTH);
  put_right(out, shift_jis_from_utf8("対照ﾚｰｽ数"), VERSUS_RACES_WIDTH);
  put_right(out, shift_jis_from_utf8("対照回収率"), VERSUS_RATE_WIDTH);
  if (profit_days) {
    put_right(out, shift_jis_from_utf8("対照黒字日率"),
              VERSUS_PROFIT_DAYS_WIDTH);
  }
  put_right(out, shift_jis_from_utf8("差"), DIFFERENCE_WIDTH);
  if (intervals) {
    put_right(out, "95%\x8B\xE6\x8A\xD4", DIFFERENCE_INTERVAL_WIDTH - 2);
  }
  out.put('\n');
  write_rule_line(out);
  for (const VersusRow& row : rows) {
    // A null group marks the row over all periods, not a missing value.
    put_left(out,
             row.group != nullptr ? std::string_view(row.group->shift_jis)
                                  : std::string_view(ALL_PERIODS),
             GROUP_WIDTH);
    // For a row of all types together row.type is not read.
    put_left(out, row.together ? ALL_TYPES : kind_of(row.type).name.shift_jis,
             FIGURES_KIND_WIDTH);
    put_figure(out, row.first, FigureColumn::races);
    put_figure(out, row.first, FigureColumn::return_rate);
    if (profit_days)
      put_profit_days(out, row.first_days, PROFIT_DAYS_TEXT_WIDTH);
    // The other side is printed with explicit widths instead of put_figure, because its columns
    // are wider to fit their 対照 headings.
    put_number(out, row.second.races, VERSUS_RACES_WIDTH);
    const std::optional<double> second = return_rate(row.second);
    put_right(out,
              second ? std::string(format_one_decimal(*second, 5).view()) : "-",
              VERSUS_RATE_WIDTH);
    if (profit_days)
      put_profit_days(out, row.second_days, VERSUS_PROFIT_DAYS_WIDTH);
    put_difference(out, row, intervals);
    out.put('\n');
  }
  write_rule_line(out);
  out.put(NOTE_MARK);
  out.put(shift_jis_from_utf8(
      profit_days ? "両方のﾚﾎﾟｰﾄの期間(遅い方の最初の開催日から早い方の最後の"
                    "開催日まで)の、それぞれのﾚﾎﾟｰﾄの全ﾚｰｽ(戦略全体どうし)。"
                    "ﾚｰｽのない日は買わなかった日です。"
                  : "両方のﾚﾎﾟｰﾄにあるﾚｰｽだけ(同じﾚｰｽでの買い方の違い)。"));
  out.put('\n');
  out.put(NOTE_MARK);
  out.put(shift_jis_from_utf8(
      "差: このﾚﾎﾟｰﾄの回収率から対照ﾚﾎﾟｰﾄの回収率を引いたﾎﾟｲﾝﾄ。"));
  out.put('\n');
  if (intervals) {
    out.put(NOTE_MARK);
    out.put(
        shift_jis_from_utf8("95%区間: 同じ開催日を両方のﾚﾎﾟｰﾄから選び直す"
                            "ﾌﾞｰﾄｽﾄﾗｯﾌﾟによる差の区間。↑は区間全体が0を"
                            "上回り、↓は下回ります。"));
    out.put('\n');
  }
}

}  // namespace

// Both tables get the same counts, and write_versus_head picks the ones that belong to each.
void write_versus(TextWriter& out, std::string_view other_name,
                  const VersusCounts& counts,
                  const std::vector<VersusRow>& same_races,
                  const std::vector<VersusRow>& same_days,
                  const SettleOptions& options) {
  const bool intervals = options.resamples > 0;
  write_versus_table(out, VersusTable::same_races, other_name, counts,
                     same_races, intervals);
  write_versus_table(out, VersusTable::same_days, other_name, counts, same_days,
                     intervals);
  out.flush();
}

void write_summary_csv(TextWriter& csv, const SeasonTables& tables,
                       const SettleCounts& counts) {
  csv.put(SEASON_CSV_HEAD);
  csv.put(figure_csv_names(SUMMARY_CSV_COLUMNS));
  csv.put(TRUST_CSV_NAMES);
  csv.put("\n");
  // Comes before the figures so that a reader of the CSV sees first that they cover fewer races
  // than the report.
  if (counts.no_result > 0) {
    // The two commas leave group and bet_type empty; the comma written before the first figure
    // closes the bet_type cell.
    csv.put("no_payouts,,");
    for (FigureColumn column : SUMMARY_CSV_COLUMNS) {
      csv.put(",");
      if (column == FigureColumn::races)
        csv.put(integer_text(counts.no_result));
    }
    // Three empty cells for the trust's columns, as for a row below that has no trust.
    csv.put(",,,\n");
  }
  // Unlike the text's season tables, this loop does not skip the total rows, since the CSV has no
  // separate totals.
  for (const SeasonRow& row : tables.rows()) {
    csv.put(kind_of(row.table).csv);
    csv.put(",");
    csv.put(row.group->utf8);
    csv.put(",");
    csv.put(kind_of(row.type).csv);
    for (FigureColumn column : SUMMARY_CSV_COLUMNS) {
      csv.put(",");
      csv.put(figure_csv_text(*row.figures, column));
    }
    // No comma is written before this, so trust_csv_text has to start with its own, as the ",,,"
    // in its place does.
    csv.put(row.trust != nullptr ? trust_csv_text(*row.trust) : ",,,");
    csv.put("\n");
  }
  csv.flush();
}

namespace {

// The `table` values of a comparison's rows in the summary CSV: each
// report's, and the difference's.
struct VersusCsvNames {
  std::string_view first, second, difference;
};

VersusCsvNames versus_csv_names(VersusTable table) {
  if (table == VersusTable::same_races) {
    return {"versus_same_races", "versus_same_races_other",
            "versus_same_races_difference"};
  }
  return {"versus_same_days", "versus_same_days_other",
          "versus_same_days_difference"};
}

// Writes the first three cells and no comma after them, so whatever follows must begin with one.
void put_versus_csv_key(TextWriter& csv, std::string_view table,
                        const VersusRow& row) {
  csv.put(table);
  csv.put(",");
  if (row.group != nullptr) csv.put(row.group->utf8);
  csv.put(",");
  csv.put(row.together ? std::string_view(VERSUS_CSV_ALL_TYPES)
                       : kind_of(row.type).csv);
}

void put_versus_csv_side(TextWriter& csv, std::string_view table,
                         const VersusRow& row, const Figures& figures,
                         const ProfitDays& days) {
  put_versus_csv_key(csv, table, row);
  for (FigureColumn column : SUMMARY_CSV_COLUMNS) {
    csv.put(",");
    csv.put(figure_csv_text(figures, column));
  }
  // A side has its days but no interval of its own; the interval drawn for the comparison goes
  // into the difference row.
  csv.put(trust_csv_text({days, {}}));
  csv.put("\n");
}

}  // namespace

// The three lines of a row share group and bet type and are told apart by the table name. They
// carry no heading, so they belong after write_summary_csv, whose columns they follow.
void write_versus_csv(TextWriter& csv, VersusTable table,
                      const std::vector<VersusRow>& rows) {
  const VersusCsvNames names = versus_csv_names(table);
  for (const VersusRow& row : rows) {
    put_versus_csv_side(csv, names.first, row, row.first, row.first_days);
    put_versus_csv_side(csv, names.second, row, row.second, row.second_days);
    put_versus_csv_key(csv, names.difference, row);
    const std::optional<double> first = return_rate(row.first);
    const std::optional<double> second = return_rate(row.second);
    for (FigureColumn column : SUMMARY_CSV_COLUMNS) {
      csv.put(",");
      // Only the rate has a difference; the other figures stay as empty cells so that the columns
      // still match. The rates are percent already, so 92.5 less 80.0 is written as 12.5 without
      // scaling.
      if (column == FigureColumn::return_rate && first && second)
        csv.put(format_one_decimal(*first - *second, 1).view());
    }
    csv.put(",");
    // The interval's ends are fractions and are scaled to points here: -0.034 becomes -3.4.
    if (row.difference.defined) {
      csv.put(format_one_decimal(row.difference.low * 100.0, 1).view());
      csv.put(",");
      csv.put(format_one_decimal(row.difference.high * 100.0, 1).view());
    } else {
      // With the comma above this leaves both ends empty. The comma after the branch adds the
      // empty 黒字日率 cell, so the row has three trust cells either way.
      csv.put(",");
    }
    csv.put(",\n");
  }
  csv.flush();
}

// To be called once, before any write_csv_rows. It does not flush.
void write_csv_header(TextWriter& csv) { csv.put(BETS_CSV_HEADER); }

void write_csv_rows(TextWriter& csv, const ReportRace& race,
                    const RaceBets& bets) {
  // The cells that are the same for all bets of the race are built once, with the trailing comma,
  // and repeated in front of each bet. A race without bets writes no row.
  const RaceKey& race_key = race.key;
  std::string key;
  if (has_date(race_key)) key = date_text(date_number(race_key), "-");
  key += ',';
  // Course codes count from 1 and the table from 0, so code 1 reads entry 0. The code must lie
  // within the table; nothing here checks it.
  key += RACECOURSES_BY_CODE[race_key.course_code - 1].utf8;
  key += ',';
  // A kai or meeting day of 0 means that it is not known, and its cell stays empty while its comma
  // is still written.
  if (race_key.kai > 0) key += integer_text(race_key.kai);
  key += ',';
  if (race_key.meeting_day > 0) key += integer_text(race_key.meeting_day);
  key += ',';
  key += integer_text(race_key.race);
  key += ',';
  for (int at = 0; at < bets.count; ++at) {
    const Bet& bet = bets.bets[at];
    csv.put(key);
    csv.put(kind_of(bet.type).csv);
    // Appended without a comma, so it becomes part of the bet_type cell and the column count stays
    // the same.
    if (bet.in_place_of_bracket) csv.put(IN_PLACE_OF_BRACKET_CSV);
    csv.put(",");
    csv.put(selection_text(bet.type, bet.selection));
    csv.put(",");
    csv.put(integer_text(bet.stake));
    csv.put(",");
    csv.put(integer_text(bet.paid));
    csv.put(",");
    csv.put(words_of(bet.result).csv);
    csv.put(",");
    csv.put(integer_text(race.runner_count));
    csv.put(",");
    if (bet.mark > 0) csv.put(integer_text(bet.mark));
    csv.put(",");
    // The odds are looked up by the number of the horse picked, which is the selection's first.
    // Other bet types, or a number not among the runners, leave the last cell empty. Runner
    // numbers must be unique, or two odds would run together in one cell.
    if (is_pick_bet(bet.type)) {
      for (int row = 0; row < race.runner_count; ++row) {
        if (race.rows[row].number == bet.selection.first)
          csv.put(format_one_decimal(race.rows[row].win_odds, 1).view());
      }
    }
    csv.put("\n");
  }
  csv.flush();
}

}  // namespace zoltea
