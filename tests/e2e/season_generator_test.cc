// The season generator's options, on the files it writes, read here from
// the JV-Data layouts: smaller seasons; under the options whose truth is
// known, the same races as without, ワイド payouts on the first three, a
// truth that the likely bets' payouts bear out, an edge where the named grid
// finds it, favourites that win more often than their shares say, and the
// drawn truths' coefficients and insider share fitted back from the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/conditional_logit.h"
#include "model/market_chances.h"
#include "stats/calibration.h"
#include "support/command_runner.h"
#include "support/season_files.h"
#include "text/racecourses.h"

namespace zoltea {
namespace {

using testing::csv_rows;
using testing::files_in;
using testing::read_file;
using testing::run_program;
using testing::TemporaryFolder;

const std::string USAGE =
    "usage: make_season FOLDER SEASONS [FIRST-YEAR] [--days N] "
    "[--snapshots N] [--seed N] [--fair] [--edge] [--favourites] [--flat] "
    "[--informed-place W] [--logit-truth BETA,ALPHA] [--insider Z] "
    "[--uninformed-late]\n";

// The options whose truth is known, each as its words.
const std::vector<std::string> KNOWN_TRUTHS[] = {
    {"--fair"},
    {"--edge"},
    {"--favourites"},
    {"--informed-place", "0.3"},
    {"--logit-truth", "1.2,0.8"},
    {"--insider", "0.05"},
    {"--uninformed-late", "--fair", "--snapshots", "2"}};

// The records of every file of a folder of the season, CR LF dropped.
std::vector<std::string> records_in(const std::string& folder) {
  std::vector<std::string> records;
  for (const std::string& file : files_in(folder)) {
    std::istringstream lines(read_file(file));
    std::string line;
    while (std::getline(lines, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      records.push_back(line);
    }
  }
  return records;
}

// The bytes at 1-based `position` of a record, as JV-Data numbers them.
std::string at(const std::string& record, std::size_t position,
               std::size_t width) {
  return record.substr(position - 1, width);
}

// A race as its O1 and HR records give it.
struct Race {
  std::string key;  // yyyy-mm-dd,course code,race number: the truth's
  int runners = 0;  // entered
  std::map<std::string, int> win_tenths;    // by horse "07"; 0 scratched
  std::map<std::string, int> place_tenths;  // the lower place odds, alike
  std::set<int> refunded_horses, refunded_brackets;
  bool place_not_held = false;
  // Paying selection to yen, by the truth's bet type.
  std::map<std::string, std::map<std::string, long long>> paid;
  std::vector<std::string> place_order;  // the place entries, as written
  std::string wide_block;                // bytes 294-405
};

std::string race_key(const std::string& year, const std::string& month_day,
                     const std::string& course, const std::string& race) {
  return year + "-" + month_day.substr(0, 2) + "-" + month_day.substr(2, 2) +
         "," + course + "," + std::to_string(std::stoi(race));
}

// O1 (0-based bytes, as o1_record.h has them) and HR (1-based positions,
// as hr_record.h has them) of a season's folder, by race key.
std::map<std::string, Race> season_races(const std::string& season) {
  std::map<std::string, Race> races;
  for (const std::string& o1 : records_in(season + "/o1")) {
    const std::string key = race_key(o1.substr(11, 4), o1.substr(15, 4),
                                     o1.substr(19, 2), o1.substr(25, 2));
    Race& race = races[key];
    race.key = key;
    race.runners = std::stoi(o1.substr(35, 2));
    for (int entry = 0; entry < 28; ++entry) {
      const std::string field = o1.substr(43 + 8 * entry, 8);
      if (field.substr(0, 2) == "  ") continue;
      const std::string odds = field.substr(2, 4);
      race.win_tenths[field.substr(0, 2)] =
          odds == "----" ? 0 : std::stoi(odds);
      const std::string place = o1.substr(267 + 12 * entry + 2, 4);
      race.place_tenths[field.substr(0, 2)] =
          place == "----" ? 0 : std::stoi(place);
    }
  }
  struct Block {
    const char* type;
    std::size_t position, count, size, selection;
  };
  const Block blocks[] = {{"win", 103, 3, 13, 2},
                          {"place", 142, 5, 13, 2},
                          {"bracket_quinella", 207, 3, 13, 2},
                          {"quinella", 246, 3, 16, 4},
                          {"wide", 294, 7, 16, 4}};
  for (const std::string& hr : records_in(season + "/hr")) {
    const std::string key =
        race_key(at(hr, 12, 4), at(hr, 16, 4), at(hr, 20, 2), at(hr, 26, 2));
    Race& race = races.at(key);
    race.place_not_held = at(hr, 33, 1) == "1";
    for (int horse = 1; horse <= 28; ++horse)
      if (at(hr, 58 + static_cast<std::size_t>(horse), 1) == "1")
        race.refunded_horses.insert(horse);
    for (int bracket = 1; bracket <= 8; ++bracket)
      if (at(hr, 86 + static_cast<std::size_t>(bracket), 1) == "1")
        race.refunded_brackets.insert(bracket);
    for (const Block& block : blocks) {
      for (std::size_t entry = 0; entry < block.count; ++entry) {
        const std::string field =
            at(hr, block.position + entry * block.size, block.size);
        if (field.find_first_not_of(' ') == std::string::npos) continue;
        std::string selection = field.substr(0, block.selection);
        if (block.selection == 4)  // a horse pair as the truth writes it
          selection = selection.substr(0, 2) + "-" + selection.substr(2, 2);
        if (std::string(block.type) == "bracket_quinella")
          selection = selection.substr(0, 1) + "-" + selection.substr(1, 1);
        race.paid[block.type][selection] =
            std::stoll(field.substr(block.selection, 9));
        if (std::string(block.type) == "place")
          race.place_order.push_back(selection);
      }
    }
    race.wide_block = at(hr, 294, 112);
  }
  return races;
}

struct TruthRow {
  std::string key, bet_type, selection;
  double expected;
};

std::vector<TruthRow> truth_rows(const std::string& season) {
  std::vector<TruthRow> rows;
  for (const std::string& file : files_in(season + "/truth")) {
    const std::string text = read_file(file);
    EXPECT_TRUE(text.starts_with(
        "date,course_code,race_no,bet_type,selection,expected_payout\r\n"))
        << file;
    for (const auto& cells : csv_rows(text)) {
      rows.push_back({cells[0] + "," + cells[1] + "," + cells[2], cells[3],
                      cells[4], std::stod(cells[5])});
    }
  }
  return rows;
}

std::string make_season(const TemporaryFolder& folder, const std::string& name,
                        std::vector<std::string> options) {
  const std::string season = folder.file(name);
  options.insert(options.begin(), {season, "1", "2015"});
  const auto made = run_program(MAKE_SEASON_BINARY, options);
  EXPECT_EQ(made.status, 0) << made.errors;
  return season;
}

// A text as the generator's streams carry it, without the CR that Windows
// puts before each LF of a text stream.
std::string lines_of(std::string text) {
  std::erase(text, '\r');
  return text;
}

TEST(SeasonGenerator, DaysMakeASmallerSeasonAndWrongWordsAreRefused) {
  TemporaryFolder folder;
  const auto made = run_program(
      MAKE_SEASON_BINARY, {folder.file("season"), "2", "2020", "--days", "5"});
  ASSERT_EQ(made.status, 0) << made.errors;
  EXPECT_EQ(lines_of(made.output), "360 races on 10 race days\n");
  const std::vector<std::string> o1 = files_in(folder.file("season/o1"));
  ASSERT_EQ(o1.size(), 10u);
  EXPECT_TRUE(o1.front().ends_with("20200101.txt")) << o1.front();
  EXPECT_TRUE(o1.back().ends_with("20210115.txt")) << o1.back();
  EXPECT_EQ(records_in(folder.file("season/hr")).size(), 360u);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "season" / "truth"));
  const std::vector<std::vector<std::string>> refused = {
      {"--days", "0"},
      {"--days", "97"},
      {"--days", "x"},
      {"--days"},
      {"--snapshots", "-1"},
      {"--seed", "-1"},
      {"--seed", "1x"},
      {"--seed", "18446744073709551616"},
      {"--seed"},
      {"--truth"},
      {"--informed-place", "1.5"},
      {"--informed-place", "-0.1"},
      {"--informed-place", "x"},
      {"--informed-place"},
      {"--insider", "1"},
      {"--insider", "0.1x"},
      {"--insider", "nan"},
      {"--logit-truth", "1"},
      {"--logit-truth", "1,x"},
      {"--logit-truth", ",1"},
      {"--logit-truth", "1,inf"},
      {"--insider", "0.1", "--informed-place", "0.3"},
      {"--fair", "--logit-truth", "1,0"},
      // Uninformed late money: of the fair market, with snapshots.
      {"--uninformed-late", "--snapshots", "2"},
      {"--uninformed-late", "--fair"},
      {"--uninformed-late", "--fair", "--edge", "--snapshots", "2"},
      {}};
  for (std::vector<std::string> words : refused) {
    words.insert(words.begin(), {folder.file("other"), "1"});
    if (words.size() == 2) words.pop_back();  // no SEASONS
    const auto result = run_program(MAKE_SEASON_BINARY, words);
    EXPECT_EQ(result.status, 2) << words.back();
    EXPECT_EQ(lines_of(result.errors), USAGE) << words.back();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "other"));
  }
}

