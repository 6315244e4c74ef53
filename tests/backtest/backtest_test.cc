// kestramo-backtest in memory: reports and HR records made by hand, each
// showing one rule of the settling, checked through the CSV rows and the
// error stream; and one whole output byte for byte.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "backtest/backtest_run.h"
#include "support/expected_report.h"
#include "support/hr_builder.h"
#include "support/memory_stream.h"
#include "support/odds_builder.h"
#include "support/report_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::dos;
using testing::field_rows;
using testing::hr_record;
using testing::HrSpec;
using testing::report_of;
using testing::ReportSectionSpec;
using testing::sjis;

// What one in-memory run leaves behind. The status is 0 when the run completes and 1 when it stops
// on an input it cannot use.
struct Backtest {
  int status;
  // Shift_JIS text with CRLF line ends, as is errors, so expectations written in UTF-8 go through
  // sjis, and dos where they hold bare newlines.
  std::string output;
  // UTF-8, unlike the other two streams: expected rows are compared with plain literals, 中山
  // included.
  std::string csv;
  std::string errors;
};

// The default for small_fields is the one the tests of ordinary races run with. Tests that want
// pairs of a field of eight or fewer kept as bracket quinellas must pass not_sold.
Backtest backtest(const std::string& report, const std::string& hr,
                  SmallFieldPairs small_fields = SmallFieldPairs::quinella) {
  Backtest out;
  MemorySource report_source(report, 9), hr_source(hr, 100);
  // The sinks write into the strings of out, so out is declared before them and is still alive
  // when they are destroyed.
  MemorySink output(out.output), csv(out.csv), errors(out.errors);
  SettleOptions settling;
  settling.buying.small_fields = small_fields;
  // The CSV sink is passed on each call, so run.csv can be checked whether or not a test cares
  // about it. A stopped run is reported through the status and the error text, and the caller
  // checks both.
  out.status = backtest_on_streams(report_source, hr_source, output, &csv,
                                   errors, settling);
  return out;
}

// The records follow one another in the order of specs, each ended by CRLF. That order matters
// where two records describe the same race, and it gives the line numbers that error messages
// name.
std::string records(const std::vector<HrSpec>& specs) {
  std::string file;
  for (const HrSpec& spec : specs) file += hr_record(spec) + "\r\n";
  return file;
}

// "bet_type,selection,stake,return,result" of every CSV row but the header.
std::vector<std::string> bets(const Backtest& run) {
  std::vector<std::string> rows;
  std::istringstream lines(run.csv);
  std::string line;
  // Drops the header row. Without this the first entry would be column names and each index used
  // by the tests would be off by one.
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t at = 0;
    // Steps over five commas, those after date, racecourse, kai, day and race_no. For
    // "2026-12-20,中山,5,8,11,win,07,100,1540,hit,10,..." at ends on the "w" of win. UTF-8 never
    // uses the comma byte inside a longer character, so the byte search is exact.
    for (int field = 0; field < 5; ++field) at = line.find(',', at) + 1;
    std::size_t end = at;
    // Starting from bet_type, the fifth comma found is the one after the result, so the slice is
    // "win,07,100,1540,hit". The search relies on bet_type not being empty and on runners, mark
    // and odds following the result.
    for (int field = 0; field < 5; ++field) end = line.find(',', end + 1);
    rows.push_back(line.substr(at, end - at));
  }
  return rows;
}

// The banner opens the error stream of successful and failed runs alike, so the tests put it in
// front of whatever message they expect.
std::string error_head() { return dos(sjis(testing::banner_utf8())); }

std::string summary(int settled) {
  char count[16];
  // The count is right-aligned in five columns after two spaces, so 1 gives six spaces before the
  // digit. Literals that spell out such a line need the same spacing. Sixteen bytes hold any int
  // of 32 bits.
  std::snprintf(count, sizeof count, "%5d", settled);
  return sjis("ゾルテア:  ") + count + sjis("レースを精算しました。") + "\r\n";
}

// A ten-runner race: 馬連 pairs, brackets 1-6, 7, 7, 8, 8.
ReportSectionSpec ten_runners() {
  ReportSectionSpec section;
  section.rows = field_rows(10);
  // The three picks are in the order of the marks ◎, ○ and ▲. A pick of 0 stands for none and
  // yields no win or place bet.
  section.picks[0] = 7;
  section.picks[1] = 3;
  section.picks[2] = 1;
  // Pairs are settled in this order, after the win and place bets of the picks, so the rows of
  // bets() can be addressed by index: 0-2 win, 3-5 place, 6-8 pairs.
  section.pairs = {{2, 7}, {3, 7}, {1, 3}};
  return section;
}

