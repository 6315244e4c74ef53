// The bets a report's race stands for under the buying rules, a row a case:
// the field's size, the types and marks bought, the pairs bought as horses,
// brackets or ワイド; and the words the options take.
#include "settlement/bet.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/test_names.h"

namespace zoltea {
namespace {

// A race of `runners`, ◎ 7 ○ 3 ▲ 1 (or 1 2 3 in a field of six), with the
// pairs of the three passes.
ReportRace race_of(int runners) {
  ReportRace race{};
  race.runner_count = runners;
  for (int at = 0; at < runners; ++at) {
    const int number = at + 1;
    // Fields of nine: brackets 1-7 single, 8 and 9 share bracket 8.
    race.rows[at].number = number;
    // Horse 9 joins horse 8 in bracket 8; in fields of up to eight, bracket and horse number are
    // the same.
    race.rows[at].bracket = runners > 8 && number > 8 ? 8 : number;
  }
  if (runners > 8) {
    race.picks[0] = 7, race.picks[1] = 3, race.picks[2] = 1;
    // Pairs stand in the order of the passes that list them. {3, 7} holds both ◎ 7 and ○ 3 but
    // counts for ◎, whose pass comes first, so a run that buys only ○ and ▲ leaves it out.
    const ReportPair pairs[] = {{3, 7}, {2, 7}, {1, 3}, {3, 9}};
    for (const ReportPair& pair : pairs) race.pairs[race.pair_count++] = pair;
  } else {
    race.picks[0] = 1, race.picks[1] = 2, race.picks[2] = 3;
    const ReportPair pairs[] = {{1, 2}, {2, 5}};
    for (const ReportPair& pair : pairs) race.pairs[race.pair_count++] = pair;
  }
  return race;
}

// "type selection mark", "*" after the type where it is bought in place of
// the bracket quinella.
std::vector<std::string> listed(const RaceBets& bets) {
  // The order of the bets is kept, so the rows check the buying order as well. A bracket pair
  // reads "1-2" and a horse pair "01-02"; a quinella bought for ◎ in a small field reads
  // "quinella* 01-02 1".
  std::vector<std::string> out;
  for (int at = 0; at < bets.count; ++at) {
    const Bet& bet = bets.bets[at];
    out.push_back(std::string(kind_of(bet.type).csv) +
                  (bet.in_place_of_bracket ? "*" : "") + " " +
                  selection_text(bet.type, bet.selection) + " " +
                  std::to_string(bet.mark));
  }
  return out;
}

// A null list stands for an option that was not given and leaves the default in force. BETS_ROWS
// calls this while the program's globals are initialised, before a test runs. The checks are
// EXPECT because ASSERT can only be used in a function that returns void.
BuyingRules rules(PairsAs pairs_as, const char* types = nullptr,
                  const char* marks = nullptr,
                  SmallFieldPairs small = SmallFieldPairs::quinella) {
  BuyingRules made;
  made.pairs_as = pairs_as;
  made.small_fields = small;
  EXPECT_TRUE(bet_types_named(types, made.types));
  EXPECT_TRUE(marks_named(marks, made.marks));
  return made;
}

struct BetsRow {
  const char* name;
  int runners;
  BuyingRules rules;
  std::vector<std::string> bets;
};

// GoogleTest finds this through the row's namespace and prints the name in place of the row's raw
// bytes.
void PrintTo(const BetsRow& row, std::ostream* out) { *out << row.name; }

class BetsOfRace : public ::testing::TestWithParam<BetsRow> {};

TEST_P(BetsOfRace, AreTheBetsTheRulesBuy) {
  // A pair bet needs both rules to agree: with pairs as ワイド, "quinella,wide" still buys no
  // quinella. In a field of six the pairs are bought on their horses and flagged, unless small
  // fields are set to not_sold; then the bracket quinella stays and ワイド is dropped even when
  // listed.
  const BetsRow& row = GetParam();
  RaceBets bets;
  ASSERT_TRUE(bets_of(race_of(row.runners), bets, row.rules));
  EXPECT_EQ(listed(bets), row.bets);
}

// clang-format off
const BetsRow BETS_ROWS[] = {
    {"the method's own: win, place, a quinella a pair", 9,
     rules(PairsAs::quinella),
     {"win 07 1", "win 03 2", "win 01 3", "place 07 1", "place 03 2", "place 01 3",
      "quinella 03-07 1", "quinella 02-07 1", "quinella 01-03 2", "quinella 03-09 2"}},
    {"pairs as ワイド", 9, rules(PairsAs::wide, "quinella,wide"),
     {"wide 03-07 1", "wide 02-07 1", "wide 01-03 2", "wide 03-09 2"}},
    {"pairs as both, quinella first", 9, rules(PairsAs::both, "quinella,wide", "1"),
     {"quinella 03-07 1", "wide 03-07 1", "quinella 02-07 1", "wide 02-07 1"}},
    {"◎ 単勝 alone", 9, rules(PairsAs::quinella, "win", "◎"), {"win 07 1"}},
    {"the marks ○ and ▲, their pairs by the pass that listed them first", 9,
     rules(PairsAs::quinella, nullptr, "2,3"),
     {"win 03 2", "win 01 3", "place 03 2", "place 01 3", "quinella 01-03 2",
      "quinella 03-09 2"}},
    {"a small field's pairs bought on their horses", 6, rules(PairsAs::quinella, "quinella"),
     {"quinella* 01-02 1", "quinella* 02-05 2"}},
    {"a small field's pairs as ワイド too", 6, rules(PairsAs::both, "quinella,wide"),
     {"quinella* 01-02 1", "wide* 01-02 1", "quinella* 02-05 2", "wide* 02-05 2"}},
    {"a small field's bracket quinellas kept, no ワイド", 6,
     rules(PairsAs::wide, "bracket_quinella,wide", nullptr, SmallFieldPairs::not_sold),
     {"bracket_quinella 1-2 1", "bracket_quinella 2-5 2"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, BetsOfRace, ::testing::ValuesIn(BETS_ROWS),
                         testing::RowName());

TEST(BuyingWords, TheOptionsTakeTheirWordsAndNothingElse) {
  // The marks ◎ ○ ▲ use entries 1 to 3 of the set, and entry 0 stays false. Starting from all
  // marks shows that a call replaces the set: after "2" only ○ is left, not ◎ and ▲ from the call
  // before.
  MarkSet marks = ALL_MARKS;
  EXPECT_TRUE(marks_named("◎▲", marks));
  EXPECT_EQ(marks, (MarkSet{false, true, false, true}));
  EXPECT_TRUE(marks_named("2", marks));
  EXPECT_EQ(marks, (MarkSet{false, false, true, false}));
  for (const char* wrong : {"", ",", "4", "0", "◎x", "△"}) {
    // A refused word must leave the caller's set as it was, even when it starts well, as "◎x"
    // does.
    MarkSet kept = ALL_MARKS;
    EXPECT_FALSE(marks_named(wrong, kept)) << wrong;
    EXPECT_EQ(kept, ALL_MARKS) << wrong;
  }
  BetTypes types;
  EXPECT_TRUE(bet_types_named("wide,win", types));
  EXPECT_TRUE(types.has(BetType::wide));
  EXPECT_TRUE(types.has(BetType::win));
  EXPECT_FALSE(types.has(BetType::place));
  for (const char* wrong : {"", "win,", "exacta", "Win"})
    EXPECT_FALSE(bet_types_named(wrong, types)) << wrong;
  int stake = BET_STAKE;
  // The refused stakes include zero, a negative, 150, which lies between two hundreds, and
  // 1000100, one hundred above the largest stake accepted below.
  for (const char* wrong : {"0", "150", "-100", "1000100", "1e3", ""})
    EXPECT_FALSE(stake_named(wrong, stake)) << wrong;
  EXPECT_TRUE(stake_named("1000000", stake));
  EXPECT_EQ(stake, 1000000);
  // Begins with the other value, so that a call which returned true without storing anything would
  // be noticed.
  RefundRule refunds = RefundRule::leave_out;
  EXPECT_TRUE(refund_rule_named("count", refunds));
  EXPECT_EQ(refunds, RefundRule::count);
  EXPECT_FALSE(refund_rule_named("keep", refunds));
  PairsAs pairs = PairsAs::quinella;
  EXPECT_TRUE(pairs_as_named("both", pairs));
  EXPECT_EQ(pairs, PairsAs::both);
  EXPECT_FALSE(pairs_as_named("exacta", pairs));
}

TEST(BuyingWords, TheOutputsShowTheTypesTheRunBuys) {
  BuyingRules own;
  BetTypes shown = types_bought(own);
  EXPECT_FALSE(shown.has(BetType::wide));
  EXPECT_TRUE(shown.has(BetType::bracket_quinella));
  // Nothing but pairs_as changes between the two calls, so the swap of quinella for ワイド comes from
  // it alone.
  own.pairs_as = PairsAs::wide;
  shown = types_bought(own);
  EXPECT_TRUE(shown.has(BetType::wide));
  EXPECT_FALSE(shown.has(BetType::quinella));
}

// The lists that the usages and the messages give are the words that the
// options take: each type and mark, and all of them together.
TEST(BuyingWords, TheListsNameWhatTheOptionsTake) {
  EXPECT_EQ(bet_type_words(","), "win,place,quinella,bracket_quinella,wide");
  BetTypes all;
  ASSERT_TRUE(bet_types_named(bet_type_words(",").c_str(), all));
  for (BetType type : BET_TYPES) EXPECT_TRUE(all.has(type));
  EXPECT_EQ(mark_numbers("、"), "1、2、3");
  EXPECT_EQ(mark_symbols(), "◎○▲");
  for (const std::string& marks : {mark_numbers(","), mark_symbols()}) {
    // Starts with no mark set, so equality with ALL_MARKS proves that the call named each of them,
    // both from "1,2,3" and from the symbols without separators.
    MarkSet named = {};
    ASSERT_TRUE(marks_named(marks.c_str(), named)) << marks;
    EXPECT_EQ(named, ALL_MARKS) << marks;
  }
}

}  // namespace
}  // namespace zoltea
