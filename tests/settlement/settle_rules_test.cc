// The settle rules, one row a case: an HR record put together field by field
// (read by the real HR reader), one bet, and what that bet comes to.
#include "settlement/settle_rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "settlement/hr_record.h"
#include "support/hr_builder.h"
#include "support/test_names.h"

namespace zoltea {
namespace {

using testing::HrPayout;
using testing::HrSpec;

// The rows of SETTLE_ROWS fill these fields by position, and the last three have defaults, so a
// row that expects no refund at the ordinary stake can end at its result. The 200 yen 特払 row has
// to write out none and 0 just to reach the stake bought. A field added anywhere but at the end
// shifts the values of the rows.
struct SettleRow {
  const char* name;
  HrSpec record;
  BetType type;
  Selection selection;
  // The stake expected after settling, not the one bought: a bet that was not sold comes back with
  // 0 here although 100 yen was asked for.
  int stake;
  // The whole return for the stake, not the amount per 100 yen: an entry of 90 at 200 yen bought
  // is 180.
  long long paid;
  BetResult result;
  // What made it a refund, as the pages name it; none for any other bet.
  RefundCause cause = RefundCause::none;
  // The horse or bracket number expected with the refund. It stays 0 where no single number is the
  // cause, as when the bet type was not held, and for two refunded horses 4 and 9 in one pair it
  // is 4.
  int number = 0;
  int bought = BET_STAKE;  // the stake bought (--stake), yen
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SettleRow. It lets a failing row be shown by its name rather than as raw bytes.
void PrintTo(const SettleRow& row, std::ostream* out) { *out << row.name; }

// The four lists share one type, so swapped arguments still compile: the order is win, place,
// bracket, quinella. A list left out is empty, which on its own, with no flag set, makes that bet
// type count as not sold.
HrSpec paying(std::vector<HrPayout> win, std::vector<HrPayout> place = {},
              std::vector<HrPayout> bracket = {},
              std::vector<HrPayout> quinella = {}) {
  HrSpec spec;
  spec.win = std::move(win);
  spec.place = std::move(place);
  spec.bracket_quinella = std::move(bracket);
  spec.quinella = std::move(quinella);
  return spec;
}

// The spec is taken by value, so a shared one such as FULL keeps its fields while the changed copy
// is returned. The change is a plain function pointer, which only a lambda without captures
// converts to.
HrSpec with(HrSpec spec, void (*change)(HrSpec&)) {
  change(spec);
  return spec;
}

// Horses 7, 3 and 5 have the place payouts, and there are none for ワイド, which the row for a wide
// bet not sold relies on. The specs derived from this one and SETTLE_ROWS copy it during start-up,
// in the order they are defined here, so it has to stay above them.
const HrSpec FULL =
    paying({{"07", 350}}, {{"07", 150}, {"03", 120}, {"05", 300}},
           {{"35", 900}}, {{"0307", 1200}});
// The same race with its ワイド payouts: the three pairs of the first three.
const HrSpec WITH_WIDE = with(FULL, [](HrSpec& s) {
  s.wide = {{"0307", 410}, {"0507", 880}, {"0305", 1020}};
});
// A dead heat for third between 5 and 9 behind 7 and 3: five pairs pay, the
// first two together, then 7 and 3 each with either of the thirds.
const HrSpec WIDE_DEAD_HEAT = with(FULL, [](HrSpec& s) {
  // Only the ワイド payouts change; the place entries are still those of 7, 3 and 5, so this record
  // suits wide bets alone. The pair 5-9 is absent because the two thirds do not pay together.
  s.wide = {{"0307", 410},
            {"0507", 880},
            {"0709", 760},
            {"0305", 1020},
            {"0309", 950}};
});

class SettleRules : public ::testing::TestWithParam<SettleRow> {};

TEST_P(SettleRules, TheBetComesToItsStakeReturnAndResult) {
  const SettleRow& row = GetParam();
  HrRecord record;
  HrFault fault;
  // An assertion that ends the test, since a record that failed to parse would make each later
  // comparison meaningless.
  ASSERT_EQ(parse_hr_record(testing::hr_record(row.record), record, fault),
            HrParse::record);
  // Stake and paid start at -1, which no row expects, so settle_bet has to write both, even the
  // zeros of a losing or unsold bet.
  Bet bet = {row.type, row.selection, -1, -1, BetResult::miss, 1};
  settle_bet(record, bet, row.bought);
  EXPECT_EQ(bet.stake, row.stake);
  EXPECT_EQ(bet.paid, row.paid);
  // Compared as integers so that a failure prints readable numbers for the enum values.
  EXPECT_EQ(static_cast<int>(bet.result), static_cast<int>(row.result));
  // Asked of the bet as settle_bet left it, and for each row, so hits, misses and unsold bets are
  // also checked to name no cause and number 0.
  const Refund refund = refund_of(record, bet);
  EXPECT_EQ(static_cast<int>(refund.cause), static_cast<int>(row.cause));
  EXPECT_EQ(refund.number, row.number);
}

// clang-format off
const SettleRow SETTLE_ROWS[] = {
    {"win hit pays its amount", FULL, BetType::win, horse_selection(7), 100, 350, BetResult::hit},
    {"win on another horse loses", FULL, BetType::win, horse_selection(3), 100, 0, BetResult::miss},
    {"each of three place entries pays", FULL, BetType::place, horse_selection(3), 100, 120, BetResult::hit},
    {"place on a fourth horse loses", FULL, BetType::place, horse_selection(9), 100, 0, BetResult::miss},
    {"bracket pair hit", FULL, BetType::bracket_quinella, pair_selection(3, 5), 100, 900, BetResult::hit},
    {"quinella pair hit", FULL, BetType::quinella, pair_selection(3, 7), 100, 1200, BetResult::hit},
    {"quinella with one horse of the pair loses", FULL, BetType::quinella, pair_selection(3, 5), 100, 0, BetResult::miss},
    {"dead heat for first: both win entries pay",
     paying({{"07", 210}, {"03", 180}}), BetType::win, horse_selection(3), 100, 180, BetResult::hit},
    {"dead heat for second: both quinella pairs pay",
     paying({{"07", 210}}, {}, {}, {{"0307", 800}, {"0507", 650}}), BetType::quinella, pair_selection(5, 7), 100, 650, BetResult::hit},
    {"refunded horse returns the win stake",
     with(FULL, [](HrSpec& s) { s.refunded_horses = {9}; }), BetType::win, horse_selection(9), 100, 100, BetResult::refund, RefundCause::horse, 9},
    {"refunded horse in a quinella pair returns the stake",
     with(FULL, [](HrSpec& s) { s.refunded_horses = {9}; }), BetType::quinella, pair_selection(3, 9), 100, 100, BetResult::refund, RefundCause::horse, 9},
    {"of two refunded horses in a pair the first is named",
     with(FULL, [](HrSpec& s) { s.refunded_horses = {4, 9}; s.not_held = "0001"; }), BetType::quinella, pair_selection(4, 9), 100, 100, BetResult::refund, RefundCause::horse, 4},
    {"refunded bracket returns the bracket stake",
     with(FULL, [](HrSpec& s) { s.refunded_brackets = {6}; }), BetType::bracket_quinella, pair_selection(4, 6), 100, 100, BetResult::refund, RefundCause::bracket, 6},
    {"same-bracket refund returns N-N",
     with(FULL, [](HrSpec& s) { s.refunded_same_brackets = {5}; }), BetType::bracket_quinella, pair_selection(5, 5), 100, 100, BetResult::refund, RefundCause::bracket, 5},
    {"same-bracket refund leaves N-M to lose",
     with(FULL, [](HrSpec& s) { s.refunded_same_brackets = {5}; }), BetType::bracket_quinella, pair_selection(5, 6), 100, 0, BetResult::miss},
    {"a hit is paid even with a refund elsewhere",
     with(FULL, [](HrSpec& s) { s.refunded_horses = {9}; }), BetType::win, horse_selection(7), 100, 350, BetResult::hit},
    {"not held (不成立) returns the stake",
     with(FULL, [](HrSpec& s) { s.not_held = "0100"; s.place = {{"00", 100}}; }), BetType::place, horse_selection(7), 100, 100, BetResult::refund, RefundCause::not_held},
    {"特払 for win without its amount pays 80",
     with(FULL, [](HrSpec& s) { s.special = "1000"; s.win = {}; }), BetType::win, horse_selection(7), 100, 80, BetResult::special},
    {"特払 for place without its amount pays 80",
     with(FULL, [](HrSpec& s) { s.special = "0100"; s.place = {}; }), BetType::place, horse_selection(3), 100, 80, BetResult::special},
    {"特払 for a bracket pair without its amount pays 70",
     with(FULL, [](HrSpec& s) { s.special = "0010"; s.bracket_quinella = {}; }), BetType::bracket_quinella, pair_selection(3, 5), 100, 70, BetResult::special},
    {"特払 for a quinella pair without its amount pays 70",
     with(FULL, [](HrSpec& s) { s.special = "0001"; s.quinella = {}; }), BetType::quinella, pair_selection(3, 7), 100, 70, BetResult::special},
    {"特払 pays the amount of its 00 entry",
     with(FULL, [](HrSpec& s) { s.special = "0001"; s.quinella = {{"0000", 90}}; }), BetType::quinella, pair_selection(3, 7), 100, 90, BetResult::special},
    {"特払 at 200 yen pays its amount per 100 yen twice",
     with(FULL, [](HrSpec& s) { s.special = "0001"; s.quinella = {{"0000", 90}}; }), BetType::quinella, pair_selection(3, 7), 200, 180, BetResult::special, RefundCause::none, 0, 200},
    {"wide pays each of the three pairs", WITH_WIDE, BetType::wide, pair_selection(5, 7), 100, 880, BetResult::hit},
    {"wide on a pair outside the first three loses", WITH_WIDE, BetType::wide, pair_selection(3, 9), 100, 0, BetResult::miss},
    {"dead heat for third: wide pays the fourth pair", WIDE_DEAD_HEAT, BetType::wide, pair_selection(3, 5), 100, 1020, BetResult::hit},
    {"dead heat for third: wide pays the fifth pair", WIDE_DEAD_HEAT, BetType::wide, pair_selection(3, 9), 100, 950, BetResult::hit},
    {"refunded horse in a wide pair returns the stake",
     with(WITH_WIDE, [](HrSpec& s) { s.refunded_horses = {9}; }), BetType::wide, pair_selection(3, 9), 100, 100, BetResult::refund, RefundCause::horse, 9},
    {"wide without an entry was not sold", FULL, BetType::wide, pair_selection(3, 7), 0, 0, BetResult::not_sold},
    {"a type with no entry and no flag was not sold",
     paying({{"07", 350}}, {{"07", 150}}), BetType::bracket_quinella, pair_selection(3, 5), 0, 0, BetResult::not_sold},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, SettleRules, ::testing::ValuesIn(SETTLE_ROWS),
                         testing::RowName());

TEST(Settle, SettlesEveryBetOfTheRace) {
  HrRecord record;
  HrFault fault;
  ASSERT_EQ(parse_hr_record(testing::hr_record(FULL), record, fault),
            HrParse::record);
  // Value-initialised, so the count starts at 0 and has to be set by hand once the three slots are
  // filled.
  RaceBets bets{};
  bets.bets[0] = {BetType::win, horse_selection(7), 0, 0, BetResult::miss, 1};
  bets.bets[1] = {BetType::place, horse_selection(5), 0, 0, BetResult::miss, 2};
  // The pair 3-5 is not the paying 3-7, and the bet starts out as a hit, so the miss expected at
  // the end shows that settling overwrote the old result.
  bets.bets[2] = {
      BetType::quinella, pair_selection(3, 5), 0, 0, BetResult::hit, 1};
  bets.count = 3;
  settle(record, bets);
  EXPECT_EQ(bets.bets[0].paid, 350);
  EXPECT_EQ(bets.bets[1].paid, 300);
  // At 1,000 yen a bet every amount is ten times as much.
  settle(record, bets, 1000);
  // The bets were already settled once at the default stake, so these values also show that
  // settling again replaces the earlier amounts: 350 per 100 yen at 1,000 yen is 3500, where
  // adding to the first return would give 3850.
  EXPECT_EQ(bets.bets[0].stake, 1000);
  EXPECT_EQ(bets.bets[0].paid, 3500);
  EXPECT_EQ(bets.bets[2].paid, 0);
  EXPECT_EQ(static_cast<int>(bets.bets[2].result),
            static_cast<int>(BetResult::miss));
}

}  // namespace
}  // namespace zoltea