// Fits the race of ten_runners: the date, course and race number stay at the defaults of HrSpec,
// which name the same race as the default header. Four of the nine bets pay: 1540 + 420 + 150 +
// 8760 = 10870 for a stake of 900.
HrSpec ten_runner_result() {
  HrSpec spec;
  spec.win = {{"07", 1540}};
  spec.place = {{"07", 420}, {"02", 350}, {"03", 150}};
  spec.quinella = {{"0207", 8760}};
  // Horses 2 and 7 run from brackets 2 and 7. A field of ten has its pairs bought as quinellas, so
  // this payout must not appear in any row.
  spec.bracket_quinella = {{"27", 7020}};
  return spec;
}

TEST(Backtest, HitsPayTheirAmountsAndTheRestLose) {
  const Backtest run =
      backtest(report_of({ten_runners()}), records({ten_runner_result()}));
  ASSERT_EQ(run.status, 0) << run.errors;
  // Horse 3 misses the win but was placed, and horse 2 pays only through its pair with 7 because
  // it is no pick. A bet that misses keeps its stake of 100 with a return of 0.
  EXPECT_EQ(bets(run),
            (std::vector<std::string>{
                "win,07,100,1540,hit", "win,03,100,0,miss", "win,01,100,0,miss",
                "place,07,100,420,hit", "place,03,100,150,hit",
                "place,01,100,0,miss", "quinella,02-07,100,8760,hit",
                "quinella,03-07,100,0,miss", "quinella,01-03,100,0,miss"}));
  // The slice includes the newline, so the check also fixes CRLF as the line end of the CSV.
  EXPECT_EQ(run.csv.substr(0, run.csv.find('\n') + 1),
            "date,racecourse,kai,day,race_no,bet_type,selection,stake,return,"
            "result,runners,mark,odds\r\n");
  // 21 is a count of UTF-8 bytes: 10 for the date, 1 for a comma, 6 for 中山 and 4 for ",5,8".
  EXPECT_EQ(run.csv.substr(run.csv.find('\n') + 1, 21), "2026-12-20,中山,5,8");
  // Compared whole, so any extra warning on a successful run fails the test.
  EXPECT_EQ(run.errors, error_head() + summary(1));
}

