// kestramo-model on the real binaries and generated seasons: the text and
// the CSV of a study, the same bytes whatever the order of the odds file's
// races, its market methods and months, and every refused command line and
// broken input leaving no output behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/shift_jis.h"
#include "support/command_runner.h"
#include "support/expected_report.h"
#include "support/h1_builder.h"
#include "support/hr_builder.h"
#include "support/season_files.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::read_file;
using testing::run_program;
using testing::TemporaryFolder;

// The program's own conversion: the outputs hold words the tests' table
// does not.
std::string sjis(const std::string& utf8) { return shift_jis_from_utf8(utf8); }

// The error stream after the banner, its lines ended with CR LF.
std::string errors_of(const std::string& utf8) {
  return testing::dos(sjis(testing::banner_utf8() + utf8));
}

constexpr const char* MODEL_CSV_HEADER =
    "row,period,term,source,band,half,horses,expected,seen,z,bet_type,bets,"
    "stake,return,estimate,low,high\r\n";

// Two generated years, their O1 files imported.
class ModelSeason : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TemporaryFolder;
    hr_ = testing::generated_season(*folder_, "2");
    o1_ = testing::files_in(folder_->file("season/o1"));
  }
  static void TearDownTestSuite() { delete folder_; }

  // kestramo-model with `options` on `odds` and the season's HR files,
  // its text `name`.txt and CSV `name`.csv.
  static testing::CommandResult model(std::vector<std::string> options,
                                      const std::string& odds,
                                      const std::string& name) {
    options.insert(options.end(),
                   {"--fit-csv", folder_->file(name + ".csv"), odds});
    options.insert(options.end(), hr_.begin(), hr_.end());
    options.push_back(folder_->file(name + ".txt"));
    return run_program(KESTRAMO_MODEL_BINARY, options);
  }

  static TemporaryFolder* folder_;
  static std::vector<std::string> o1_, hr_;
};

TemporaryFolder* ModelSeason::folder_ = nullptr;
std::vector<std::string> ModelSeason::o1_, ModelSeason::hr_;

long long race_count(const std::string& odds) {
  long long races = 0;
  for (std::size_t at = odds.find(sjis("第")); at != std::string::npos;
       at = odds.find(sjis("第"), at + 1)) {
    if (at == 0 || odds[at - 1] == '\n') ++races;
  }
  return races;
}

// The CSV's term rows, by period and term: estimate, low, high.
std::map<std::string, std::map<std::string, std::vector<std::string>>>
term_rows(const std::string& csv) {
  std::map<std::string, std::map<std::string, std::vector<std::string>>> rows;
  for (const auto& row : testing::csv_rows(csv)) {
    if (row[0] == "term") rows[row[1]][row[2]] = {row[14], row[15], row[16]};
  }
  return rows;
}

std::string padded_count(long long count) {
  std::string text = std::to_string(count);
  return std::string(5 > text.size() ? 5 - text.size() : 0, ' ') + text;
}