// The records of a season's O1 and HR files and its truth, in one text.
std::string season_bytes(const std::string& season) {
  std::string bytes;
  for (const char* part : {"/o1", "/hr", "/truth"})
    for (const std::string& record : records_in(season + part))
      bytes += record + "\n";
  return bytes;
}

TEST(SeasonGenerator, ASeedDrawsOtherRacesAndTheSameSeedTheSame) {
  TemporaryFolder folder;
  const auto season = [&](const std::string& name,
                          std::vector<std::string> options) {
    options.insert(options.end(), {"--days", "2", "--fair"});
    return season_bytes(make_season(folder, name, options));
  };
  const std::string fixed = season("fixed", {});
  const std::string seven = season("seven", {"--seed", "7"});
  EXPECT_EQ(season("seven-again", {"--seed", "7"}), seven);
  EXPECT_NE(seven, fixed);
  EXPECT_NE(season("eight", {"--seed", "8"}), seven);
  EXPECT_NE(season("largest", {"--seed", "18446744073709551615"}), fixed);
}

TEST(SeasonGenerator, KnownTruthKeepsTheRacesOfThePlainRun) {
  TemporaryFolder folder;
  const auto plain =
      season_races(make_season(folder, "plain", {"--days", "6"}));
  for (const std::vector<std::string>& words : KNOWN_TRUTHS) {
    const std::string option = words.front();
    std::vector<std::string> options = {"--days", "6"};
    options.insert(options.end(), words.begin(), words.end());
    const auto known =
        season_races(make_season(folder, option.substr(2), options));
    ASSERT_EQ(known.size(), plain.size()) << option;
    for (const auto& [key, race] : plain) {
      const Race& other = known.at(key);
      EXPECT_EQ(other.runners, race.runners) << option << " " << key;
      EXPECT_EQ(other.refunded_horses, race.refunded_horses) << key;
      EXPECT_EQ(other.refunded_brackets, race.refunded_brackets) << key;
      for (const auto& [horse, tenths] : race.win_tenths)
        EXPECT_EQ(other.win_tenths.at(horse) == 0, tenths == 0) << key;
      // The informed place pool's and the insider's finishes are drawn on
      // the strengths, as the plain one is: the same finish. (The fair one
      // follows the published odds' shares.)
      if (option == "--informed-place" || option == "--insider") {
        EXPECT_EQ(other.place_order, race.place_order) << key;
        EXPECT_EQ(other.paid.at("win").size(), race.paid.at("win").size());
      }
    }
  }
}