TEST(Backtest, TheWholeOutputByteForByte) {
  const Backtest run =
      backtest(report_of({ten_runners()}), records({ten_runner_result()}));
  ASSERT_EQ(run.status, 0);
  const std::string rule = std::string(79, '=') + "\n";
  // One race day: too few for an interval.
  const std::string no_interval = "             -  ";
  // A mark's row: one bet of 100 yen; its return and rate, its hit rate to
  // mean payout, and its run and drawdown.
  const auto mark_row = [&](const std::string& mark, const std::string& type,
                            const std::string& hits,
                            const std::string& paid_and_rate,
                            const std::string& rates, const std::string& run) {
    return mark + "          " + type + "       1       1     " + hits +
           "         100        " + paid_and_rate + no_interval + rates +
           "         " + run + "\n";
  };
  // The rates follow from the bets above them: 1540 / 300 is 513.3%, 570 / 300 is 190.0%, 8760 /
  // 300 is 2920.0% and 10870 / 900 is 1207.8%. Hit rates are 1, 2 and 1 of 3, and 4 of 9 in all.
  // The 枠連 row has no stake to divide by and shows dashes for its rates. ﾊｽﾞﾚ in half-width kana
  // takes four Shift_JIS bytes like 的中, which keeps the columns aligned.
  const std::string expected =
      testing::banner_utf8() + "\n第5回中山8日 11R  2026/12/20  確定オッズ\n" +
      rule + "券種  買い目    購入額    払戻額  結果\n" + rule +
      "単勝  07           100      1540  的中\n"
      "単勝  03           100         0  ﾊｽﾞﾚ\n"
      "単勝  01           100         0  ﾊｽﾞﾚ\n"
      "複勝  07           100       420  的中\n"
      "複勝  03           100       150  的中\n"
      "複勝  01           100         0  ﾊｽﾞﾚ\n"
      "馬連  02-07        100      8760  的中\n"
      "馬連  03-07        100         0  ﾊｽﾞﾚ\n"
      "馬連  01-03        100         0  ﾊｽﾞﾚ\n" +
      rule + "計                 900     10870\n" + rule + "\n" + rule +
      "【集計】\n"
      "券種   ﾚｰｽ数    点数  的中      購入額      払戻額  回収率       "
      "95%区間    的中率  黒字日率  返還    返還額\n" +
      rule + "単勝       1       3     1         300        1540   513.3" +
      no_interval +
      "    33.3     100.0     0         0\n"
      "複勝       1       3     2         300         570   190.0" +
      no_interval +
      "    66.7     100.0     0         0\n"
      "馬連       1       3     1         300        8760  2920.0" +
      no_interval +
      "    33.3     100.0     0         0\n"
      "枠連       0       0     0           0           0       -" +
      no_interval + "       -         -     0         0\n" + rule +
      "合計       1       9     4         900       10870  1207.8" +
      no_interval + "    44.4     100.0     0         0\n" + rule +
      "※ 95%区間: 開催日ごとの購入額と払戻額を組にして日を選び直すﾌﾞｰﾄｽﾄﾗｯﾌﾟ" +
      "(2000回、BCa法、ｼｰﾄﾞ0)による回収率の区間。\n" +
      "※ ↑は区間全体が100%を上回り、↓は下回ります(偶然だけでは説明しにくい差"
      "です)。\n" +
      "※ 黒字日率: "
      "購入のあった開催日のうち、払戻額が購入額を上回った日の割合。\n";
  // Then the season's tables: one race, so every group holds it alone.
  const std::string headings =
      "区分        券種   ﾚｰｽ数    点数  的中      購入額      払戻額  回収率  "
      "     95%区間    的中率  黒字日率  平均配当  最大連敗  最大ﾄﾞﾛｰﾀﾞｳﾝ\n";
  // The rule already ends in a newline, so none is added after it. Tables are separated by the
  // empty line that opens the next one.
  const auto table = [&](const std::string& title, const std::string& rows) {
    return "\n" + rule + title + "\n" + headings + rule + rows + rule;
  };
  // Rows of a group that holds the whole race, one for each bet type bought. The mean payout is
  // the return over the hits, so place shows 570 / 2 = 285. The losing run and drawdown are 0
  // although two win bets missed: they are not counted bet by bet, and the race as a whole made a
  // profit for the type.
  const auto three_types = [&](const std::string& group) {
    // The padding is measured in Shift_JIS bytes, as the output is. 中山 takes 4 there and gets 8
    // spaces, while its 6 UTF-8 bytes would give 6. A group longer than 12 bytes would make the
    // unsigned subtraction wrap.
    const std::string padded =
        group + std::string(12 - sjis(group).size(), ' ');
    return padded +
           "単勝       1       3     1         300        1540   513.3" +
           no_interval +
           "    33.3     100.0      1540         0             0\n" + padded +
           "複勝       1       3     2         300         570   190.0" +
           no_interval +
           "    66.7     100.0       285         0             0\n" + padded +
           "馬連       1       3     1         300        8760  2920.0" +
           no_interval +
           "    33.3     100.0      8760         0             0\n";
  };
  // Ten runners fall in the 9-12 group, and the odds of the three picks in 3.0-9.9. The tables by
  // mark and by win odds hold win and place rows but no quinella. A mark that lost its one bet
  // shows a run of 1, a drawdown of 100 and a dash for the mean payout, there being no hit to
  // divide by.
  const std::string seasons =
      table("【年別】", three_types("2026")) +
      table("【月別】", three_types("2026-12")) +
      table("【競馬場別】", three_types("中山")) +
      table("【頭数別】", three_types("9-12")) +
      table("【印別】",
            mark_row("◎", "単勝", "1", "1540  1540.0",
                     "   100.0     100.0      1540", "0             0") +
                mark_row("◎", "複勝", "1", " 420   420.0",
                         "   100.0     100.0       420", "0             0") +
                mark_row("○", "単勝", "0", "   0     0.0",
                         "     0.0       0.0         -", "1           100") +
                mark_row("○", "複勝", "1", " 150   150.0",
                         "   100.0     100.0       150", "0             0") +
                mark_row("▲", "単勝", "0", "   0     0.0",
                         "     0.0       0.0         -", "1           100") +
                mark_row("▲", "複勝", "0", "   0     0.0",
                         "     0.0       0.0         -", "1           100")) +
      table("【単勝ｵｯｽﾞ別】",
            "3.0-9.9     単勝       1       3     1         300        1540   "
            "513.3" +
                no_interval +
                "    33.3     100.0      1540         0             0\n"
                "3.0-9.9     複勝       1       3     2         300         "
                "570   "
                "190.0" +
                no_interval +
                "    66.7     100.0       285         0             0\n");
  // Then the calibration: ten shares of 8.0, so that each horse's p is a
  // tenth to win and three tenths to place (Harville, three places, alike
  // horses); Z is (hits - p) / sqrt(p (1 - p)) summed over the row's bets.
  // The band takes every horse of the field: one winner and three placed,
  // as many as the shares imply.
  const std::string calibration_headings =
      "区分        券種    点数    期待的中    的中       Z\n";
  const auto calibration_table = [&](const std::string& title,
                                     const std::string& rows) {
    return "\n" + rule + title + "\n" + calibration_headings + rule + rows +
           rule;
  };
  // A win hit gives (1 - 0.1) / sqrt(0.09) = 3.00 and a miss -0.1 / 0.3 = -0.33. For place,
  // sqrt(0.21) is about 0.458, so a hit gives 1.53 and a miss -0.65. In the band the ten horses
  // expect 10 x 0.1 = 1.0 winner and 10 x 0.3 = 3.0 placed, exactly what happened, so Z is 0.00.
  const std::string calibration =
      calibration_table(
          "【印別の較正】",
          "◎          単勝       1         0.1       1    3.00\n"
          "◎          複勝       1         0.3       1    1.53\n"
          "○          単勝       1         0.1       0   -0.33\n"
          "○          複勝       1         0.3       1    1.53\n"
          "▲          単勝       1         0.1       0   -0.33\n"
          "▲          複勝       1         0.3       0   -0.65\n") +
      calibration_table(
          "【単勝率別の較正】",
          "5-10        単勝      10         1.0       1    0.00\n"
          "5-10        複勝      10         3.0       3    0.00\n") +
      "※ Zが2を超えれば単勝率の示すより多く的中、-2を下回れば少なく的中して"
      "います。\n";
  // The parts are joined in UTF-8 and converted once, so the comparison covers encoding, line ends
  // and the order of the sections together.
  EXPECT_EQ(run.output, dos(sjis(expected + seasons + calibration)));
}