TEST_F(ModelSeason, AStudyWritesItsTextAndEveryFigureAsCsv) {
  const std::string odds = folder_->file("odds.txt");
  const auto run = model({}, odds, "study");
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string races = padded_count(race_count(read_file(odds)));
  EXPECT_EQ(run.errors, errors_of("ゾルテア:  " + races +
                                  "レースを読みました。\nゾルテア:  " + races +
                                  "レースでモデルを当てはめました。\n"));

  const std::string csv = read_file(folder_->file("study.csv"));
  ASSERT_TRUE(csv.starts_with(MODEL_CSV_HEADER));
  const auto terms = term_rows(csv);
  const std::set<std::string> fitted = {"log_market", "divergence",
                                        "harville_exponent_2",
                                        "harville_exponent_3"};
  const std::set<std::string> scored = {
      "log_loss_market", "log_loss_model", "brier_market",
      "brier_model",     "r2_market",      "r2_model",
      "delta_r2",        "place_log_loss_harville",
      "place_log_loss_discounted"};
  ASSERT_EQ(terms.size(), 2u);  // the second year, and all
  for (const char* period : {"2016", "all"}) {
    std::set<std::string> named;
    for (const auto& [term, values] : terms.at(period)) {
      named.insert(term);
      // A coefficient's interval holds its estimate; so does delta_r2's.
      if (fitted.count(term) || term == "delta_r2") {
        EXPECT_LE(std::stod(values[1]), std::stod(values[0])) << term;
        EXPECT_GE(std::stod(values[2]), std::stod(values[0])) << term;
      } else {
        EXPECT_EQ(values[1], "") << term;
      }
    }
    std::set<std::string> expected = fitted;
    expected.insert(scored.begin(), scored.end());
    EXPECT_EQ(named, expected) << period;
  }
  // One year predicted: its scores are the pooled ones.
  EXPECT_EQ(terms.at("2016").at("log_loss_model"),
            terms.at("all").at("log_loss_model"));
  // Both halves of seven bands of both sources, for the year and all.
  int calibration = 0;
  for (const auto& row : testing::csv_rows(csv))
    calibration += row[0] == "calibration";
  EXPECT_EQ(calibration, 2 * 2 * 7 * 2);

  // Five bands of value of both bet types, each rate its return over its
  // stake, 100 yen a bet; with --all-horses as many bets at least in all.
  const auto value_rows = [](const std::string& table) {
    std::map<std::string, long long> bets;
    int rows = 0;
    for (const auto& row : testing::csv_rows(table)) {
      if (row[0] != "ev_band") continue;
      ++rows;
      const long long count = std::stoll(row[11]), stake = std::stoll(row[12]),
                      paid = std::stoll(row[13]);
      EXPECT_EQ(stake, 100 * count) << row[4];
      if (stake > 0) {
        EXPECT_NEAR(std::stod(row[14]),
                    static_cast<double>(paid) / static_cast<double>(stake),
                    1e-6);
      }
      bets[row[10]] += count;
    }
    EXPECT_EQ(rows, 10);
    return bets;
  };
  const auto picked = value_rows(csv);
  ASSERT_EQ(model({"--all-horses"}, odds, "every_horse").status, 0);
  const auto every = value_rows(read_file(folder_->file("every_horse.csv")));
  for (const char* type : {"win", "place"}) {
    EXPECT_GT(picked.at(type), 0) << type;
    EXPECT_GT(every.at(type), picked.at(type)) << type;
  }

  // The text says what the CSV says: its coefficient, and its reading.
  const std::string text = read_file(folder_->file("study.txt"));
  EXPECT_TRUE(text.starts_with(errors_of("\n" + std::string(79, '=') +
                                         "\n【乖離と市場のモデル】\n")))
      << text.substr(0, 400);
  char divergence[32];
  std::snprintf(divergence, sizeof divergence, "%+.4f",
                std::stod(terms.at("all").at("divergence")[0]));
  EXPECT_NE(text.find(divergence), std::string::npos) << divergence;
  const bool adds = std::stod(terms.at("all").at("divergence")[1]) > 0 &&
                    std::stod(terms.at("all").at("delta_r2")[1]) > 0;
  EXPECT_NE(text.find(sjis(adds ? "市場の確率に情報を加えています"
                                : "市場の確率に情報を加えているとは言えません")),
            std::string::npos);
}

// The odds file's days backwards: the study takes its races in date order,
// so every byte of both outputs is the same.
TEST_F(ModelSeason, RacesInAnotherOrderGiveTheSameBytes) {
  std::vector<std::string> backwards(o1_.rbegin(), o1_.rend());
  backwards.push_back(folder_->file("backwards.txt"));
  ASSERT_EQ(run_program(KESTRAMO_IMPORT_BINARY, backwards).status, 0);
  ASSERT_EQ(model({}, folder_->file("odds.txt"), "forwards").status, 0);
  ASSERT_EQ(model({}, folder_->file("backwards.txt"), "from-backwards").status,
            0);
  EXPECT_EQ(read_file(folder_->file("forwards.csv")),
            read_file(folder_->file("from-backwards.csv")));
  EXPECT_EQ(read_file(folder_->file("forwards.txt")),
            read_file(folder_->file("from-backwards.txt")));
}

TEST_F(ModelSeason, EachMarketHasItsParameterAndMonthsTheirPeriods) {
  const std::string odds = folder_->file("odds.txt");
  for (const auto& [market, term] :
       std::map<std::string, std::string>{{"power", "power"},
                                          {"shin", "shin_z"}}) {
    const auto run = model({"--market", market}, odds, market);
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto terms = term_rows(read_file(folder_->file(market + ".csv")));
    ASSERT_TRUE(terms.at("all").count(term)) << market;
    // Fitted to the winners, not to the take: the exponent near 1 on a
    // market without a favourite-longshot bias, Shin's share in its range.
    const double estimate = std::stod(terms.at("all").at(term)[0]);
    EXPECT_GT(estimate, market == "power" ? 0.5 : -1e-12) << market;
    EXPECT_LT(estimate, market == "power" ? 1.5 : 0.5) << market;
    EXPECT_FALSE(terms.at("all").count(market == "power" ? "shin_z" : "power"));
  }
  const auto monthly = model({"--walk-forward", "month"}, odds, "monthly");
  ASSERT_EQ(monthly.status, 0) << monthly.errors;
  std::vector<std::string> periods;
  for (const auto& [period, rows] :
       term_rows(read_file(folder_->file("monthly.csv"))))
    periods.push_back(period);
  // Every month but the first, trained on only.
  std::vector<std::string> expected;
  for (int month = 2; month <= 24; ++month) {
    char text[8];
    std::snprintf(text, sizeof text, "%d-%02d", 2015 + (month - 1) / 12,
                  (month - 1) % 12 + 1);
    expected.push_back(text);
  }
  expected.push_back("all");
  EXPECT_EQ(periods, expected);
}

