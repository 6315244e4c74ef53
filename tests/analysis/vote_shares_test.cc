/*
 * Checks the step from odds to vote shares and spread indices. race_with_odds fills a table, then
 * calls compute_vote_shares and compute_spread_indices in that order, since the second works on
 * the shares the first stores. Votes are inversely proportional to the odds, a share is a horse's
 * percentage of all votes, and an index is the mean squared deviation of the shares from their
 * average. Most results are compared exactly, so a change in the order of the arithmetic can fail
 * a test.
 */
#include "analysis/vote_shares.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/brackets.h"
#include "support/odds_builder.h"

namespace zoltea {
namespace {

RaceTable race_with_odds(const std::vector<std::pair<double, double>>& odds) {
  RaceTable table{};
  // Set by hand because assign_brackets, which would count the runners, is not called here.
  table.runner_count = static_cast<std::int16_t>(odds.size());
  for (std::size_t i = 0; i < odds.size(); ++i) {
    table.slots[i + 1].number = static_cast<std::int16_t>(i + 1);
    table.slots[i + 1].win_odds = odds[i].first;
    table.slots[i + 1].place_odds = odds[i].second;
  }
  compute_vote_shares(table);
  compute_spread_indices(table);
  return table;
}

TEST(VoteShares, ThreeRunnerExample) {
  const RaceTable table = race_with_odds({{2.0, 2.0}, {4.0, 2.0}, {4.0, 4.0}});
  ASSERT_TRUE(table.shares_defined);
  // Votes times odds is 18900 for each horse. The place votes add up to 23625, of which 9450 is
  // 40%.
  const double win_votes[] = {9450.0, 4725.0, 4725.0};
  const double place_votes[] = {9450.0, 9450.0, 4725.0};
  const double win_shares[] = {50.0, 25.0, 25.0};
  const double place_shares[] = {40.0, 40.0, 20.0};
  const double gaps[] = {10.0, -15.0, 5.0};
  for (int slot = 1; slot <= 3; ++slot) {
    const HorseSlot& horse = table.slots[slot];
    EXPECT_EQ(horse.win_votes, win_votes[slot - 1]) << slot;
    EXPECT_EQ(horse.place_votes, place_votes[slot - 1]) << slot;
    EXPECT_EQ(horse.win_share, win_shares[slot - 1]) << slot;
    EXPECT_EQ(horse.place_share, place_shares[slot - 1]) << slot;
    EXPECT_EQ(horse.share_gap, gaps[slot - 1]) << slot;
  }
  // All-double arithmetic, one rounding per stored value.
  EXPECT_EQ(table.win_index, 138.88888888888889);
  EXPECT_EQ(table.place_index, 88.888888888888872);
}

TEST(VoteShares, ZeroOddsGiveNoVotesButTheRunnerCounts) {
  const RaceTable table =
      race_with_odds({{2.0, 2.0}, {0.0, 2.0}, {4.0, 2.0}, {4.0, 2.0}});
  EXPECT_EQ(table.slots[2].win_votes, 0.0);
  EXPECT_EQ(table.slots[1].win_share, 50.0);
  EXPECT_EQ(table.slots[2].win_share, 0.0);
  EXPECT_EQ(table.slots[3].win_share, 25.0);
  // Shares of 50, 0, 25 and 25 average 25, so the index is (625 + 625) / 4. Without the horse at
  // zero odds it would be 138.89, as in the three-runner example.
  EXPECT_EQ(table.win_index, 312.5);
}

TEST(VoteShares, NegativeOddsGiveNoVotes) {
  const RaceTable table = race_with_odds({{-2.0, 2.0}, {2.0, 2.0}});
  EXPECT_EQ(table.slots[1].win_votes, 0.0);
  EXPECT_EQ(table.slots[2].win_share, 100.0);
}

TEST(VoteShares, EqualRunnersHaveIndexExactlyZero) {
  const RaceTable table =
      race_with_odds({{3.0, 1.5}, {3.0, 1.5}, {3.0, 1.5}, {3.0, 1.5}});
  for (int slot = 1; slot <= 4; ++slot)
    EXPECT_EQ(table.slots[slot].win_share, 25.0);
  EXPECT_EQ(table.win_index, 0.0);
  EXPECT_EQ(table.place_index, 0.0);
}

TEST(VoteShares, SingleRunner) {
  const RaceTable table = race_with_odds({{1.8, 1.1}});
  EXPECT_EQ(table.slots[1].win_share, 100.0);
  EXPECT_EQ(table.slots[1].place_share, 100.0);
  EXPECT_EQ(table.slots[1].share_gap, 0.0);
  EXPECT_EQ(table.win_index, 0.0);
  EXPECT_EQ(table.place_index, 0.0);
}

TEST(VoteShares, NakayamaTenRunners) {
  const RaceTable table = race_with_odds(testing::nakayama_odds());
  EXPECT_NEAR(table.win_index, 78.727, 0.001);
  EXPECT_NEAR(table.place_index, 33.523, 0.001);
}

TEST(VoteShares, RaceWithoutDefinedSharesComputesNothing) {
  struct Row {
    const char* name;
    std::vector<std::pair<double, double>> odds;
  };
  const Row rows[] = {
      {"no runner", {}},
      {"no win odds", {{0.0, 2.0}, {0.0, 3.0}}},
      {"no place odds", {{2.0, 0.0}, {3.0, 0.0}}},
  };
  for (const Row& row : rows) {
    // The indices are computed even after undefined shares and must then stay 0. Votes missing on
    // one side leave both sides without shares: in the last row the win odds are good, yet
    // win_share is 0.
    RaceTable table = race_with_odds(row.odds);
    EXPECT_FALSE(table.shares_defined) << row.name;
    EXPECT_EQ(table.win_index, 0.0) << row.name;
    EXPECT_EQ(table.place_index, 0.0) << row.name;
    for (int slot = 1; slot <= table.runner_count; ++slot) {
      EXPECT_EQ(table.slots[slot].win_share, 0.0) << row.name;
      EXPECT_EQ(table.slots[slot].share_gap, 0.0) << row.name;
    }
  }
}

TEST(VoteShares, SlotsAboveTheRunnersAreLeftAlone) {
  RaceTable table{};
  table.runner_count = 1;
  table.slots[1].win_odds = 2.0;
  table.slots[1].place_odds = 2.0;
  table.slots[2].number = 5;
  table.slots[2].win_odds = 2.0;
  table.slots[2].win_share = 12.0;
  compute_vote_shares(table);
  // 100 also shows that the odds in slot 2 did not enter the sum; with them it would be 50.
  EXPECT_EQ(table.slots[1].win_share, 100.0);
  EXPECT_EQ(table.slots[2].win_share, 12.0);
  EXPECT_EQ(table.slots[2].win_votes, 0.0);
}

}  // namespace
}  // namespace zoltea