TEST(Backtest, RefundsSpecialPayoutsAndBetsNotSold) {
  // One case: the name shown on failure, the report section, the HR record that settles it and the
  // rows that bets() must give.
  struct Row {
    const char* name;
    ReportSectionSpec section;
    HrSpec result;
    std::vector<std::string> bets;
  };
  ReportSectionSpec eight;  // 枠連 pairs of horse numbers, one a bracket each
  eight.rows = field_rows(8);
  eight.pairs = {{1, 2}, {1, 3}};
  ReportSectionSpec two_picks = eight;
  // Leaves ◎ and ○ as picks, so two win and two place bets remain. The pair 0-1 below names no
  // second horse and is dropped, while 1-2 stays.
  two_picks.picks[2] = 0;
  two_picks.pairs = {{0, 1}, {1, 2}};
  two_picks.labelled = false;  // the ◎ pass found no partner
  ReportSectionSpec ten = ten_runners();
  // In a field of ten, horses 7 and 8 share bracket 7.
  ReportSectionSpec same_bracket = ten;
  // Horses 7 and 8 are two different horses of one bracket. With the other picks cleared, the case
  // comes down to three rows: win, place and this pair.
  same_bracket.pairs = {{7, 8}};
  same_bracket.picks[1] = same_bracket.picks[2] = 0;

  HrSpec eight_sold;  // no bracket quinella in a field of eight
  // Horses 5, 6 and 7 take all the payouts, so picks 1, 2 and 3 miss unless a flag set in one of
  // the cases changes that.
  eight_sold.win = {{"05", 300}};
  eight_sold.place = {{"05", 120}, {"06", 130}, {"07", 140}};
  HrSpec dead_heat = ten_runner_result();
  dead_heat.win = {{"07", 800}, {"03", 760}};
  HrSpec horse_refunded = ten_runner_result();
  // The record keeps its payouts for horse 3, so the case also shows the precedence: the place bet
  // on 03 is a hit at 150, while its win bet and both pairs with it, which have no payout, return
  // 100.
  horse_refunded.refunded_horses = {3};
  HrSpec not_held = eight_sold;
  // One digit for each bet type: the first is win, the second place and the fourth quinella. Here
  // the second is set, so place bets are refunded and win bets lose as usual.
  not_held.not_held = "0100";
  not_held.place = {{"00", 100}};
  HrSpec special = eight_sold;
  special.special = "1000";
  // A payout under 00 belongs to no horse. With the flag for win set, 80 goes to each win bet
  // whatever its horse.
  special.win = {{"00", 80}};
  HrSpec special_without_amount = ten_runner_result();
  special_without_amount.special = "0001";
  // Removes the 02-07 payout that ten_runner_result put in, so that no amount is on record and the
  // fixed 70 per 100 applies to all three pairs.
  special_without_amount.quinella = {};
  HrSpec same_refunded = ten_runner_result();
  same_refunded.refunded_same_brackets = {7};

  const Row rows[] = {
      {"bracket quinella not sold in a field of eight",
       eight,
       eight_sold,
       {"win,01,100,0,miss", "win,02,100,0,miss", "win,03,100,0,miss",
        "place,01,100,0,miss", "place,02,100,0,miss", "place,03,100,0,miss",
        "bracket_quinella,1-2,0,0,not_sold",
        "bracket_quinella,1-3,0,0,not_sold"}},
      {"00 is no pick and a pair with 00 no bet",
       two_picks,
       eight_sold,
       {"win,01,100,0,miss", "win,02,100,0,miss", "place,01,100,0,miss",
        "place,02,100,0,miss", "bracket_quinella,1-2,0,0,not_sold"}},
      {"dead heat: both winners pay",
       ten,
       dead_heat,
       {"win,07,100,800,hit", "win,03,100,760,hit", "win,01,100,0,miss",
        "place,07,100,420,hit", "place,03,100,150,hit", "place,01,100,0,miss",
        "quinella,02-07,100,8760,hit", "quinella,03-07,100,0,miss",
        "quinella,01-03,100,0,miss"}},
      {"a refunded horse refunds every bet on it",
       ten,
       horse_refunded,
       {"win,07,100,1540,hit", "win,03,100,100,refund", "win,01,100,0,miss",
        "place,07,100,420,hit", "place,03,100,150,hit", "place,01,100,0,miss",
        "quinella,02-07,100,8760,hit", "quinella,03-07,100,100,refund",
        "quinella,01-03,100,100,refund"}},
      {"不成立 returns the stake",
       eight,
       not_held,
       {"win,01,100,0,miss", "win,02,100,0,miss", "win,03,100,0,miss",
        "place,01,100,100,refund", "place,02,100,100,refund",
        "place,03,100,100,refund", "bracket_quinella,1-2,0,0,not_sold",
        "bracket_quinella,1-3,0,0,not_sold"}},
      {"特払 pays its 00 amount",
       eight,
       special,
       {"win,01,100,80,special", "win,02,100,80,special",
        "win,03,100,80,special", "place,01,100,0,miss", "place,02,100,0,miss",
        "place,03,100,0,miss", "bracket_quinella,1-2,0,0,not_sold",
        "bracket_quinella,1-3,0,0,not_sold"}},
      {"特払 without an amount pays 70 for a quinella",
       ten,
       special_without_amount,
       {"win,07,100,1540,hit", "win,03,100,0,miss", "win,01,100,0,miss",
        "place,07,100,420,hit", "place,03,100,150,hit", "place,01,100,0,miss",
        "quinella,02-07,100,70,special", "quinella,03-07,100,70,special",
        "quinella,01-03,100,70,special"}},
      {"a same-bracket refund refunds no quinella",
       same_bracket,
       same_refunded,
       {"win,07,100,1540,hit", "place,07,100,420,hit",
        "quinella,07-08,100,0,miss"}}};
  for (const Row& row : rows) {
    // not_sold keeps the pairs of a field of eight as bracket quinellas. With the default they
    // would be bought as quinellas and the rows expecting not_sold with a stake of 0 could not
    // appear.
    const Backtest run =
        backtest(report_of({row.section}), records({row.result}),
                 SmallFieldPairs::not_sold);
    // A run that stops ends the whole test here, since its rows would mean nothing. Differing rows
    // in the next check are reported and the loop goes on.
    ASSERT_EQ(run.status, 0) << row.name << run.errors;
    EXPECT_EQ(bets(run), row.bets) << row.name;
  }
}

