/*
 * Checks screen_race, which ranks the horses by the size of their share gap, picks and marks the
 * first three, and tells whether the race is reported, and may_be_reported, the quick test made
 * before it. Most tests fill in shares and indices by hand through race_with_shares; the last one
 * takes real odds through the whole chain of calls. screen_race changes the table it is given: it
 * makes the gaps absolute, rewrites the marks and may leave the slots in another order. The
 * helpers numbers and marks read the slots as they then stand.
 */
#include "analysis/screening.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "analysis/brackets.h"
#include "analysis/vote_shares.h"
#include "support/odds_builder.h"

namespace zoltea {
namespace {

struct Runner {
  double win_share;
  double place_share;
};

// Horses 1..n in slots 1..n with the shares as compute_vote_shares leaves them.
RaceTable race_with_shares(const std::vector<Runner>& runners, double win_index,
                           double place_index) {
  // Value-initialised, so slots past the runners hold number 0 and zero shares. The gap is stored
  // with its sign here; screen_race is what makes it absolute.
  RaceTable table{};
  table.runner_count = static_cast<std::int16_t>(runners.size());
  for (std::size_t i = 0; i < runners.size(); ++i) {
    HorseSlot& horse = table.slots[i + 1];
    horse.number = static_cast<std::int16_t>(i + 1);
    horse.win_share = runners[i].win_share;
    horse.place_share = runners[i].place_share;
    horse.share_gap = runners[i].win_share - runners[i].place_share;
  }
  table.win_index = win_index;
  table.place_index = place_index;
  table.shares_defined = true;
  return table;
}

// Read in slot order, so the result shows whether screen_race put the slots back in number order
// or left them sorted by gap.
std::vector<int> numbers(const RaceTable& table) {
  std::vector<int> out;
  for (int slot = 1; slot <= table.runner_count; ++slot)
    out.push_back(table.slots[slot].number);
  return out;
}

std::vector<std::string> marks(const RaceTable& table) {
  std::vector<std::string> out;
  for (int slot = 1; slot <= table.runner_count; ++slot)
    out.emplace_back(table.slots[slot].mark);
  return out;
}

// A mark takes two bytes, and no mark is two spaces rather than an empty string, so the width
// stays the same.
const std::string NONE = "  ";
const std::string FIRST = "\x81\x9D";
const std::string SECOND = "\x81\x9B";
const std::string THIRD = "\x81\xA3";

TEST(ScreenRace, FiveRunnerTieExample) {
  // The signed gaps are 2, -4, 4, 1 and -3. By size horses 2 and 3 tie at 4 and the lower slot
  // goes first, then horse 5 with 3. The favourite, horse 1, has only 2, so the race passes.
  RaceTable table = race_with_shares(
      {{30.0, 28.0}, {20.0, 24.0}, {20.0, 16.0}, {18.0, 17.0}, {12.0, 15.0}},
      33.6, 26.0);
  ASSERT_TRUE(screen_race(table));
  EXPECT_EQ(table.picks[0], 2);
  EXPECT_EQ(table.picks[1], 3);
  EXPECT_EQ(table.picks[2], 5);
  EXPECT_EQ(numbers(table), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(marks(table),
            (std::vector<std::string>{NONE, FIRST, SECOND, NONE, THIRD}));
  const double absolute_gaps[] = {2.0, 4.0, 4.0, 1.0, 3.0};
  for (int slot = 1; slot <= 5; ++slot) {
    EXPECT_EQ(table.slots[slot].share_gap, absolute_gaps[slot - 1]) << slot;
  }
}

TEST(ScreenRace, ANotReportedRaceIsLeftInGapOrder) {
  // Horse 1 is the favourite and has the largest gap.
  RaceTable table =
      race_with_shares({{40.0, 30.0}, {35.0, 36.0}, {25.0, 34.0}}, 10.0, 10.0);
  // The gaps are 10, -1 and -9, hence the order 1, 3, 2. A race that is not reported is neither
  // sorted back to number order nor marked.
  EXPECT_FALSE(screen_race(table));
  EXPECT_EQ(numbers(table), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(marks(table), (std::vector<std::string>{NONE, NONE, NONE}));
}

TEST(ScreenRace, IndexThresholdsAreStrict) {
  struct Row {
    const char* name;
    double win_index, place_index;
    bool reported;
  };
  // One index below 50 is enough, whichever it is; the race fails when both are at 50 or more.
  const Row rows[] = {
      {"50.0 and 50.0", 50.0, 50.0, false},
      {"60.0 and 49.9", 60.0, 49.9, true},
      {"49.9 and 500.0", 49.9, 500.0, true},
      {"just below 50", 49.999999999999993, 50.0, true},
  };
  for (const Row& row : rows) {
    // Horse 2 has the largest gap; horse 1 is the favourite.
    RaceTable table =
        race_with_shares({{40.0, 38.0}, {35.0, 20.0}, {25.0, 24.0}},
                         row.win_index, row.place_index);
    table.slots[3].share_gap = 1.0;
    EXPECT_EQ(screen_race(table), row.reported) << row.name;
  }
}

TEST(ScreenRace, AnIndexLineGivenIsStrictToo) {
  struct Row {
    const char* name;
    double index_line, win_index, place_index;
    bool reported;
  };
  const Row rows[] = {
      {"exactly the line", 42.5, 42.5, 42.5, false},
      {"just below", 42.5, 42.499999999999993, 99.0, true},
      {"just above", 42.5, 99.0, 42.500000000000007, false},
      {"0: nothing is below it", 0.0, 0.0, 0.0, false},
      {"above the method's own", 120.0, 119.9, 500.0, true},
  };
  for (const Row& row : rows) {
    RaceTable table =
        race_with_shares({{40.0, 38.0}, {35.0, 20.0}, {25.0, 24.0}},
                         row.win_index, row.place_index);
    table.slots[3].share_gap = 1.0;
    ScreeningLines lines;
    lines.index_line = row.index_line;
    EXPECT_EQ(screen_race(table, lines), row.reported) << row.name;
  }
}

// The run passes over the races that may_be_reported rules out: every one
// of them must be a race that screen_race does not report. Shares drawn
// from a few values, so that ties on the favourite and on the largest gap
// come often; the indices on both sides of the line.
TEST(MayBeReported, RulesOutOnlyRacesThatAreNotReported) {
  // A fixed seed and plain remainders instead of a library distribution give the same races on
  // every platform. The braces below draw the win share before the place share, since an
  // initialiser list is evaluated from left to right.
  std::mt19937 random(20261220);
  const double shares[] = {5.0, 10.0, 12.5, 20.0, 25.0};
  int ruled_out = 0, reported = 0;
  for (int race = 0; race < 20000; ++race) {
    std::vector<Runner> runners(2 + random() % 17);
    for (Runner& runner : runners) {
      runner = {shares[random() % 5], shares[random() % 5]};
    }
    // About a third of the races get 50 and 60, with neither index below the line, and so cannot
    // be reported.
    const double win_index = random() % 2 == 0 ? 49.0 : 50.0;
    const double place_index = random() % 3 == 0 ? 10.0 : 60.0;
    RaceTable table = race_with_shares(runners, win_index, place_index);
    // Half of the races have two slots with the same horse number, so the two functions must also
    // agree when the number does not tell horses apart.
    if (random() % 2 == 0) table.slots[1].number = table.slots[2].number;
    // Must come before screen_race, which reorders the slots and overwrites the gaps that this
    // call has to see.
    const bool may = may_be_reported(table);
    const bool is = screen_race(table);
    if (!may) {
      ++ruled_out;
      EXPECT_FALSE(is) << "race " << race;
    }
    reported += is ? 1 : 0;
  }
  // Both ways met often.
  EXPECT_GT(ruled_out, 5000);
  EXPECT_GT(reported, 2000);
}

TEST(ScreenRace, FavouriteTyingForTheLargestGapIsNotReported) {
  // Gaps +6 (the favourite) and -6.
  RaceTable table =
      race_with_shares({{50.0, 44.0}, {30.0, 36.0}, {20.0, 20.0}}, 1.0, 1.0);
  EXPECT_FALSE(screen_race(table));
}

TEST(ScreenRace, FavouriteIsTheLowerSlotOfATieOnWinShare) {
  // Horses 1 and 2 share the largest win share; horse 1 is the favourite, so
  // horse 2 with the largest gap passes.
  RaceTable table =
      race_with_shares({{40.0, 39.0}, {40.0, 30.0}, {20.0, 31.0}}, 1.0, 1.0);
  // As built, horse 3 would have a gap of -11 and come before horse 2 with 10.
  table.slots[3].share_gap = 0.5;
  ASSERT_TRUE(screen_race(table));
  EXPECT_EQ(table.picks[0], 2);
}

TEST(ScreenRace, NoOrOneRunnerIsNeverReported) {
  // Indices of 0 pass the line, so it is the number of runners that keeps these races out.
  RaceTable none = race_with_shares({}, 0.0, 0.0);
  EXPECT_FALSE(screen_race(none));
  RaceTable one = race_with_shares({{100.0, 100.0}}, 0.0, 0.0);
  EXPECT_FALSE(screen_race(one));
}

TEST(ScreenRace, RaceWithoutDefinedSharesIsNotReported) {
  RaceTable table = race_with_shares({{60.0, 0.0}, {40.0, 0.0}}, 0.0, 0.0);
  table.shares_defined = false;
  EXPECT_FALSE(screen_race(table));
}

TEST(ScreenRace, FewerThanThreeRunnersStillMarkSlotsOneToThree) {
  RaceTable table = race_with_shares({{60.0, 70.0}, {40.0, 30.0}}, 1.0, 1.0);
  // As built, the gaps are -10 and 10, a tie with the favourite, which would not be reported.
  table.slots[2].share_gap = 10.5;  // strictly larger than the favourite's
  table.slots[3].number = 0;        // what the reader left for a blank column
  ASSERT_TRUE(screen_race(table));
  EXPECT_EQ(table.picks[0], 2);
  EXPECT_EQ(table.picks[1], 1);
  EXPECT_EQ(table.picks[2], 0);
  // Read directly, because marks() stops at runner_count, which is 2 here. The third mark goes to
  // slot 3 although no horse is in it, and the third pick is then 0.
  EXPECT_EQ(std::string(table.slots[3].mark), THIRD);
}

TEST(ScreenRace, ClearsMarksOfAllEighteenSlots) {
  RaceTable table = race_with_shares({{60.0, 70.0}, {40.0, 30.0}}, 1.0, 1.0);
  for (int slot = 1; slot <= 18; ++slot)
    std::strcpy(table.slots[slot].mark, "\x81\x9D");
  // The gaps tie at 10 and horse 1 is the favourite, so this race is not reported; the old marks
  // have to go all the same. Each slot had one, including those past the two runners.
  screen_race(table);
  for (int slot = 4; slot <= 18; ++slot)
    EXPECT_EQ(std::string(table.slots[slot].mark), NONE) << slot;
}

TEST(ScreenRace, NakayamaTenRunners) {
  RaceTable table{};
  const auto odds = testing::nakayama_odds();
  for (int slot = 1; slot <= 10; ++slot) {
    table.slots[slot].number = static_cast<std::int16_t>(slot);
    table.slots[slot].win_odds = odds[slot - 1].first;
    table.slots[slot].place_odds = odds[slot - 1].second;
  }
  // The order matters: assign_brackets sets runner_count, compute_vote_shares works on that many
  // slots, the indices are computed from the shares, and screen_race needs all of them.
  assign_brackets(table);
  compute_vote_shares(table);
  compute_spread_indices(table);
  ASSERT_TRUE(screen_race(table));
  EXPECT_EQ(table.picks[0], 7);
  EXPECT_EQ(table.picks[1], 3);
  EXPECT_EQ(table.picks[2], 1);
  EXPECT_EQ(numbers(table), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  const int brackets[] = {1, 2, 3, 4, 5, 6, 7, 7, 8, 8};
  for (int slot = 1; slot <= 10; ++slot)
    EXPECT_EQ(table.slots[slot].bracket, brackets[slot - 1]);
}

}  // namespace
}  // namespace zoltea
