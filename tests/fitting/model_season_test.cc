// The season that kestramo-model studies: each race of an odds file joined
// to its HR record, the finish read from the 単勝, 馬連 and 複勝 payouts,
// and every race the study cannot use counted where it belongs.
#include "fitting/model_season.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/hr_builder.h"
#include "support/memory_stream.h"
#include "support/odds_builder.h"

namespace zoltea {
namespace {

using testing::HrSpec;

// Ten horses whose win odds tell them apart: horse n at n + 1.5. Horse 10
// has no odds when `scratched_ten`.
std::string ten_horse_race(std::string_view header, bool scratched_ten) {
  // The odds are the horse's identity in these tests: horse 3 stands at 4.5 to win and at 1.7 for
  // the low end of its place odds. Odds of 0.0 stand for none.
  std::vector<testing::Horse> horses;
  for (int number = 1; number <= 10; ++number) {
    const bool out = scratched_ten && number == 10;
    horses.push_back(
        {number, out ? 0.0 : number + 1.5, out ? 0.0 : 1.1 + number * 0.2});
  }
  return testing::race_block(header, horses);
}

// `horse` is the place within the race, from 0; adding the race's first column finds it in the
// season's arrays. Undoing n + 1.5 gives the number back, and the 0.5 makes the cast round instead
// of cutting: 4.5 - 1.5 + 0.5 = 3.5, so horse 3.
int number_of_horse(const StudySeason& season, const StudyRace& race,
                    int horse) {
  return static_cast<int>(season.win_odds[race.first_horse + horse] - 1.5 +
                          0.5);
}

// Horse 3 wins, 7 is second as the other horse of the pair, and 9 is third as the place payout
// left over. The cases below each change a fresh copy; what is not set here keeps the builder's
// defaults, which match the race header of 2026/12/20, 11R.
HrSpec whole_finish() {
  HrSpec spec;
  spec.win = {{"03", 450}};
  spec.quinella = {{"0307", 2210}};
  spec.place = {{"03", 160}, {"07", 240}, {"09", 310}};
  return spec;
}

struct Read {
  StudySeason season;
  ModelSeasonCounts counts;
};

// Goes through the real HR parser, so a spec that does not make a valid record fails here. The
// checks are EXPECT because ASSERT cannot be used in a function that returns a value. The index is
// filled before the odds are read, since the reader joins each race to it.
Read read_season(const std::string& odds, const std::vector<HrSpec>& specs) {
  ResultIndex index;
  std::vector<HrRecord> records;
  for (const HrSpec& spec : specs) {
    HrRecord record{};
    HrFault fault{};
    EXPECT_EQ(parse_hr_record(testing::hr_record(spec), record, fault),
              HrParse::record);
    records.push_back(record);
  }
  index.add_file(std::move(records));
  Read read;
  MemorySource source(odds);
  EXPECT_TRUE(
      read_model_season(source, index, read.season, read.counts).is_ok());
  return read;
}

TEST(ModelSeason, TheFinishComesFromTheWinPairAndPlacePayouts) {
  struct Case {
    const char* name;
    // Edits the whole finish before it is made into a record, so each case shows just what sets it
    // apart.
    std::function<void(HrSpec&)> change;
    bool scratched_ten;
    // Winners in the order the season keeps them, and the placed horses as first, second, third.
    // No winners means that the race must be left out of the season altogether.
    std::vector<int> winners, placed;  // horse numbers
    long long no_winner, cancelled, places_not_whole, no_result;
  };
  const Case cases[] = {
      {"a whole finish", [](HrSpec&) {}, false, {3}, {3, 7, 9}, 0, 0, 0, 0},
      {"the runner-up is the pair's other horse, the smaller number",
       [](HrSpec& spec) {
         // The pair lists its horses by number, not by finish. With 3 known as the winner, 1 is
         // second, and 5, the place payout left, is third.
         spec.quinella = {{"0103", 900}};
         spec.place = {{"01", 200}, {"03", 160}, {"05", 400}};
       },
       false,
       {3},
       {3, 1, 5},
       0,
       0,
       0,
       0},
      {"seven starters pay two places",
       [](HrSpec& spec) {
         // The odds still list ten horses; it is the record's count of starters that makes two
         // place payouts a whole finish.
         spec.starters = "07";
         spec.place = {{"03", 160}, {"07", 240}};
       },
       false,
       {3},
       {3, 7},
       0,
       0,
       0,
       0},
      {"a dead heat for first keeps both winners and no places",
       [](HrSpec& spec) {
         // The pair and the three place payouts are still there, but with two winners no order of
         // places is taken from them. The race itself stays, with both winners.
         spec.win = {{"03", 300}, {"07", 500}};
       },
       false,
       {3, 7},
       {},
       0,
       0,
       1,
       0},
      {"a pair without the winner gives no places",
       [](HrSpec& spec) {
         // Neither 7 nor 9 can be named second without the winner in the pair, so only the win is
         // kept.
         spec.quinella = {{"0709", 900}};
       },
       false,
       {3},
       {},
       0,
       0,
       1,
       0},
      {"a dead heat for third gives no places",
       [](HrSpec& spec) {
         // With 3 and 7 settled, both 9 and 1 are left for third, so the places are given up and
         // the winner is kept.
         spec.place = {{"03", 160}, {"07", 240}, {"09", 310}, {"01", 500}};
       },
       false,
       {3},
       {},
       0,
       0,
       1,
       0},
      {"特払 of the win pool leaves no winner",
       [](HrSpec& spec) {
         // The first flag is the win pool's. The payout then names number 00, which is no horse,
         // and the race is dropped and counted under no_winner.
         spec.special = "1000";
         spec.win = {{"00", 70}};
       },
       false,
       {},
       {},
       1,
       0,
       0,
       0},
      {"a winner without odds leaves the race",
       [](HrSpec& spec) {
         // Horse 10 wins by the record but has no odds in the race block, so it cannot be a winner
         // of the study, and the race counts under no_winner.
         spec.win = {{"10", 4000}};
         spec.quinella = {{"0310", 9000}};
         spec.place = {{"10", 900}, {"03", 160}, {"07", 240}};
       },
       true,
       {},
       {},
       1,
       0,
       0,
       0},
      {"a cancelled race",
       [](HrSpec& spec) { spec.data_kind = '9'; },
       false,
       {},
       {},
       0,
       1,
       0,
       0},
      {"a race without its record",
       [](HrSpec& spec) { spec.race_number = "10"; },
       false,
       {},
       {},
       0,
       0,
       0,
       1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    HrSpec spec = whole_finish();
    test.change(spec);
    const Read read = read_season(
        ten_horse_race("第5回中山8日 11R  2026/12/20", test.scratched_ten),
        {spec});
    // A race counts as read whatever becomes of it; the counts after it tell why it, or its
    // places, could not be used.
    EXPECT_EQ(read.counts.read, 1);
    EXPECT_EQ(read.counts.no_winner, test.no_winner);
    EXPECT_EQ(read.counts.cancelled, test.cancelled);
    EXPECT_EQ(read.counts.places_not_whole, test.places_not_whole);
    EXPECT_EQ(read.counts.no_result, test.no_result);
    // A race left out must leave no horses behind either, as later races find theirs by their
    // column in the shared arrays.
    if (test.winners.empty()) {
      EXPECT_TRUE(read.season.races.empty());
      EXPECT_TRUE(read.season.win_odds.empty());
      continue;
    }
    ASSERT_EQ(read.season.races.size(), 1u);
    const StudyRace& race = read.season.races[0];
    EXPECT_EQ(race.horses, test.scratched_ten ? 9 : 10);
    // The season keeps places within the race, not horse numbers, so both lists are turned back
    // into numbers before they are compared.
    std::vector<int> winners, placed;
    for (int at = 0; at < race.winner_count; ++at)
      winners.push_back(number_of_horse(read.season, race, race.winners[at]));
    for (int at = 0; at < race.placed_count; ++at)
      placed.push_back(number_of_horse(read.season, race, race.placed[at]));
    EXPECT_EQ(winners, test.winners);
    EXPECT_EQ(placed, test.placed);
  }
}

// What each horse's bets paid, and its place odds' low end: none where
// 複勝 paid a 特払 rather than as sold.
TEST(ModelSeason, EachHorseKeepsWhatItsBetsPaidAndItsPlaceOdds) {
  for (const bool place_special : {false, true}) {
    SCOPED_TRACE(place_special ? "place 特払" : "paid as sold");
    HrSpec spec = whole_finish();
    // The second flag is the place pool's. The payouts stay in the record, so the amounts paid are
    // expected unchanged and only the place odds become 0.
    if (place_special) spec.special = "0100";
    const Read read = read_season(
        ten_horse_race("第5回中山8日 11R  2026/12/20", false), {spec});
    ASSERT_EQ(read.season.races.size(), 1u);
    const StudyRace& race = read.season.races[0];
    // The season's arrays run in parallel, one entry per horse, and the loop below uses one column
    // for them, so equal sizes are checked first.
    ASSERT_EQ(read.season.win_paid.size(), read.season.win_odds.size());
    ASSERT_EQ(read.season.picked.size(), read.season.win_odds.size());
    for (int horse = 0; horse < race.horses; ++horse) {
      const int number = number_of_horse(read.season, race, horse);
      SCOPED_TRACE(number);
      const std::size_t column = race.first_horse + horse;
      // The payout as the record gives it, 450 for the winner, and 0 for a losing bet.
      EXPECT_EQ(read.season.win_paid[column], number == 3 ? 450 : 0);
      EXPECT_EQ(read.season.place_paid[column], number == 3   ? 160
                                                : number == 7 ? 240
                                                : number == 9 ? 310
                                                              : 0);
      EXPECT_DOUBLE_EQ(read.season.place_low_odds[column],
                       place_special ? 0.0 : 1.1 + number * 0.2);
    }
  }
}

TEST(ModelSeason, RacesGoInDateOrderTheirDaysNumbered) {
  std::string odds;
  std::vector<HrSpec> specs;
  // Three races of two days, the later day first in the file.
  const struct {
    const char* header;
    const char* month_day;
    const char* race;
  } races[] = {{"第5回中山8日 11R  2026/12/27", "1227", "11"},
               {"第5回中山7日 11R  2026/12/20", "1220", "11"},
               {"第5回中山7日 12R  2026/12/20", "1220", "12"}};
  // Builds the odds block and its HR record together, so that each race finds its result.
  for (const auto& race : races) {
    odds += ten_horse_race(race.header, false);
    HrSpec spec = whole_finish();
    spec.month_day = race.month_day;
    // The day of the meeting has to agree with the header, 8日 with "08" and 7日 with "07". Making
    // one side a std::string compares the characters and not the pointers.
    spec.day = race.month_day == std::string("1227") ? "08" : "07";
    spec.race_number = race.race;
    specs.push_back(spec);
  }
  const Read read = read_season(odds, specs);
  ASSERT_EQ(read.season.races.size(), 3u);
  EXPECT_EQ(read.season.days, 2u);
  EXPECT_EQ(read.season.races[0].date, 20261220);
  EXPECT_EQ(read.season.races[1].date, 20261220);
  EXPECT_EQ(read.season.races[2].date, 20261227);
  // Days are numbered from 0 in the order of their dates and without gaps: the two races of the
  // 20th share day 0, and the 27th, a week later, is day 1.
  EXPECT_EQ(read.season.races[0].day_index, 0u);
  EXPECT_EQ(read.season.races[1].day_index, 0u);
  EXPECT_EQ(read.season.races[2].day_index, 1u);
}

}  // namespace
}  // namespace zoltea