// The payout rule checked on a race of H1 stakes and its HR record: 単勝
// 2,000 units, the winner's 300 paid 530 (160,000 yen over 300); 複勝 1,000
// units, the three placed horses' 900 more than the 80,000 yen paid back,
// so each paid 100 and JRAプラス10 makes it 110, which the record gives for
// two of them and not the third.
TEST_F(ModelSeason, StakesCheckThePayoutRuleOnTheResults) {
  TemporaryFolder folder;
  testing::H1Spec stakes;
  stakes.win = {1000, 300, 500, 200};
  stakes.place = {400, 300, 200, 100};
  testing::write_file(folder.file("h1.txt"),
                      testing::h1_record(stakes) + "\r\n");
  testing::HrSpec result;
  result.year = "2011";
  result.month_day = "0430";
  result.course_code = "05";
  result.kai = "02";
  result.day = "03";
  result.starters = "08";
  result.win = {{"02", 530}};
  result.quinella = {{"0102", 900}};
  result.place = {{"01", 110}, {"02", 110}, {"03", 130}};
  testing::write_file(folder.file("hr.txt"),
                      testing::hr_record(result) + "\r\n");
  std::vector<std::string> arguments = {"--stakes", folder.file("h1.txt"),
                                        "--fit-csv", folder.file("fit.csv"),
                                        folder_->file("odds.txt")};
  arguments.insert(arguments.end(), hr_.begin(), hr_.end());
  arguments.push_back(folder.file("hr.txt"));
  arguments.push_back(folder.file("out.txt"));
  const auto run = run_program(KESTRAMO_MODEL_BINARY, arguments);
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string csv = read_file(folder.file("fit.csv"));
  // The place bets' bands of the closing stakes beside the low end's.
  int closing_stake_bands = 0;
  for (const auto& row : testing::csv_rows(csv))
    closing_stake_bands += row[0] == "ev_band" && row[2] == "ev_closing_stake";
  EXPECT_EQ(closing_stake_bands, 5);
  const auto terms = term_rows(csv);
  EXPECT_EQ(terms.at("all").at("win_payouts_within_10_yen"),
            (std::vector<std::string>{"1.00000000", "", ""}));
  EXPECT_EQ(terms.at("all").at("place_payouts_within_10_yen"),
            (std::vector<std::string>{"0.66666667", "", ""}));
  const std::string text = read_file(folder.file("out.txt"));
  EXPECT_NE(
      text.find(sjis("単勝の払戻       1件中、一致     1件、10円以内     "
                     "1件 (100.0%)\r\n複勝の払戻       3件中、一致     2件、"
                     "10円以内     2件 (66.7%)\r\n")),
      std::string::npos);
}