TEST(SeasonGenerator, WidePaysThePairsOfTheFirstThree) {
  TemporaryFolder folder;
  const auto fair =
      season_races(make_season(folder, "fair", {"--days", "8", "--fair"}));
  const auto plain =
      season_races(make_season(folder, "plain", {"--days", "8"}));
  int checked = 0;
  for (const auto& [key, race] : fair) {
    // Without options the block stays blank, as it was.
    EXPECT_EQ(plain.at(key).wide_block, std::string(112, ' ')) << key;
    const int starters =
        race.runners - static_cast<int>(race.refunded_horses.size());
    if (starters < 8 || race.place_not_held) continue;
    ++checked;
    // Seven entries of 16 bytes, three used: the pairs of the three place
    // horses in number order, each with a payout of nine digits and a
    // popularity of three.
    std::vector<std::string> top = race.place_order;
    std::sort(top.begin(), top.end());
    const std::string block = race.wide_block;
    const std::string pairs[] = {top[0] + top[1], top[0] + top[2],
                                 top[1] + top[2]};
    for (int entry = 0; entry < 3; ++entry) {
      const std::string field = block.substr(16 * entry, 16);
      EXPECT_EQ(field.substr(0, 4), pairs[entry]) << key;
      EXPECT_EQ(field.find_first_not_of("0123456789"), std::string::npos)
          << key;
      EXPECT_GE(std::stoll(field.substr(4, 9)), 100) << key;
    }
    EXPECT_EQ(block.substr(48), std::string(64, ' ')) << key;
  }
  EXPECT_GT(checked, 200);
}