TEST(Backtest, BracketQuinellaPairsBecomeBracketsAndSameBracketRefunds) {
  // A field of eight whose table gives brackets of its own: pairs of horse
  // numbers are bought as the pairs of their brackets, 3-5 once for two lines.
  ReportSectionSpec section;
  // Each entry is bracket, then horse number. Horses 3 and 4 share bracket 3 and horses 5 and 6
  // share bracket 5, so a horse number cannot stand in for its bracket.
  section.rows = {{1, 1}, {2, 2}, {3, 3}, {3, 4},
                  {5, 5}, {5, 6}, {7, 7}, {8, 8}};
  section.picks[0] = 3;
  section.picks[1] = section.picks[2] = 0;
  // By bracket these become 3-5, 3-5 again, 3-3 and 1-3. The repeat is bought once, which leaves
  // three bets.
  section.pairs = {{3, 5}, {4, 6}, {3, 4}, {1, 3}};
  HrSpec result;
  result.win = {{"03", 500}};
  result.place = {{"03", 200}};
  // A payout on record shows that the bracket quinella was sold for this field of eight. Under
  // not_sold the pairs are then settled with their stake, where a record without one gives
  // not_sold and a stake of 0.
  result.bracket_quinella = {{"35", 1230}};
  // The two refunds reach different bets: this one covers 3-3, both horses being from bracket 3,
  // and the refunded bracket 1 covers 1-3. 3-5 touches bracket 3 as well but keeps its payout.
  result.refunded_same_brackets = {3};
  result.refunded_brackets = {1};
  const Backtest run = backtest(report_of({section}), records({result}),
                                SmallFieldPairs::not_sold);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(bets(run), (std::vector<std::string>{
                           "win,03,100,500,hit", "place,03,100,200,hit",
                           "bracket_quinella,3-5,100,1230,hit",
                           "bracket_quinella,3-3,100,100,refund",
                           "bracket_quinella,1-3,100,100,refund"}));
  // The merged line is not dropped silently: the text output states how many were folded together.
  EXPECT_NE(run.output.find(sjis("(重複1点をまとめました)")),
            std::string::npos);
}