// A refused command line or input: the message after the banner, status 1,
// and neither output left.
TEST_F(ModelSeason, WrongValuesAndBrokenInputsLeaveNoOutput) {
  TemporaryFolder folder;
  const std::string odds = folder_->file("odds.txt");
  const std::string hr = hr_[1];
  std::string damaged = read_file(hr);
  damaged[damaged.find("\r\n") + 2 + 110] = 'X';
  testing::write_file(folder.file("damaged.txt"), damaged);
  // Cut inside a block: its header's line is the last that begins a race.
  const std::string cut = read_file(odds).substr(0, 3000);
  testing::write_file(folder.file("cut.txt"), cut);
  const std::string cut_header_line = std::to_string(
      std::count(cut.begin(),
                 cut.begin() + static_cast<long>(cut.rfind(sjis("第"))),
                 '\n') +
      1);
  // A season of one year: the first year's races alone.
  const std::string whole = read_file(odds);
  const std::size_t second_year =
      whole.find(sjis("第"), whole.find(" 2016/") - 40);
  testing::write_file(folder.file("one-year.txt"),
                      whole.substr(0, whole.rfind('\n', second_year) + 1));
  testing::write_file(folder.file("there.txt"), "");
  testing::H1Spec stakes;
  stakes.win = {100, 200};
  stakes.place = {100, 200};
  testing::write_file(folder.file("short-h1.txt"),
                      testing::h1_record(stakes).substr(0, 100) + "\r\n");
  const auto report = run_program(KESTRAMO_BINARY, {odds, folder.file("report.txt")});
  ASSERT_EQ(report.status, 0);

  struct Case {
    const char* name;
    std::vector<std::string> arguments;  // before the output
    std::string output;
    std::string message;  // UTF-8, after "ゾルテア: " or "KESTRAMO: "
  };
  const std::string out = folder.file("out.txt");
  const Case cases[] = {
      {"a market of no name",
       {"--market", "logit", odds, hr},
       out,
       "ゾルテア: --market logit: 指定された値が正しくありません。"
       "multiplicative、power、shinのどれかです。"},
      {"a walk forward by week",
       {"--walk-forward", "week", odds, hr},
       out,
       "ゾルテア: --walk-forward week: 指定された値が正しくありません。"
       "yearかmonthです。"},
      {"too few resamples",
       {"--resamples", "5", odds, hr},
       out,
       "ゾルテア: --resamples 5: 指定された値が正しくありません。"
       "0(区間なし)か、100から100000までの整数です。"},
      {"an HR file given as the odds file",
       {hr, hr},
       out,
       "ゾルテア: " + hr +
           ": ｵｯｽﾞﾌｧｲﾙにﾚｰｽがありません。JV-DataのHRﾚｺｰﾄﾞ(払戻)のﾌｧｲﾙの"
           "ようです。ｵｯｽﾞﾌｧｲﾙはO1ﾚｺｰﾄﾞからkestramo-importで作ります。"},
      {"a damaged HR record",
       {odds, folder.file("damaged.txt")},
       out,
       "ゾルテア: " + folder.file("damaged.txt") +
           ": 2行目のHRﾚｺｰﾄﾞに異常があります。111ﾊﾞｲﾄ目が数字ではありません。"},
      {"an odds file cut inside a block",
       {folder.file("cut.txt"), hr},
       out,
       "ゾルテア: " + folder.file("cut.txt") +
           ": ｵｯｽﾞﾌｧｲﾙの構造に異常があります。" + cut_header_line +
           "行目のﾚｰｽのﾌﾞﾛｯｸの途中でﾌｧｲﾙが終わっています。"},
      {"a season of one year, its HR files a folder",
       {folder.file("one-year.txt"), folder_->file("season/hr")},
       out,
       "ゾルテア: ﾚｰｽが1年分しかないため、前の年で当てはめて次の年を予測する"
       "ことができません。月ごとの--walk-forward monthなら試せます。"},
      {"an H1 record cut short",
       {"--stakes", folder.file("short-h1.txt"), odds, hr},
       out,
       "ゾルテア: " + folder.file("short-h1.txt") +
           ": 1行目のH1ﾚｺｰﾄﾞに異常があります。ﾚｺｰﾄﾞ長が100ﾊﾞｲﾄです"
           "(28876ﾊﾞｲﾄ以上のはず)。"},
      {"an output that is there",
       {odds, hr},
       folder.file("there.txt"),
       "ゾルテア: " + folder.file("there.txt") +
           ": 指定された出力ﾌｧｲﾙは既に存在します。"},
      {"--replace over another program's output",
       {"--replace", odds, hr},
       folder.file("report.txt"),
       "ゾルテア: " + folder.file("report.txt") +
           ": --replaceで置き換えられるのはkestramo-modelの結果だけです。"
           "kestramoのﾚﾎﾟｰﾄのようです。"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<std::string> arguments = {"--fit-csv", folder.file("fit.csv")};
    arguments.insert(arguments.end(), test.arguments.begin(),
                     test.arguments.end());
    arguments.push_back(test.output);
    const std::string before = std::filesystem::exists(test.output)
                                   ? read_file(test.output)
                                   : std::string();
    const auto run = run_program(KESTRAMO_MODEL_BINARY, arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, errors_of(test.message + "\n"));
    EXPECT_FALSE(std::filesystem::exists(folder.file("fit.csv")));
    if (test.output == out) {
      EXPECT_FALSE(std::filesystem::exists(out));
    } else {
      EXPECT_EQ(read_file(test.output), before);
    }
  }
}

TEST_F(ModelSeason, ReplaceTakesThePlaceOfItsOwnOutputs) {
  const std::string odds = folder_->file("odds.txt");
  ASSERT_EQ(model({"--walk-forward", "month"}, odds, "again").status, 0);
  const auto again = model({"--replace"}, odds, "again");
  ASSERT_EQ(again.status, 0) << again.errors;
  ASSERT_EQ(model({}, odds, "fresh").status, 0);
  EXPECT_EQ(read_file(folder_->file("again.txt")),
            read_file(folder_->file("fresh.txt")));
  EXPECT_EQ(read_file(folder_->file("again.csv")),
            read_file(folder_->file("fresh.csv")));
}

}  // namespace
}  // namespace zoltea