// What a bet paid in its race: its entry, or its stake back when refunded.
long long paid_for(const Race& race, const TruthRow& row) {
  const auto numbers = [&](std::vector<int> out) {
    std::string text = row.selection;
    std::replace(text.begin(), text.end(), '-', ' ');
    std::istringstream in(text);
    for (int value; in >> value;) out.push_back(value);
    return out;
  };
  const std::vector<int> chosen = numbers({});
  const bool by_bracket = row.bet_type == "bracket_quinella";
  for (int number : chosen) {
    if (by_bracket ? race.refunded_brackets.contains(number)
                   : race.refunded_horses.contains(number))
      return 100;
  }
  if (row.bet_type == "place" && race.place_not_held) return 100;
  const auto type = race.paid.find(row.bet_type);
  if (type == race.paid.end()) return 0;
  const auto entry = type->second.find(row.selection);
  return entry == type->second.end() ? 0 : entry->second;
}

// The bets on the market's three shortest-priced horses, and their pairs:
// their payouts are bounded, so that their sum settles near its mean.
bool likely(const Race& race, const TruthRow& row) {
  std::vector<std::pair<int, std::string>> priced;
  for (const auto& [horse, tenths] : race.win_tenths)
    if (tenths > 0) priced.push_back({tenths, horse});
  std::sort(priced.begin(), priced.end());
  std::set<std::string> top;
  for (std::size_t at = 0; at < 3 && at < priced.size(); ++at)
    top.insert(priced[at].second);
  if (row.bet_type == "win" || row.bet_type == "place")
    return top.contains(row.selection);
  if (row.bet_type == "bracket_quinella") return false;
  return top.contains(row.selection.substr(0, 2)) &&
         top.contains(row.selection.substr(3, 2));
}

class KnownTruth : public ::testing::TestWithParam<std::vector<std::string>> {};