// In a field of eight or fewer, JRA sells no bracket quinella: by default a
// 【枠連】 pair of two horses is bought as the quinella on them, and every
// output says so.
TEST(Backtest, SmallFieldPairsAreBoughtAsQuinellasAndSaySo) {
  ReportSectionSpec six;
  // The meeting, course, day, race number and date here must agree with the fields set on result
  // below. If one differs, the race finds no record and the run fails.
  six.header = "第2回新潟4日  8R  2011/05/07";
  six.rows = field_rows(6);
  six.picks[0] = 3;
  six.picks[1] = 1;
  six.picks[2] = 5;
  // In a field of six each horse has its own bracket, so 1-3 reads the same as horses or brackets.
  // The bet type and the two-digit form 01-03 tell which was bought.
  six.pairs = {{1, 3}, {3, 6}, {1, 5}};
  HrSpec result;
  result.year = "2011";
  result.month_day = "0507";
  result.course_code = "04";
  result.kai = "02";
  result.day = "04";
  result.race_number = "08";
  result.win = {{"01", 320}};
  result.place = {{"01", 130}, {"03", 150}};
  result.quinella = {{"0103", 780}};
  const Backtest bought = backtest(report_of({six}), records({result}));
  ASSERT_EQ(bought.status, 0) << bought.errors;
  const std::vector<std::string> rows = bets(bought);
  // Must hold before the rows are indexed: six win and place bets come first and the pairs take 6
  // to 8.
  ASSERT_EQ(rows.size(), 9u);
  // The CSV gives the substituted bet a type of its own, so a reader can tell it from a quinella
  // the report itself asked for.
  EXPECT_EQ(rows[6], "quinella_in_place_of_bracket_quinella,01-03,100,780,hit");
  EXPECT_EQ(rows[7], "quinella_in_place_of_bracket_quinella,03-06,100,0,miss");
  EXPECT_EQ(rows[8], "quinella_in_place_of_bracket_quinella,01-05,100,0,miss");
  EXPECT_NE(bought.output.find(sjis("馬連  01-03        100       780  的中 "
                                    "(枠連の代わり)\r\n")),
            std::string::npos);
  // Their totals are the quinella's.
  EXPECT_NE(bought.output.find(sjis("馬連       1       3     1         300  "
                                    "       780   260.0             -      "
                                    "33.3     100.0     0")),
            std::string::npos);
  // The same race and record under the other setting: the pair keeps its brackets, and with no
  // bracket quinella payout on record it is neither staked nor lost.
  const Backtest not_sold =
      backtest(report_of({six}), records({result}), SmallFieldPairs::not_sold);
  ASSERT_EQ(not_sold.status, 0);
  EXPECT_EQ(bets(not_sold)[6], "bracket_quinella,1-3,0,0,not_sold");
}

TEST(Backtest, RacesWithoutOneRecordCountInNoTotal) {
  ReportSectionSpec dated = ten_runners();
  ReportSectionSpec undated = ten_runners();
  // Without a date the race can be matched by meeting, day and race number alone, which both the
  // 2025 and the 2026 record satisfy.
  undated.header = "第5回中山8日 11R";
  ReportSectionSpec elsewhere = ten_runners();
  // Race 12 has no record in either year, so it is reported as having no payout data, a different
  // message from the undated race.
  elsewhere.header = "第5回中山8日 12R  2026/12/20";
  HrSpec this_year = ten_runner_result();
  HrSpec last_year = ten_runner_result();
  last_year.year = "2025";
  const Backtest run = backtest(report_of({dated, undated, elsewhere}),
                                records({this_year, last_year}));
  ASSERT_EQ(run.status, 0) << run.errors;
  // The three counts come in a fixed order: settled, without data, then ambiguous. One settled
  // race is enough for status 0.
  EXPECT_EQ(
      run.errors,
      error_head() + summary(1) +
          dos(sjis("ゾルテア:      1レースは払戻ﾃﾞｰﾀがありません。\n"
                   "ゾルテア:      1レースは払戻ﾃﾞｰﾀを特定できません。\n")));
  EXPECT_NE(
      run.output.find(sjis("第5回中山8日 11R\r\n") + std::string(79, '=') +
                      "\r\n" + sjis("※ 払戻ﾃﾞｰﾀが複数の年にあり")),
      std::string::npos);
  EXPECT_NE(run.output.find(sjis("※ 払戻ﾃﾞｰﾀがありません。")),
            std::string::npos);
  // Nine rows are those of the dated race alone. The other two leave no rows in the CSV, not even
  // with a stake of 0.
  EXPECT_EQ(bets(run).size(), 9u);
}

