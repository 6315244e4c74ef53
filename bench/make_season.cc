// Synthetic seasons of JV-Data: for every race day, one file of O1 records
// (final odds) and one of HR records (payouts), three racecourses a day and
// twelve races each, in JV-Data's own layouts, so that kestramo-import and
// the HR reader take them as they take real files.
//
//   make_season FOLDER SEASONS [FIRST-YEAR] [--snapshots N]
//
// writes FOLDER/o1/yyyymmdd.txt and FOLDER/hr/yyyymmdd.txt for 96 race days
// a season (every weekend), with a fixed seed: the same files every time,
// on every platform (the random numbers come from the generator's bits, not
// from the library's distributions). With --snapshots, each race's final
// odds follow N 中間 records (data kind 1), announced ten minutes apart up
// to ten minutes before the post, whose market drifts toward the final one;
// the races, the final odds and the payouts stay those of the run without.
// Fields of 5 to 18 with the JRA bracket rule; each horse's strength decides
// both the market and the finish, with noise between them; win and place odds
// from the market shares after a take; now and then a scratched horse (refunds,
// and a bracket refund when its bracket is left empty), a dead heat for first,
// a place pool not held.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "analysis/brackets.h"
#include "fixtures/hr_builder.h"
#include "fixtures/o1_builder.h"

namespace {

using zoltea::testing::HrPayout;
using zoltea::testing::HrSpec;
using zoltea::testing::O1Entry;
using zoltea::testing::O1Spec;

constexpr int RACE_DAYS_A_SEASON = 96;
constexpr int RACES_A_DAY = 12;
constexpr double TAKE = 0.20;  // what JRA keeps of the win pool

class Random {
 public:
  explicit Random(std::uint64_t seed) : bits_(seed) {}
  double uniform() {  // [0, 1)
    return static_cast<double>(bits_() >> 11) * (1.0 / 9007199254740992.0);
  }
  int below(int n) { return static_cast<int>(uniform() * n); }
  double normal() {  // Box-Muller
    const double u = 1.0 - uniform(), v = uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
  }

 private:
  std::mt19937_64 bits_;
};

std::string digits(long long value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*lld", width, value);
  return text;
}

// Odds in tenths as the O1 record writes them, 9999 for 999.9 or more.
std::string odds_field(double odds) {
  return digits(std::min(9999L, std::lround(odds * 10)), 4);
}

// Yen per 100 yen, in tens as JRA pays them.
long long payout_of(double odds) {
  return std::max(100LL, static_cast<long long>(odds * 10) * 10);
}

struct Race {
  O1Spec o1;
  HrSpec hr;
  std::vector<double> market;  // the final market, by horse
  int scratched;               // the horse scratched, or -1
};

// Win and place odds from market shares after the take, in `o1`.
void put_odds(O1Spec& o1, const std::vector<double>& market, int scratched,
              std::vector<double>& win_odds, std::vector<double>& place_odds) {
  const int runners = static_cast<int>(market.size());
  double market_sum = 0;
  for (int horse = 0; horse < runners; ++horse)
    if (horse != scratched) market_sum += market[horse];
  win_odds.assign(runners, 0.0);
  place_odds.assign(runners, 0.0);
  o1.horses.clear();
  for (int horse = 0; horse < runners; ++horse) {
    O1Entry entry;
    entry.number = horse + 1;
    if (horse == scratched) {
      entry.win = entry.place_lowest = entry.place_highest = "----";
    } else {
      const double share = market[horse] / market_sum;
      win_odds[horse] = std::max(1.0, (1.0 - TAKE) / share);
      place_odds[horse] = std::max(1.0, 1.0 + (win_odds[horse] - 1.0) / 3.5);
      entry.win = odds_field(win_odds[horse]);
      entry.place_lowest = odds_field(place_odds[horse]);
      entry.place_highest = odds_field(place_odds[horse] * 1.4);
    }
    o1.horses.push_back(entry);
  }
}

// The race's 中間 records, earliest first: snapshot k of `count` announced
// 10 * k minutes before the post, its market the final one with noise that
// shrinks as the post nears.
std::vector<O1Spec> interim_records(Random& random, const Race& race,
                                    int number, int count) {
  const int post = 10 * 60 + 5 + (number - 1) * 35;  // minutes of the day
  std::vector<O1Spec> records;
  for (int k = count; k >= 1; --k) {
    O1Spec o1 = race.o1;
    o1.data_kind = '1';
    const int at = post - 10 * k;
    o1.announced = race.o1.month_day + digits(at / 60, 2) + digits(at % 60, 2);
    std::vector<double> market = race.market;
    for (double& share : market)
      share *= std::exp(0.4 * k / count * random.normal());
    std::vector<double> win_odds, place_odds;
    put_odds(o1, market, race.scratched, win_odds, place_odds);
    records.push_back(o1);
  }
  return records;
}

Race make_race(Random& random, const std::string& date, int course, int kai,
               int day, int number) {
  const int runners = 5 + std::min(13, random.below(10) + random.below(6));
  std::vector<double> strength(runners), market(runners);
  for (int horse = 0; horse < runners; ++horse) {
    strength[horse] = std::exp(0.7 * random.normal());
    market[horse] = strength[horse] * std::exp(0.25 * random.normal());
  }
  const int scratched = random.below(40) == 0 ? random.below(runners) : -1;

  Race race;
  race.market = market;
  race.scratched = scratched;
  O1Spec& o1 = race.o1;
  o1.created = date;
  o1.year = date.substr(0, 4);
  o1.month_day = date.substr(4, 4);
  o1.course_code = digits(course, 2);
  o1.meeting = digits(kai, 2);
  o1.day = digits(day, 2);
  o1.race_number = digits(number, 2);
  o1.entered = digits(runners, 2);
  o1.runners = digits(runners - (scratched >= 0 ? 1 : 0), 2);
  std::vector<double> win_odds, place_odds;
  put_odds(o1, market, scratched, win_odds, place_odds);

  // The finish: horses drawn one by one, each by its strength.
  std::vector<int> order, left;
  for (int horse = 0; horse < runners; ++horse)
    if (horse != scratched) left.push_back(horse);
  while (!left.empty()) {
    double sum = 0;
    for (int horse : left) sum += strength[horse];
    double at = random.uniform() * sum;
    std::size_t pick = 0;
    while (pick + 1 < left.size() && at >= strength[left[pick]]) {
      at -= strength[left[pick]];
      ++pick;
    }
    order.push_back(left[pick]);
    left.erase(left.begin() + static_cast<long>(pick));
  }

  HrSpec& hr = race.hr;
  hr.year = o1.year;
  hr.month_day = o1.month_day;
  hr.course_code = o1.course_code;
  hr.kai = o1.meeting;
  hr.day = o1.day;
  hr.race_number = o1.race_number;
  hr.starters = o1.runners;
  const int starters = static_cast<int>(order.size());
  const auto two = [](int horse) { return digits(horse + 1, 2); };
  const bool dead_heat = starters >= 5 && random.below(100) == 0;
  hr.win.push_back({two(order[0]), payout_of(win_odds[order[0]])});
  if (dead_heat)
    hr.win.push_back({two(order[1]), payout_of(win_odds[order[1]])});
  if (random.below(500) == 0) {
    hr.not_held = "0100";
  } else if (starters >= 5) {
    const int places = starters <= 7 ? 2 : 3;
    for (int at = 0; at < places; ++at)
      hr.place.push_back({two(order[at]), payout_of(place_odds[order[at]])});
  }
  if (scratched >= 0) {
    hr.refunded_horses = {scratched + 1};
    const int bracket = zoltea::bracket_for(runners, scratched + 1);
    bool alone = true;
    for (int horse = 0; horse < runners; ++horse) {
      if (horse != scratched &&
          zoltea::bracket_for(runners, horse + 1) == bracket)
        alone = false;
    }
    if (alone) hr.refunded_brackets = {bracket};
  }
  const int first = std::min(order[0], order[1]),
            second = std::max(order[0], order[1]);
  const double pair_odds = win_odds[first] * win_odds[second] * 0.35 + 1.0;
  hr.quinella = {{two(first) + two(second), payout_of(pair_odds)}};
  if (runners >= 9) {
    const int b1 = zoltea::bracket_for(runners, first + 1);
    const int b2 = zoltea::bracket_for(runners, second + 1);
    hr.bracket_quinella = {
        {std::to_string(std::min(b1, b2)) + std::to_string(std::max(b1, b2)),
         payout_of(pair_odds * 0.7)}};
  }
  return race;
}

}  // namespace