// Per bet type, and apart for fields of fewer than eight starters (whose
// place bets pay two places), the likely bets' payouts less their expected
// payouts, race by race: their sum over the season is about normal, and its
// Z, taken with the races' own spread, stays within 4 when the truth is
// right.
TEST_P(KnownTruth, TheLikelyBetsPaidWhatTheTruthExpects) {
  TemporaryFolder folder;
  std::vector<std::string> options = {"--days", "64"};
  options.insert(options.end(), GetParam().begin(), GetParam().end());
  const std::string season = make_season(folder, "season", options);
  const auto races = season_races(season);
  // Bet type and field, race: paid less expected.
  std::map<std::string, std::map<std::string, double>> off;
  std::size_t rows = 0;
  for (const TruthRow& row : truth_rows(season)) {
    ++rows;
    const Race& race = races.at(row.key);
    // A place bet of a field of four is sold only when its pool is not
    // held; the others there were not bought at all.
    const auto starters =
        race.runners - static_cast<int>(race.refunded_horses.size());
    if (row.bet_type == "place" && starters < 5 && !race.place_not_held)
      continue;
    if (!likely(race, row)) continue;
    off[row.bet_type + (starters < 8 ? " small" : " large")][row.key] +=
        static_cast<double>(paid_for(race, row)) - row.expected;
  }
  EXPECT_GT(rows, 400000u);
  for (const char* type : {"win", "place", "quinella", "wide"}) {
    for (const char* field : {" small", " large"}) {
      const std::string group = std::string(type) + field;
      double sum = 0.0, squares = 0.0;
      for (const auto& [key, value] : off[group]) {
        sum += value;
        squares += value * value;
      }
      ASSERT_GT(off[group].size(), 150u) << group;
      EXPECT_LT(std::fabs(sum / std::sqrt(squares)), 4.0) << group;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Options, KnownTruth,
                         ::testing::ValuesIn(KNOWN_TRUTHS));

// The truth of the win bets of a backtest's CSV, over their stake.
double truth_rate(const std::string& bets_csv,
                  const std::map<std::string, double>& win_truth) {
  double stake = 0.0, expected = 0.0;
  for (const auto& bet : csv_rows(read_file(bets_csv))) {
    if (bet[5] != "win" || bet[7] == "0") continue;
    int code = 1;
    while (RACECOURSES_BY_CODE[code - 1].utf8 != bet[1]) ++code;
    const std::string key = bet[0] + "," + (code < 10 ? "0" : "") +
                            std::to_string(code) + "," + bet[4];
    stake += std::stod(bet[7]);
    expected += win_truth.at(key + "," + bet[6]) * std::stod(bet[7]) / 100.0;
  }
  return expected / stake;
}

TEST(SeasonTruth, TheEdgeIsWhereTheNamedGridFindsIt) {
  TemporaryFolder folder;
  const std::string season = make_season(folder, "season", {"--edge"});
  std::map<std::string, double> win_truth;
  for (const TruthRow& row : truth_rows(season))
    if (row.bet_type == "win")
      win_truth[row.key + "," + row.selection] = row.expected;
  std::vector<std::string> import = files_in(season + "/o1");
  import.push_back(folder.file("odds.txt"));
  ASSERT_EQ(run_program(KESTRAMO_IMPORT_BINARY, import).status, 0);
  const std::vector<std::string> hr = files_in(season + "/hr");
  std::map<std::string, double> rate;
  for (const char* line : {"25", "50"}) {
    const std::string report = folder.file(std::string("report") + line);
    ASSERT_EQ(run_program(KESTRAMO_BINARY, {"--quiet", "--index-line", line,
                                            folder.file("odds.txt"), report})
                  .status,
              0);
    std::vector<std::string> settle = {
        "--csv", folder.file(std::string("bets") + line), report};
    settle.insert(settle.end(), hr.begin(), hr.end());
    settle.push_back(folder.file(std::string("out") + line));
    ASSERT_EQ(run_program(KESTRAMO_BACKTEST_BINARY, settle).status, 0);
    rate[line] = truth_rate(folder.file(std::string("bets") + line), win_truth);
  }
  // The setting 25 of --index-line 20:60:5 against the own setting, 50.
  EXPECT_GE(rate["25"], rate["50"] + 0.05) << rate["25"] << " " << rate["50"];
}

// Z of the win bets on horses of a win share of 30 % or more (the share as
// kestramo has it: each horse's 1 / odds over the field's), against their
// wins.
double top_band_z(const std::string& season) {
  Calibration calibration;
  for (const auto& [key, race] : season_races(season)) {
    double votes = 0.0;
    for (const auto& [horse, tenths] : race.win_tenths)
      if (tenths > 0) votes += 1.0 / tenths;
    for (const auto& [horse, tenths] : race.win_tenths) {
      if (tenths == 0) continue;
      const double share = 1.0 / tenths / votes;
      if (share >= 0.30)
        add_outcome(calibration, share, race.paid.at("win").contains(horse));
    }
  }
  return calibration_z(calibration);
}

TEST(SeasonTruth, FavouritesWinMoreOftenThanTheirSharesSay) {
  TemporaryFolder folder;
  EXPECT_GT(top_band_z(make_season(folder, "favourites", {"--favourites"})),
            3.0);
  EXPECT_LT(std::fabs(top_band_z(make_season(folder, "fair", {"--fair"}))),
            3.0);
}

// Each drawn truth's season goes through the programs as the others do:
// imported, reported and settled.
TEST(SeasonTruth, DrawnTruthsImportAndSettle) {
  for (const auto& words :
       {KNOWN_TRUTHS[3], KNOWN_TRUTHS[4], KNOWN_TRUTHS[5]}) {
    TemporaryFolder folder;
    std::vector<std::string> options = {"--days", "8"};
    options.insert(options.end(), words.begin(), words.end());
    const std::string season = make_season(folder, "season", options);
    std::vector<std::string> import = files_in(season + "/o1");
    import.push_back(folder.file("odds.txt"));
    const auto imported = run_program(KESTRAMO_IMPORT_BINARY, import);
    ASSERT_EQ(imported.status, 0) << words[0] << imported.errors;
    const auto reported = run_program(
        KESTRAMO_BINARY,
        {"--quiet", folder.file("odds.txt"), folder.file("report")});
    ASSERT_EQ(reported.status, 0) << words[0] << reported.errors;
    std::vector<std::string> settle = {"--csv", folder.file("bets"),
                                       folder.file("report")};
    const std::vector<std::string> hr = files_in(season + "/hr");
    settle.insert(settle.end(), hr.begin(), hr.end());
    settle.push_back(folder.file("out"));
    const auto settled = run_program(KESTRAMO_BACKTEST_BINARY, settle);
    EXPECT_EQ(settled.status, 0) << words[0] << settled.errors;
    EXPECT_GT(csv_rows(read_file(folder.file("bets"))).size(), 10u) << words[0];
  }
}

// A race's starters' win odds, by horse number order, and the horses of
// its paid places in finish order (indices into the odds); dead heats and
// races without three places paid left out.
struct Finish {
  std::vector<double> win_odds, place_odds;
  std::vector<int> placed;
};

std::vector<Finish> finishes_of(const std::string& season) {
  std::vector<Finish> finishes;
  for (const auto& [key, race] : season_races(season)) {
    if (race.paid.at("win").size() != 1 || race.place_order.size() != 3)
      continue;
    Finish finish;
    std::map<std::string, int> index;
    for (const auto& [horse, tenths] : race.win_tenths) {
      if (tenths == 0) continue;
      index[horse] = static_cast<int>(finish.win_odds.size());
      finish.win_odds.push_back(tenths / 10.0);
      finish.place_odds.push_back(race.place_tenths.at(horse) / 10.0);
    }
    for (const std::string& horse : race.place_order)
      finish.placed.push_back(index.at(horse));
    finishes.push_back(finish);
  }
  return finishes;
}

// Under --logit-truth, each place is the conditional logit on log p and d
// over the horses left: the fit over the first three places of a season
// holds the generator's coefficients within 3 standard errors.
TEST(SeasonTruth, TheLogitTruthsCoefficientsAreFittedBack) {
  struct Case {
    double beta, alpha;
  };
  for (const Case& coefficients : {Case{1.0, 0.0}, Case{0.8, 1.5}}) {
    TemporaryFolder folder;
    const std::string season =
        make_season(folder, "season",
                    {"--days", "16", "--logit-truth",
                     std::to_string(coefficients.beta) + "," +
                         std::to_string(coefficients.alpha)});
    std::vector<LogitRace> races;
    for (const Finish& finish : finishes_of(season)) {
      const std::size_t n = finish.win_odds.size();
      double win_sum = 0.0, place_sum = 0.0;
      for (std::size_t h = 0; h < n; ++h) {
        win_sum += 1.0 / finish.win_odds[h];
        place_sum += 1.0 / finish.place_odds[h];
      }
      std::vector<double> terms;
      for (std::size_t h = 0; h < n; ++h) {
        const double p = 1.0 / finish.win_odds[h] / win_sum;
        terms.push_back(std::log(p));
        terms.push_back(std::log(1.0 / finish.place_odds[h] / place_sum / p));
      }
      // Each place a race of the horses not yet placed.
      std::vector<bool> placed(n, false);
      for (int winner : finish.placed) {
        LogitRace stage;
        for (std::size_t h = 0; h < n; ++h) {
          if (placed[h]) continue;
          if (static_cast<int>(h) == winner)
            stage.winners.push_back(static_cast<int>(stage.terms.size() / 2));
          stage.terms.push_back(terms[2 * h]);
          stage.terms.push_back(terms[2 * h + 1]);
        }
        placed[static_cast<std::size_t>(winner)] = true;
        races.push_back(stage);
      }
    }
    ASSERT_GT(races.size(), 1200u);
    LogitFit fit;
    ASSERT_TRUE(fit_conditional_logit(races, 2, fit).is_ok());
    EXPECT_LT(std::fabs(fit.coefficients[0] - coefficients.beta),
              3.0 * fit.standard_errors[0])
        << coefficients.beta << " " << fit.coefficients[0] << " ± "
        << fit.standard_errors[0];
    EXPECT_LT(std::fabs(fit.coefficients[1] - coefficients.alpha),
              3.0 * fit.standard_errors[1])
        << coefficients.alpha << " " << fit.coefficients[1] << " ± "
        << fit.standard_errors[1];
  }
}

// Under --insider, Shin's share fitted on the published win odds and their
// winners holds the generator's Z within 3 standard errors.
TEST(SeasonTruth, TheInsiderShareIsFittedBack) {
  for (const char* share : {"0", "0.04", "0.12"}) {
    TemporaryFolder folder;
    const std::string season =
        make_season(folder, "season", {"--days", "64", "--insider", share});
    std::vector<RaceOdds> races;
    for (const Finish& finish : finishes_of(season))
      races.push_back({finish.win_odds, {finish.placed[0]}});
    ASSERT_GT(races.size(), 1800u);
    ParameterFit fit;
    ASSERT_TRUE(fit_shin_share(races, fit).is_ok());
    EXPECT_LT(std::fabs(fit.estimate - std::stod(share)),
              3.0 * fit.standard_error)
        << share << " " << fit.estimate << " ± " << fit.standard_error;
  }
}

}  // namespace
}  // namespace zoltea