TEST(Backtest, TheLastRecordReadOfARaceSettlesIt) {
  HrSpec first = ten_runner_result();
  // Says horse 3 won at 320. If the first record were kept, row 0 would be a miss for 07.
  first.win = {{"03", 320}};
  HrSpec undated_match = ten_runner_result();
  ReportSectionSpec undated = ten_runners();
  undated.header = "第5回中山8日 11R";
  // Two records of the same race in the same year replace one another, so the undated section is
  // not ambiguous as it is when the years differ.
  const Backtest run = backtest(report_of({ten_runners(), undated}),
                                records({first, ten_runner_result()}));
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto rows = bets(run);
  // Nine bets for each of the two sections. Row 9 is the first bet of the undated one, and both
  // must show the later record.
  ASSERT_EQ(rows.size(), 18u);
  EXPECT_EQ(rows[0], "win,07,100,1540,hit");
  EXPECT_EQ(rows[9], "win,07,100,1540,hit");
}

TEST(Backtest, MalformedInputsStopTheRunNamingTheirLine) {
  const std::string good_report = report_of({ten_runners()});
  const std::string good_hr = records({ten_runner_result()});
  // One byte under the 293 that the reader asks for, so this tests the exact limit.
  std::string short_hr = hr_record(ten_runner_result()).substr(0, 292);
  std::string letter_hr = hr_record(ten_runner_result());
  // Index 110 counts from 0, so the message names byte 111.
  letter_hr[110] = 'x';
  std::string bad_row = good_report;
  // Offset 10 lands on the 5 of the odds: one space, two digits and seven spaces come before it.
  // The row keeps its length and reads "x.0".
  bad_row.replace(bad_row.find(" 10       5.0") + 10, 1, "x");
  ReportSectionSpec late_label = ten_runners();
  late_label.labelled = false;
  std::string wrong_label = report_of({late_label});
  // The label and two spaces take ten Shift_JIS bytes, the same as the blanks they replace. Only
  // the place of the label is wrong, on the third pair line, and the columns stay put.
  wrong_label.replace(wrong_label.find(sjis("          01 - 03")), 10,
                      sjis("【馬連】  "));
  ReportSectionSpec bracket_label = ten_runners();
  std::string label_for_eight = report_of({bracket_label});
  // Both labels are eight bytes in Shift_JIS, so the line differs from a good one in the bet type
  // alone.
  label_for_eight.replace(label_for_eight.find(sjis("【馬連】")), 8,
                          sjis("【枠連】"));
  struct Row {
    const char* name;
    std::string report;
    std::string hr;
    const char* message;
  };
  const Row rows[] = {
      {"HR record cut short", good_report,
       good_hr + "SE0\r\n" + short_hr + "\r\n",
       "3行目のHRﾚｺｰﾄﾞに異常があります。ﾚｺｰﾄﾞ長が292ﾊﾞｲﾄです(293ﾊﾞｲﾄ以上のはず)"
       "。"},
      {"letter in a payout", good_report, letter_hr + "\r\n",
       "1行目のHRﾚｺｰﾄﾞに異常があります。111ﾊﾞｲﾄ目が数字ではありません。"},
      {"not a report", "odds\r\n", good_hr,
       "ﾚﾎﾟｰﾄの1行目に異常があります。ﾊﾞﾅｰのはずです。"},
      {"report ends inside a section",
       good_report.substr(0, good_report.size() - 81), good_hr,
       "ﾚﾎﾟｰﾄの26行目に異常があります。罫線のはずです。"},
      {"horse row with a letter", bad_row, good_hr,
       "ﾚﾎﾟｰﾄの18行目に異常があります。馬の行のはずです。"},
      {"label on a later pair line", wrong_label, good_hr,
       "ﾚﾎﾟｰﾄの25行目に異常があります。頭数に合った券種の組み合わせの行のはずで"
       "す。"},
      {"枠連 label in a field of ten", label_for_eight, good_hr,
       "ﾚﾎﾟｰﾄの23行目に異常があります。頭数に合った券種の組み合わせの行のはずで"
       "す。"}};
  for (const Row& row : rows) {
    const Backtest run = backtest(row.report, row.hr);
    EXPECT_EQ(run.status, 1) << row.name;
    // The banner and one message, nothing else: a stopped run prints no count of settled races.
    EXPECT_EQ(run.errors, error_head() + dos(sjis(std::string("ゾルテア: ") +
                                                  row.message + "\n")))
        << row.name;
  }
}