int main(int argc, char** argv) {
  int snapshots = 0;
  if (argc >= 5 && std::string(argv[argc - 2]) == "--snapshots") {
    snapshots = std::atoi(argv[argc - 1]);
    argc -= 2;
  }
  if (argc < 3 || argc > 4 || snapshots < 0) {
    std::fprintf(
        stderr,
        "usage: make_season FOLDER SEASONS [FIRST-YEAR] [--snapshots N]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const int seasons = std::atoi(argv[2]);
  const int first_year = argc == 4 ? std::atoi(argv[3]) : 2015;
  std::filesystem::create_directories(folder / "o1");
  std::filesystem::create_directories(folder / "hr");
  Random random(20261220);
  // Apart, so that the snapshots leave the races as they are without.
  Random drift(20261221);
  long long races = 0;
  for (int season = 0; season < seasons; ++season) {
    const int year = first_year + season;
    for (int race_day = 0; race_day < RACE_DAYS_A_SEASON; ++race_day) {
      // Every Saturday and Sunday of 48 weeks, as month-days of 28.
      const int week = race_day / 2;
      const int month = 1 + week / 4;
      const int day_of_month = 1 + (week % 4) * 7 + race_day % 2;
      const std::string date =
          digits(year, 4) + digits(month, 2) + digits(day_of_month, 2);
      std::ofstream o1(folder / "o1" / (date + ".txt"), std::ios::binary);
      std::ofstream hr(folder / "hr" / (date + ".txt"), std::ios::binary);
      // Three racecourses a day, in turn through the ten.
      for (int slot = 0; slot < 3; ++slot) {
        const int course = 1 + (race_day * 3 + slot) % 10;
        const int kai = 1 + month / 3 % 5;
        const int day = 1 + week % 8;
        for (int number = 1; number <= RACES_A_DAY; ++number, ++races) {
          const Race race = make_race(random, date, course, kai, day, number);
          for (const O1Spec& interim :
               interim_records(drift, race, number, snapshots)) {
            o1 << zoltea::testing::o1_record(interim) << "\r\n";
          }
          o1 << zoltea::testing::o1_record(race.o1) << "\r\n";
          hr << zoltea::testing::hr_record(race.hr) << "\r\n";
        }
      }
    }
  }
  std::printf("%lld races on %d race days\n", races,
              seasons * RACE_DAYS_A_SEASON);
  return 0;
}
