#include "backtest/backtest_output.h"

#include <cstring>
#include <string>
#include <vector>

#include "backtest/backtest_texts.h"
#include "settlement/selection_text.h"
#include "text/banner.h"
#include "text/columns.h"
#include "text/number_format.h"
#include "text/racecourses.h"
#include "text/shown_text.h"

namespace zoltea {

namespace {

// Field widths of a bet line and of a totals line, in bytes.
constexpr int KIND_WIDTH = 6;
constexpr int SELECTION_WIDTH = 8;
constexpr int STAKE_WIDTH = 8;
constexpr int PAID_WIDTH = 10;
constexpr int RACES_WIDTH = 8;
constexpr int BETS_WIDTH = 8;
constexpr int HITS_WIDTH = 6;
constexpr int MONEY_WIDTH = 12;
constexpr int RATE_WIDTH = 8;
constexpr int GROUP_WIDTH = 12;
constexpr int MEAN_WIDTH = 10;
constexpr int RUN_WIDTH = 10;

void write_race_head(TextWriter& out, const ReportRace& race) {
  out.put('\n');
  out.put(shown_text(race.header, "?"));
  out.put('\n');
  write_rule_line(out);
}

// "%5.1f" of part / whole in percent, or "-" when whole is 0.
void put_rate(TextWriter& out, long long part, long long whole) {
  if (whole == 0) {
    put_right(out, "-", RATE_WIDTH);
    return;
  }
  put_right(out, format_one_decimal(percent(part, whole), 5).view(),
            RATE_WIDTH);
}

// The headings of the columns that the totals and the season's tables
// share, from the bet type to 的中率.
void put_figure_headings(TextWriter& out) {
  put_left(out, KIND_WORD, KIND_WIDTH - 2);
  put_right(out, RACES_WORD, RACES_WIDTH);
  put_right(out, BETS_WORD, BETS_WIDTH);
  put_right(out, words_of(BetResult::hit).name.shift_jis, HITS_WIDTH);
  put_right(out, STAKE_WORD, MONEY_WIDTH);
  put_right(out, RETURN_WORD, MONEY_WIDTH);
  put_right(out, RETURN_RATE_WORD, RATE_WIDTH);
  put_right(out, HIT_RATE_WORD, RATE_WIDTH);
}

// Those columns' figures.
void put_figures(TextWriter& out, std::string_view kind, long long races,
                 long long bets, long long hits, long long stake,
                 long long paid) {
  put_left(out, kind, KIND_WIDTH - 2);
  put_number(out, races, RACES_WIDTH);
  put_number(out, bets, BETS_WIDTH);
  put_number(out, hits, HITS_WIDTH);
  put_number(out, stake, MONEY_WIDTH);
  put_number(out, paid, MONEY_WIDTH);
  put_rate(out, paid, stake);
  put_rate(out, hits, bets);
}

void write_totals_line(TextWriter& out, std::string_view kind,
                       const TypeTotals& totals) {
  put_figures(out, kind, totals.races, totals.bets, totals.hits, totals.stake,
              totals.paid);
  out.put('\n');
}

}  // namespace

void write_settled_race(TextWriter& out, const ReportRace& race,
                        const RaceBets& bets) {
  write_race_head(out, race);
  put_left(out, KIND_WORD, KIND_WIDTH);
  put_left(out, SELECTION_WORD, SELECTION_WIDTH);
  put_right(out, STAKE_WORD, STAKE_WIDTH);
  put_right(out, RETURN_WORD, PAID_WIDTH);
  out.put("  ");
  out.put(RESULT_WORD);
  out.put('\n');
  write_rule_line(out);
  for (int at = 0; at < bets.count; ++at) {
    const Bet& bet = bets.bets[at];
    put_left(out, words_of(bet.type).name.shift_jis, KIND_WIDTH);
    put_left(out, selection_text(bet.type, bet.selection), SELECTION_WIDTH);
    put_number(out, bet.stake, STAKE_WIDTH);
    put_number(out, bet.paid, PAID_WIDTH);
    out.put("  ");
    out.put(words_of(bet.result).name.shift_jis);
    if (bet.in_place_of_bracket) out.put(IN_PLACE_OF_BRACKET_NOTE.shift_jis);
    out.put('\n');
  }
  write_rule_line(out);
  const RaceMoney money = race_money(bets);
  put_left(out, RACE_TOTAL, KIND_WIDTH + SELECTION_WIDTH);
  put_number(out, money.stake, STAKE_WIDTH);
  put_number(out, money.paid, PAID_WIDTH);
  if (bets.folded > 0) {
    out.put(FOLDED_HEAD);
    put_number(out, bets.folded, 1);
    out.put(FOLDED_TAIL);
  }
  out.put('\n');
  write_rule_line(out);
  out.flush();
}

void write_unsettled_race(TextWriter& out, const ReportRace& race,
                          Settled why) {
  write_race_head(out, race);
  out.put(why == Settled::no_result   ? NO_RESULT_LINE
          : why == Settled::ambiguous ? AMBIGUOUS_LINE
                                      : CANCELLED_LINE);
  write_rule_line(out);
  out.flush();
}

void write_totals(TextWriter& out, const Totals& totals) {
  out.put('\n');
  write_rule_line(out);
  out.put(TOTALS_TITLE);
  put_figure_headings(out);
  out.put('\n');
  write_rule_line(out);
  for (BetType type : BET_TYPES_IN_ORDER)
    write_totals_line(out, words_of(type).name.shift_jis, totals.by_type[type]);
  write_rule_line(out);
  write_totals_line(out, ALL_TYPES, totals.all);
  write_rule_line(out);
  out.flush();
}

void write_season_tables(TextWriter& out, const SeasonTables& tables) {
  const std::vector<SeasonRow> rows = tables.rows();
  int table = -1;
  for (const SeasonRow& row : rows) {
    // The totals above have these races already.
    if (row.table == SeasonTable::total) continue;
    if (static_cast<int>(row.table) != table) {
      if (table >= 0) write_rule_line(out);
      table = static_cast<int>(row.table);
      out.put('\n');
      write_rule_line(out);
      out.put(SEASON_TABLE_TITLES[table]);
      out.put('\n');
      put_left(out, GROUP_WORD, GROUP_WIDTH);
      put_figure_headings(out);
      put_right(out, MEAN_PAYOUT_WORD, MEAN_WIDTH);
      put_right(out, LOSING_RUN_WORD, RUN_WIDTH);
      put_right(out, DRAWDOWN_WORD, MONEY_WIDTH + 2);
      out.put('\n');
      write_rule_line(out);
    }
    const GroupFigures& figures = *row.figures;
    put_left(out, row.group_shift_jis, GROUP_WIDTH);
    put_figures(out, words_of(row.type).name.shift_jis, figures.races,
                figures.bets, figures.hits, figures.stake, figures.paid);
    if (figures.hits == 0) {
      put_right(out, "-", MEAN_WIDTH);
    } else {
      put_number(out, figures.paid / figures.hits, MEAN_WIDTH);
    }
    put_number(out, figures.longest_losing_run, RUN_WIDTH);
    put_number(out, figures.max_drawdown, MONEY_WIDTH + 2);
    out.put('\n');
  }
  if (table >= 0) write_rule_line(out);
  out.flush();
}

namespace {

constexpr std::string_view TABLE_WORDS[SEASON_TABLE_COUNT] = {
    "total", "year", "month", "racecourse", "field_size", "mark", "odds_band"};

// "%.1f" of part / whole in percent, or empty when whole is 0.
void put_csv_rate(TextWriter& csv, long long part, long long whole) {
  if (whole != 0) csv.put(format_one_decimal(percent(part, whole), 1).view());
}

void put_csv_row(TextWriter& csv, const SeasonRow& row) {
  const GroupFigures& figures = *row.figures;
  csv.put(TABLE_WORDS[static_cast<int>(row.table)]);
  csv.put(",");
  csv.put(row.group_utf8);
  csv.put(",");
  csv.put(words_of(row.type).csv);
  for (long long value : {figures.races, figures.bets, figures.hits,
                          figures.stake, figures.paid}) {
    csv.put(",");
    csv.put(integer_text(value));
  }
  csv.put(",");
  put_csv_rate(csv, figures.paid, figures.stake);
  csv.put(",");
  put_csv_rate(csv, figures.hits, figures.bets);
  csv.put(",");
  if (figures.hits > 0) csv.put(integer_text(figures.paid / figures.hits));
  csv.put(",");
  csv.put(integer_text(figures.longest_losing_run));
  csv.put(",");
  csv.put(integer_text(figures.max_drawdown));
  csv.put("\n");
}

}  // namespace

void write_summary_csv(TextWriter& csv, const SeasonTables& tables) {
  csv.put(
      "table,group,bet_type,races,bets,hits,stake,return,return_rate,"
      "hit_rate,mean_payout,longest_losing_run,max_drawdown\n");
  for (const SeasonRow& row : tables.rows()) put_csv_row(csv, row);
  csv.flush();
}

void write_csv_header(TextWriter& csv) {
  csv.put(
      "date,racecourse,kai,day,race_no,bet_type,selection,stake,return,"
      "result,runners,mark,odds\n");
}

void write_csv_rows(TextWriter& csv, const ReportRace& race,
                    const RaceBets& bets) {
  std::string key;
  const RaceKeyOfHeader& race_key = race.key;
  if (!race_key.date.empty()) {
    key = race_key.date.substr(0, 4) + "-" + race_key.date.substr(4, 2) + "-" +
          race_key.date.substr(6, 2);
  }
  key += ',';
  key += RACECOURSES_BY_CODE[race_key.course_code - 1].utf8;
  key += ',';
  if (race_key.kai > 0)
    key += format_integer(race_key.kai, 1, Padding::blanks).view();
  key += ',';
  if (race_key.day > 0)
    key += format_integer(race_key.day, 1, Padding::blanks).view();
  key += ',';
  key += format_integer(race_key.race, 1, Padding::blanks).view();
  key += ',';
  for (int at = 0; at < bets.count; ++at) {
    const Bet& bet = bets.bets[at];
    csv.put(key);
    csv.put(bet.in_place_of_bracket ? IN_PLACE_OF_BRACKET_CSV
                                    : words_of(bet.type).csv);
    csv.put(",");
    csv.put(selection_text(bet.type, bet.selection));
    csv.put(",");
    csv.put(format_integer(bet.stake, 1, Padding::blanks).view());
    csv.put(",");
    csv.put(format_integer(bet.paid, 1, Padding::blanks).view());
    csv.put(",");
    csv.put(words_of(bet.result).csv);
    csv.put(",");
    csv.put(integer_text(race.runner_count));
    csv.put(",");
    if (bet.mark > 0) csv.put(integer_text(bet.mark));
    csv.put(",");
    if (bet.type == WIN_BET || bet.type == PLACE_BET) {
      for (int row = 0; row < race.runner_count; ++row) {
        if (race.rows[row].number == bet.selection)
          csv.put(format_one_decimal(race.rows[row].win_odds, 1).view());
      }
    }
    csv.put("\n");
  }
  csv.flush();
}

}  // namespace zoltea
