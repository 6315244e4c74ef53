// The payout rule against payouts worked by hand at its edges: the rounding
// down to 10 yen, the 100-yen minimum, JRAプラス10 and its exception, the
// place pool's split, a dead heat, and the rows' change of date.
#include "model/payout_rule.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "support/test_names.h"

namespace zoltea {
namespace {

// Checks payouts computed for a pool on a date against values worked by hand, and checks which
// rule a date selects. Each row of the table carries its inputs and its expected payouts; the
// parameterised test looks up the rule by the row's date, lets it fill a vector and compares the
// whole vector. A separate test asks for rules on both sides of each change of date. Rows that
// differ in the date alone, such as the two quinella rows, show that the date changes the payout.
struct PayoutRow {
  const char* name;
  // The year, month and day as one decimal number, 20140607 for 7 June 2014, so that later dates
  // compare as larger integers.
  int date;
  Pool pool;
  // The whole pool before the deduction: 1000 units are 100,000 yen staked, of which a win pool at
  // 80 % pays out 80,000.
  long long pool_stake;  // units of 100 yen
  // One entry for each winning horse or combination, in units of 100 yen. In the place and wide
  // pools the number of entries also divides the profit: {200, 300} out of 1000 leaves 80,000 -
  // 50,000 = 30,000 yen, or 15,000 for each of the two.
  std::vector<long long> winning_stakes;
  // In the order of winning_stakes and of the same length, since the test compares the two vectors
  // entry by entry.
  std::vector<long long> payouts;  // yen per 100 yen
};

// GoogleTest prints a failing parameter through this operator; without it the row would show as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const PayoutRow& row) {
  return out << row.name;
}

class PayoutTable : public ::testing::TestWithParam<PayoutRow> {};

TEST_P(PayoutTable, PaysAsWorkedByHand) {
  const PayoutRow& row = GetParam();
  // The vector must have its full size before the call, one slot for each winning stake. No payout
  // is -1, so a slot that is left unwritten fails the comparison.
  std::vector<long long> payouts(row.winning_stakes.size(), -1);
  // The rule comes from the date and the rate from the pool within that rule: stakes of 310 in a
  // quinella pool of 1000 give 75,000 / 310 = 241.9, paid as 240, on 20140606, and 77,500 / 310 =
  // 250 a day later.
  pool_payouts(payout_rule_on(row.date), row.pool, row.pool_stake,
               row.winning_stakes, payouts);
  EXPECT_EQ(payouts, row.payouts);
}

// 80 % of 1,000 units is 80,000 yen.
INSTANTIATE_TEST_SUITE_P(
    Pools, PayoutTable,
    ::testing::Values(
        PayoutRow{"win cut down to 10 yen",
                  20110501,
                  Pool::win,
                  1000,
                  {300},
                  {260}},  // 266.67
        PayoutRow{"win exact", 20110501, Pool::win, 1000, {400}, {200}},
        PayoutRow{"win just under the next 10 yen",
                  20110501,
                  Pool::win,
                  1000,
                  {381},
                  {200}},  // 209.97
        PayoutRow{"win at the minimum before plus ten",
                  20080104,
                  Pool::win,
                  1300,
                  {1000},
                  {100}},  // 104
        PayoutRow{"win plus ten from its first day",
                  20080105,
                  Pool::win,
                  1300,
                  {1000},
                  {110}},
        PayoutRow{"win plus ten would exceed the pool",
                  20080105,
                  Pool::win,
                  1050,
                  {1000},
                  {100}},  // 84, and 110 x 1000 > 1050 x 100
        PayoutRow{"win plus ten exactly at the pool",
                  20140607,
                  Pool::win,
                  1100,
                  {1000},
                  {110}},  // 88; 110 x 1000 = 1100 x 100
        PayoutRow{"win at 110 is not raised",
                  20110501,
                  Pool::win,
                  1400,
                  {1000},
                  {110}},  // 112
        PayoutRow{"place pool split in three",
                  20110501,
                  Pool::place,
                  1000,
                  {200, 300, 100},
                  {130, 120, 160}},  // 133.3, 122.2, 166.7
        PayoutRow{"place two paid",
                  20110501,
                  Pool::place,
                  1000,
                  {200, 300},
                  {170, 150}},  // 100 + 15000 / 200, 100 + 15000 / 300
        PayoutRow{"place dead heat for third, four paid",
                  20110501,
                  Pool::place,
                  1000,
                  {100, 100, 100, 100},
                  {200, 200, 200, 200}},
        PayoutRow{"place stakes above the pool paid back, raised",
                  20110501,
                  Pool::place,
                  1000,
                  {500, 300, 100},
                  {110, 110, 110}},
        PayoutRow{"place stakes above the pool, raise would exceed it",
                  20110501,
                  Pool::place,
                  1000,
                  {600, 300, 100},
                  {100, 100, 100}},
        PayoutRow{"place one horse raised, the others not",
                  20110501,
                  Pool::place,
                  1000,
                  {700, 10, 10},
                  {110, 360, 360}},  // 103.8
        PayoutRow{"quinella at 75 % on the last day before the change",
                  20140606,
                  Pool::quinella,
                  1000,
                  {310},
                  {240}},  // 241.9
        PayoutRow{"quinella at 77.5 % from the change",
                  20140607,
                  Pool::quinella,
                  1000,
                  {310},
                  {250}},  // 250.0
        PayoutRow{"wide at 77.5 % from the change",
                  20140607,
                  Pool::wide,
                  1000,
                  {100, 200, 100},
                  {220, 160, 220}}),  // 225, 162.5
    testing::RowName());

// A rule holds from its from_date until the day before the next one's, so each change is probed on
// its last old day and its first new day.
TEST(PayoutRule, EachDatePaidByTheRowOfItsPeriod) {
  EXPECT_EQ(payout_rule_on(19990101).plus_ten, 0);
  // The earliest row starts at 0, below any real date, so a lookup before the first change still
  // finds a row.
  EXPECT_EQ(payout_rule_on(20080104).from_date, 0);
  EXPECT_EQ(payout_rule_on(20080105).from_date, 20080105);
  EXPECT_EQ(payout_rule_on(20140606).from_date, 20080105);
  EXPECT_EQ(payout_rule_on(20140607).from_date, 20140607);
  // The latest row has no end: a date far ahead still gets the rule of 20140607.
  EXPECT_EQ(payout_rule_on(20991231).from_date, 20140607);
  // The rates are indexed by the enumerator's value, so the order of Pool and of the array must
  // agree. Per mille keeps 77.5 % a whole number, 775.
  EXPECT_EQ(payout_rule_on(20140606)
                .return_per_mille[static_cast<int>(Pool::quinella)],
            750);
  EXPECT_EQ(payout_rule_on(20140607)
                .return_per_mille[static_cast<int>(Pool::quinella)],
            775);
}

}  // namespace
}  // namespace zoltea
