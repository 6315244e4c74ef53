#include "backtest/backtest_output.h"

#include <cstring>
#include <string>

#include "backtest/backtest_texts.h"
#include "settlement/selection_text.h"
#include "text/banner.h"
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

void put_left(TextWriter& out, std::string_view text, int width) {
  out.put(text);
  for (int pad = static_cast<int>(text.size()); pad < width; ++pad)
    out.put(' ');
}

void put_right(TextWriter& out, std::string_view text, int width) {
  for (int pad = static_cast<int>(text.size()); pad < width; ++pad)
    out.put(' ');
  out.put(text);
}

void put_number(TextWriter& out, long long value, int width) {
  out.put(format_integer(value, width, Padding::blanks).view());
}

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

void write_totals_line(TextWriter& out, std::string_view kind,
                       const TypeTotals& totals) {
  put_left(out, kind, KIND_WIDTH - 2);
  put_number(out, totals.races, RACES_WIDTH);
  put_number(out, totals.bets, BETS_WIDTH);
  put_number(out, totals.hits, HITS_WIDTH);
  put_number(out, totals.stake, MONEY_WIDTH);
  put_number(out, totals.paid, MONEY_WIDTH);
  put_rate(out, totals.paid, totals.stake);
  put_rate(out, totals.hits, totals.bets);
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
  put_left(out, KIND_WORD, KIND_WIDTH - 2);
  put_right(out, RACES_WORD, RACES_WIDTH);
  put_right(out, BETS_WORD, BETS_WIDTH);
  put_right(out, words_of(BetResult::hit).name.shift_jis, HITS_WIDTH);
  put_right(out, STAKE_WORD, MONEY_WIDTH);
  put_right(out, RETURN_WORD, MONEY_WIDTH);
  put_right(out, RETURN_RATE_WORD, RATE_WIDTH);
  put_right(out, HIT_RATE_WORD, RATE_WIDTH);
  out.put('\n');
  write_rule_line(out);
  for (BetType type : BET_TYPES_IN_ORDER)
    write_totals_line(out, words_of(type).name.shift_jis, totals.by_type[type]);
  write_rule_line(out);
  write_totals_line(out, ALL_TYPES, totals.all);
  write_rule_line(out);
  out.flush();
}

void write_csv_header(TextWriter& csv) {
  csv.put(
      "date,racecourse,kai,day,race_no,bet_type,selection,stake,return,"
      "result\n");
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
    csv.put(words_of(bet.type).csv);
    csv.put(",");
    csv.put(selection_text(bet.type, bet.selection));
    csv.put(",");
    csv.put(format_integer(bet.stake, 1, Padding::blanks).view());
    csv.put(",");
    csv.put(format_integer(bet.paid, 1, Padding::blanks).view());
    csv.put(",");
    csv.put(words_of(bet.result).csv);
    csv.put("\n");
  }
  csv.flush();
}

}  // namespace zoltea