TEST(Backtest, AHeaderOf255BytesOddsOf309DigitsAndAnEmptyReportAreRead) {
  ReportSectionSpec long_header = ten_runners();
  // The length is measured in Shift_JIS, the encoding of the report. Measured in UTF-8 the padding
  // would come out short of 255.
  long_header.header += std::string(255 - sjis(long_header.header).size(), 'x');
  std::string report = report_of({long_header});
  // Without its newline, the header runs into the rule line.
  report.erase(report.find("x\r\n=") + 1, 2);
  // The largest double as odds: kestramo writes all its digits.
  const std::size_t odds = report.find("  5.0", report.find(" 10  "));
  // The digits make about 1.78e308, just under the largest finite double at about 1.80e308. The
  // replaced text is the five characters of "  5.0" in the row of horse 10.
  report.replace(odds, 5, "1" + std::string(308, '7') + ".0");
  const Backtest run = backtest(report, records({ten_runner_result()}));
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(bets(run).size(), 9u);
  // A report with no sections is a success with a count of 0, even though the record given matches
  // nothing.
  const Backtest empty =
      backtest(report_of({}), records({ten_runner_result()}));
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.errors, error_head() + summary(0));
}

TEST(Backtest, ControlBytesOfAHeaderAreShownNotCopied) {
  ReportSectionSpec section = ten_runners();
  section.header += "\r\x1B[2J";
  std::string report = report_of({section});
  // The NUL goes in after the report is built, because appending a C string literal would stop at
  // it. The header then ends in CR, ESC, NUL and "[2J", and the three control bytes become three
  // question marks.
  report.insert(report.find("\x1B") + 1, 1, '\0');
  const Backtest run = backtest(report, records({ten_runner_result()}));
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.output.find(sjis(ten_runners().header) + "???[2J\r\n"),
            std::string::npos);
  for (std::size_t at = 0; at < run.output.size(); ++at) {
    const auto byte = static_cast<unsigned char>(run.output[at]);
    if (byte == '\r') {
      // Reading one past the last character of a std::string yields a NUL, so a CR at the very end
      // fails the check and reads nothing out of range.
      EXPECT_EQ(run.output[at + 1], '\n') << at;
    } else if (byte != '\n') {
      // The cast to unsigned char above lets the bytes of Shift_JIS characters pass. With a signed
      // char they would be negative and fail the lower limit.
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << at;
    }
  }
}

TEST(Backtest, ResultsWithNoRecordOrForNoRaceOfTheReportAreErrors) {
  const std::string report = report_of({ten_runners()});
  HrSpec other_day = ten_runner_result();
  // One day before the race of the report, with all else equal, so the record is well formed and
  // only the match fails.
  other_day.month_day = "1219";
  struct Row {
    const char* name;
    std::string hr;
    const char* message;
  };
  // The first three inputs hold no HR record at all, whether empty, of another record type or not
  // a record file. The last holds one that fits no race, which gets a message of its own. With a
  // single race in the report, no match means nothing was settled, and that is an error.
  const Row rows[] = {
      {"an empty file", "", "HRﾚｺｰﾄﾞが1件もありません。"},
      {"O1 records", "O15201101050220110430\r\nO15201101050220110501\r\n",
       "HRﾚｺｰﾄﾞが1件もありません。"},
      {"an odds file", testing::race_block("第5回中山8日 11R", {}),
       "HRﾚｺｰﾄﾞが1件もありません。"},
      {"another day's results", records({other_day}),
       "ﾚﾎﾟｰﾄのどのﾚｰｽにも払戻ﾃﾞｰﾀがありません。"},
  };
  for (const Row& row : rows) {
    const Backtest run = backtest(report, row.hr);
    EXPECT_EQ(run.status, 1) << row.name;
    EXPECT_EQ(run.errors, error_head() + dos(sjis(std::string("ゾルテア: ") +
                                                  row.message + "\n")))
        << row.name;
  }
}

}  // namespace
}  // namespace zoltea
