// The pages a bettor reads, in headless Chromium at a desktop's 1280 px and
// a phone's 390 px: a season of ten years' index, a day page, and a sweep's
// page with its walk-forward, each checked for what a reader would see: no
// sideways scroll of the page, chart text at the body's size, the charts
// and tables there, the links between the days followed both ways, and no
// console message. And without a browser, on the page's text: the totals'
// intervals and 黒字日率 are the backtest's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/browser.h"
#include "support/command_runner.h"
#include "support/hr_builder.h"
#include "support/report_builder.h"
#include "support/season_files.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::Browser;
using testing::count_of;
using testing::generated_season;
using testing::PageView;
using testing::read_file;
using testing::run_program;
using testing::TemporaryFolder;
using testing::view_in_frame;
using testing::write_file;

constexpr int WIDTHS[] = {1280, 390};

bool has(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// What every page must give a reader at every width.
void expect_readable(const PageView& view, int width) {
  EXPECT_TRUE(view.fits) << width;
  EXPECT_EQ(view.off_size, std::vector<std::string>{}) << width;
  EXPECT_EQ(view.broken, std::vector<std::string>{}) << width;
  // Only a chart, a map or a table may scroll sideways, inside its own box
  // (a table of rates and their intervals on a phone; a map opened at its
  // end).
  for (const std::string& box : view.scrolling)
    EXPECT_TRUE(box == "chart" || box == "map" || box == "map from-end" ||
                box == "scroll")
        << width << " " << box;
  EXPECT_EQ(view.console, "") << width;
}

// The charts whose years, as shown, are not at one step of 1, 5 or 10 from
// one to the next (a chart of one year shown is even).
std::vector<std::string> uneven_years(const PageView& view) {
  std::vector<std::string> uneven;
  for (const std::string& line : view.year_labels) {
    std::vector<int> years;
    for (std::size_t at = line.rfind(": ") + 2; at < line.size(); at += 5)
      years.push_back(std::stoi(line.substr(at, 4)));
    std::set<int> steps;
    for (std::size_t at = 1; at < years.size(); ++at)
      steps.insert(years[at] - years[at - 1]);
    if (steps.size() > 1 || (steps.size() == 1 &&
                             !std::set<int>{1, 5, 10}.contains(*steps.begin())))
      uneven.push_back(line);
  }
  return uneven;
}

// The decimal numbers of a text, in order: the lines of a setting however a
// page or a text output writes them.
std::vector<std::string> numbers_in(const std::string& text) {
  std::vector<std::string> numbers;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = text.find_first_of("0123456789", at);
    if (start == std::string::npos) break;
    const std::size_t end = text.find_first_not_of("0123456789.", start);
    const std::string number = text.substr(start, end - start);
    if (number.find('.') != std::string::npos) numbers.push_back(number);
    at = end;
  }
  return numbers;
}

// A season of `years` from 2015 generated in `folder`, its report
// (report.txt) viewed with every HR file as `page`: the HR files.
std::vector<std::string> view_generated_season(const TemporaryFolder& folder,
                                               const char* years,
                                               const std::string& page) {
  const std::vector<std::string> hr = generated_season(folder, years, "2015");
  EXPECT_EQ(run_program(KESTRAMO_BINARY, {"--quiet", folder.file("odds.txt"),
                                          folder.file("report.txt")})
                .status,
            0);
  std::vector<std::string> viewing;
  for (const std::string& file : hr) {
    viewing.push_back("--results");
    viewing.push_back(file);
  }
  viewing.push_back(folder.file("report.txt"));
  viewing.push_back(page);
  const auto viewed = run_program(KESTRAMO_VIEW_BINARY, viewing);
  EXPECT_EQ(viewed.status, 0) << viewed.errors;
  return hr;
}

TEST_F(Browser, TheIndexOfTenYearsReadsAtEveryWidthAndLinksItsDaysBothWays) {
  TemporaryFolder folder;
  std::filesystem::create_directory(testing::utf8_path(folder.file("ten")));
  view_generated_season(folder, "10", folder.file("ten/season.html"));
  const std::vector<std::string> days =
      testing::files_in(folder.file("ten/season"));
  ASSERT_GT(days.size(), 600u);
  const auto day_of = [](const std::string& path) {
    const std::string name = path.substr(path.size() - 13, 8);
    return "season/" + name + ".html " + name.substr(0, 4) + "-" +
           name.substr(4, 2) + "-" + name.substr(6, 2);
  };
  const std::string index = "ten/season.html ゾルテア kestramo レポート";

  for (int width : WIDTHS) {
    const PageView view =
        view_in_frame(folder, "ten/season.html", width,
                      {"#days a", "a[rel=next]", "a[rel=prev]", ".day-nav a"});
    expect_readable(view, width);
    EXPECT_EQ(view.charts,
              (std::vector<std::string>{
                  "年ごとの回収率", "12か月移動の回収率: 単勝",
                  "12か月移動の回収率: 複勝", "12か月移動の回収率: 馬連",
                  "収支の推移", "単勝の的中率: 市場の示す値と実際の値",
                  "複勝の的中率: 市場の示す値と実際の値"}))
        << width;
    for (const char* heading :
         {"集計", "グラフ", "表", "年別", "月別", "競馬場別", "頭数別", "印別",
          "単勝オッズ別", "較正: 印は市場に勝っているか", "印別の較正",
          "単勝率別の較正", "開催日"})
      EXPECT_TRUE(has(view.headings, heading)) << width << " " << heading;
    // The totals, six tables of the season, the two of the calibration, and
    // a table of days a year.
    EXPECT_EQ(std::count(view.tables.begin(), view.tables.end(), "season"), 6)
        << width;
    EXPECT_EQ(std::count(view.tables.begin(), view.tables.end(), "calibration"),
              2)
        << width;
    EXPECT_EQ(std::count(view.tables.begin(), view.tables.end(), "days"), 10)
        << width;
    // Each year's three bars (a line and two caps each) stand apart.
    EXPECT_EQ(view.interval_bars, 10u * 3 * 3) << width;
    EXPECT_EQ(view.overlapping_bars, std::vector<std::string>{}) << width;
    EXPECT_EQ(view.year_labels.size(), 5u) << width;
    EXPECT_EQ(uneven_years(view), std::vector<std::string>{}) << width;
    // The calibration's marks, the bands' and the marks' alike, at one size.
    EXPECT_EQ(view.mark_sizes,
              (std::vector<std::string>{
                  "単勝の的中率: 市場の示す値と実際の値: 10x10",
                  "複勝の的中率: 市場の示す値と実際の値: 10x10"}))
        << width;
    // Ten years read without a chart scrolling: the months as twelve
    // months running, in panels.
    EXPECT_FALSE(has(view.scrolling, "chart")) << width;
    EXPECT_EQ(view.visited,
              (std::vector<std::string>{index, day_of(days[0]), day_of(days[1]),
                                        day_of(days[0]), index}))
        << width;
  }

  const std::string page = read_file(folder.file("ten/season.html"));
  // Its contents first, then the days by year, folded.
  EXPECT_LT(page.find("<nav class=\"toc\"><a href=\"#totals\">"),
            page.find("<section class=\"totals\" id=\"totals\">"));
  EXPECT_EQ(count_of(page, "<details class=\"year\">"), 10u);
  // A day's row holds the races, stake and return of its page.
  const std::string first = read_file(days[0]);
  const std::size_t total = first.find("<tr><th>合計</th>");
  ASSERT_NE(total, std::string::npos);
  const std::vector<std::string> cells = [&] {
    std::vector<std::string> found;
    for (std::size_t at = first.find("<td", total);
         at < first.find("</tr>", total); at = first.find("<td", at + 1)) {
      const std::size_t text = first.find('>', at) + 1;
      found.push_back(first.substr(text, first.find('<', text) - text));
    }
    return found;
  }();
  ASSERT_GE(cells.size(), 5u);
  const std::string link =
      "<a href=\"season/" + days[0].substr(days[0].size() - 13) + "\">";
  const std::size_t row = page.find(link);
  ASSERT_NE(row, std::string::npos);
  const std::string races =
      std::to_string(count_of(first, "<section class=\"race\""));
  EXPECT_NE(page.find("</a></td><td class=\"n\">" + races +
                          "</td><td class=\"n money\">" + cells[3] +
                          "</td><td class=\"n money\">" + cells[4] + "</td>",
                      row),
            std::string::npos)
      << page.substr(row, 300);
  // The type bought none of is left out of the totals, once said why.
  EXPECT_EQ(page.find("<th>枠連</th>"), std::string::npos);
  EXPECT_EQ(count_of(page, "枠連は1点も買っていないため"), 1u);
  // Each year's 回収率 of a type bought has its interval's bar, and the
  // twelve months running of each type their band.
  EXPECT_EQ(count_of(page, "<g class=\"interval\""), 3u);
  EXPECT_EQ(count_of(page, "<path class=\"band\""), 3u);
  // The last twelve months are the last year, January to December: the
  // rolling line of 単勝 ends where its yearly line does, on the same scale.
  const auto last_y = [&](const std::string& chart) {
    const std::size_t at = page.find("aria-label=\"" + chart + "\"");
    const std::size_t points = page.find("points=\"", at) + 8;
    const std::string all =
        page.substr(points, page.find('"', points) - points - 1);
    return std::stod(all.substr(all.rfind(',') + 1));
  };
  EXPECT_NEAR(last_y("12か月移動の回収率: 単勝"), last_y("年ごとの回収率"),
              0.1);
  // The running balance per 100 yen of each type's stake: its axis from 0
  // down to a loss of less than the whole stake, however many bets a type
  // made.
  const std::size_t balance = page.find("<figure class=\"balance\">");
  ASSERT_NE(balance, std::string::npos);
  const std::string chart =
      page.substr(balance, page.find("</figure>", balance) - balance);
  std::vector<long long> yen;
  for (std::size_t end = chart.find("円</text>"); end != std::string::npos;
       end = chart.find("円</text>", end + 1)) {
    const std::size_t start = chart.rfind('>', end) + 1;
    std::string digits = chart.substr(start, end - start);
    std::erase(digits, ',');
    yen.push_back(std::stoll(digits));
  }
  ASSERT_EQ(yen.size(), 2u) << chart.substr(0, 600);
  EXPECT_EQ(yen[0], 0);
  EXPECT_LT(yen[1], -5);
  EXPECT_GE(yen[1], -100);
}

// Thirty years from 1996: the years of every chart at even steps, every
// year's bars apart, at both widths.
TEST_F(Browser, TheChartsOfThirtyYearsLabelTheirYearsAtEvenSteps) {
  TemporaryFolder folder;
  const std::vector<std::string> hr = generated_season(folder, "30", "1996");
  ASSERT_EQ(run_program(KESTRAMO_BINARY, {"--quiet", folder.file("odds.txt"),
                                          folder.file("report.txt")})
                .status,
            0);
  std::vector<std::string> viewing;
  for (const std::string& file : hr) {
    viewing.push_back("--results");
    viewing.push_back(file);
  }
  viewing.push_back(folder.file("report.txt"));
  viewing.push_back(folder.file("index.html"));
  const auto viewed = run_program(KESTRAMO_VIEW_BINARY, viewing);
  ASSERT_EQ(viewed.status, 0) << viewed.errors;
  for (int width : WIDTHS) {
    const PageView view = view_in_frame(folder, "index.html", width);
    expect_readable(view, width);
    EXPECT_EQ(view.interval_bars, 30u * 3 * 3) << width;
    EXPECT_EQ(view.overlapping_bars, std::vector<std::string>{}) << width;
    EXPECT_EQ(view.year_labels.size(), 5u) << width;
    EXPECT_EQ(uneven_years(view), std::vector<std::string>{}) << width;
  }
}

// Up to two years, the months one by one, with their bars; past that,
// every twelve months running in a panel a bet type.
TEST(ViewPages, TheMonthsAreShownOneByOneUpToTwoYearsAndRunningPastThem) {
  const struct {
    const char* years;
    bool by_month;
  } cases[] = {{"1", true}, {"2", true}, {"3", false}};
  for (const auto& [years, by_month] : cases) {
    TemporaryFolder folder;
    view_generated_season(folder, years, folder.file("index.html"));
    const std::string page = read_file(folder.file("index.html"));
    EXPECT_EQ(count_of(page, "aria-label=\"月ごとの回収率\""),
              by_month ? 1u : 0u)
        << years;
    EXPECT_EQ(count_of(page, "aria-label=\"12か月移動の回収率: "),
              by_month ? 0u : 3u)
        << years;
  }
}

// The totals' intervals and 黒字日率 on the page are the backtest's of the
// same files, digit for digit: read off the page's text, so that no browser
// is needed.
TEST(ViewPages, TheTotalsIntervalsAndProfitDayRatesAreTheBacktests) {
  TemporaryFolder folder;
  const std::vector<std::string> hr =
      view_generated_season(folder, "1", folder.file("index.html"));
  std::vector<std::string> settling = {folder.file("report.txt")};
  settling.insert(settling.end(), hr.begin(), hr.end());
  settling.push_back(folder.file("backtest.txt"));
  const auto settled = run_program(KESTRAMO_BACKTEST_BINARY, settling);
  ASSERT_EQ(settled.status, 0) << settled.errors;

  const std::string backtest = read_file(folder.file("backtest.txt"));
  const std::size_t totals = backtest.find(testing::sjis("【集計】"));
  ASSERT_NE(totals, std::string::npos);
  const std::string page = read_file(folder.file("index.html"));
  const std::size_t section = page.find("<section class=\"totals\"");
  ASSERT_NE(section, std::string::npos);
  const std::string table =
      page.substr(section, page.find("</section>", section) - section);
  for (const char* type : {"単勝", "複勝", "馬連", "合計"}) {
    SCOPED_TRACE(type);
    const std::size_t line =
        backtest.find("\r\n" + testing::sjis(type), totals);
    ASSERT_NE(line, std::string::npos);
    const std::vector<std::string> numbers = numbers_in(
        backtest.substr(line, backtest.find("\r\n", line + 2) - line));
    // 回収率, the interval's two ends, 的中率 and 黒字日率.
    ASSERT_EQ(numbers.size(), 5u);
    const std::size_t row =
        table.find(std::string("<tr><th>") + type + "</th>");
    ASSERT_NE(row, std::string::npos);
    const std::string cells = table.substr(row, table.find("</tr>", row) - row);
    EXPECT_NE(
        cells.find("<td class=\"n interval\">" + numbers[1] + "–" + numbers[2]),
        std::string::npos)
        << cells;
    // 黒字日率 in the cell after 的中率's.
    EXPECT_NE(cells.find("<td class=\"n\">" + numbers[3] +
                         "%</td><td class=\"n\">" + numbers[4] + "%</td>"),
              std::string::npos)
        << cells;
  }
}

// Three race days by hand; the second's races refund a horse, a 不成立
// type and a bracket.
TEST_F(Browser, ADayPageHasItsTotalsTheDaysAroundItAndWhyBetsWereRefunded) {
  std::vector<testing::ReportSectionSpec> races;
  std::string hr;
  const char* const dates[] = {"2026/12/13", "2026/12/19", "2026/12/20"};
  for (const char* date : dates) {
    const std::string month_day =
        std::string(date).substr(5, 2) + std::string(date).substr(8, 2);
    testing::ReportSectionSpec race;
    race.header = std::string("第5回中山8日 11R  ") + date;
    race.rows = testing::field_rows(10);
    race.rows[6].mark = "◎";
    race.picks[0] = 7;
    race.pairs = {{2, 7}};
    races.push_back(race);
    testing::HrSpec result;
    result.month_day = month_day;
    result.win = {{"07", 1540}};
    result.place = {{"07", 420}};
    result.quinella = {{"0207", 8760}};
    if (date == dates[1]) {
      result.win = {{"03", 500}};
      result.refunded_horses = {7};
      result.not_held = "0100";
      result.place = {{"00", 100}};
      result.quinella = {{"0305", 2000}};
    }
    hr += testing::hr_record(result) + "\r\n";
    // A field of eight, its pairs bought as the 枠連 it shows.
    testing::ReportSectionSpec small = race;
    small.header = std::string("第5回中山8日 12R  ") + date;
    small.rows = testing::field_rows(8);
    small.rows[6].mark = "◎";
    races.push_back(small);
    testing::HrSpec small_result;
    small_result.month_day = month_day;
    small_result.race_number = "12";
    small_result.starters = "08";
    small_result.win = {{"01", 300}};
    small_result.place = {{"01", 120}};
    small_result.bracket_quinella = {{"13", 900}};
    if (date == dates[1]) small_result.refunded_brackets = {7};
    hr += testing::hr_record(small_result) + "\r\n";
  }
  TemporaryFolder folder;
  write_file(folder.file("report.txt"), testing::report_of(races));
  write_file(folder.file("hr.txt"), hr);
  std::filesystem::create_directory(testing::utf8_path(folder.file("three")));
  const auto viewed = run_program(
      KESTRAMO_VIEW_BINARY,
      {"--results", folder.file("hr.txt"), "--small-field-pairs", "not-sold",
       folder.file("report.txt"), folder.file("three/season.html")});
  ASSERT_EQ(viewed.status, 0) << viewed.errors;

  for (int width : WIDTHS) {
    const PageView view = view_in_frame(
        folder, "three/season/20261219.html", width,
        {"a[rel=next]", "a[rel=prev]", "a[rel=prev]", ".day-nav a"});
    expect_readable(view, width);
    EXPECT_EQ(view.charts, (std::vector<std::string>{
                               "単勝得票率と複勝得票率", "単勝指数と複勝指数",
                               "単勝得票率と複勝得票率", "単勝指数と複勝指数"}))
        << width;
    EXPECT_TRUE(has(view.headings, "この日の集計")) << width;
    EXPECT_EQ(view.tables, (std::vector<std::string>{"", "horses", "bets",
                                                     "horses", "bets"}))
        << width;
    // The day after and back, the day before, and the index.
    EXPECT_EQ(view.visited,
              (std::vector<std::string>{
                  "season/20261219.html 2026-12-19",
                  "season/20261220.html 2026-12-20",
                  "season/20261219.html 2026-12-19",
                  "season/20261213.html 2026-12-13",
                  "three/season.html ゾルテア kestramo レポート"}))
        << width;
  }
  const std::string day = read_file(folder.file("three/season/20261219.html"));
  // The refunded horse 7 in its win, place and pair bets, whatever else
  // holds; the place pool not held for the other two; the refunded bracket
  // 7 in the small field's pair.
  EXPECT_EQ(count_of(day, "<td class=\"refund\">返還 馬番7</td>"), 3u);
  EXPECT_EQ(count_of(day, "<td class=\"refund\">不成立</td>"), 2u);
  EXPECT_EQ(count_of(day, "<td class=\"refund\">返還 枠7</td>"), 1u);
  // The day's own totals, before its races.
  const std::size_t totals = day.find("<h2>この日の集計</h2>");
  EXPECT_LT(totals, day.find("<section class=\"race\""));
  EXPECT_NE(day.find("<th>枠連</th>", totals), std::string::npos);
  // The first day has none before it, the last none after it.
  const std::string first =
      read_file(folder.file("three/season/20261213.html"));
  EXPECT_EQ(first.find("rel=\"prev\""), std::string::npos);
  const std::string last = read_file(folder.file("three/season/20261220.html"));
  EXPECT_EQ(last.find("rel=\"next\""), std::string::npos);
}

TEST_F(Browser, ASweepWithAWalkForwardShowsItsChoiceKeysAndPeriods) {
  TemporaryFolder folder;
  const std::vector<std::string> hr = generated_season(folder, "3", "2019");
  const auto sweep = [&](const std::string& min_bets, const std::string& csv,
                         const std::string& text) {
    std::vector<std::string> arguments = {
        "--index-line", "30:70:10", "--pair-low",           "2:4:1",
        "--min-bets",   min_bets,   "--walk-forward",       "year",
        "--csv",        csv,        folder.file("odds.txt")};
    arguments.insert(arguments.end(), hr.begin(), hr.end());
    arguments.push_back(text);
    return run_program(KESTRAMO_SWEEP_BINARY, arguments);
  };
  ASSERT_EQ(sweep("1", folder.file("all.csv"), folder.file("all.txt")).status,
            0);
  // A fewest bets that half the settings miss.
  std::vector<long long> bets;
  for (const auto& row : testing::csv_rows(read_file(folder.file("all.csv")))) {
    if (row[0] == "setting" && row[7] == "chosen")
      bets.push_back(std::stoll(row[9]));
  }
  ASSERT_EQ(bets.size(), 15u);
  std::sort(bets.begin(), bets.end());
  const std::string min_bets = std::to_string(bets[7]);
  const auto swept =
      sweep(min_bets, folder.file("sweep.csv"), folder.file("sweep.txt"));
  ASSERT_EQ(swept.status, 0) << swept.errors;
  ASSERT_EQ(
      run_program(KESTRAMO_VIEW_BINARY, {"--sweep", folder.file("sweep.csv"),
                                         folder.file("sweep.html")})
          .status,
      0);

  for (int width : WIDTHS) {
    const PageView view = view_in_frame(folder, "sweep.html", width);
    expect_readable(view, width);
    // The walk-forward's chart, and the test of luck's two probabilities.
    EXPECT_EQ(view.charts,
              (std::vector<std::string>{"期間ごとの回収率", "SPA 検定の p 値",
                                        "過剰適合の確率"}))
        << width;
    EXPECT_EQ(view.keys, 4u) << width;
    for (const char* heading :
         {"単勝 の回収率", "複勝 の回収率", "馬連 の回収率",
          "選んだ券種の合計 の回収率", "標本外の成績", "計 選んだ基準",
          "偶然の検定", "SPA 検定の p 値", "過剰適合の確率 (PBO)",
          "標本外の回収率の差"})
      EXPECT_TRUE(has(view.headings, heading)) << width << " " << heading;
    EXPECT_TRUE(has(view.tables, "periods")) << width;
  }
  // Where each period has a chosen setting (at the fewest bets of 1), its
  // line and the own setting's differ in dashes and marks, not by colour
  // alone.
  ASSERT_EQ(
      run_program(KESTRAMO_VIEW_BINARY,
                  {"--sweep", folder.file("all.csv"), folder.file("all.html")})
          .status,
      0);
  for (int width : WIDTHS) {
    EXPECT_EQ(view_in_frame(folder, "all.html", width).line_styles,
              std::vector<std::string>{"期間ごとの回収率: none marker-dot | "
                                       "6px, 4px marker-square"})
        << width;
  }
  const std::string page = read_file(folder.file("sweep.html"));
  // The settings short of the fewest bets marked in each map, none of them
  // chosen.
  const auto few = std::count_if(
      bets.begin(), bets.end(), [&](long long each) { return each < bets[7]; });
  ASSERT_GT(few, 0);
  EXPECT_EQ(count_of(page, "<td class=\"h few"),
            4u * static_cast<std::size_t>(few));
  EXPECT_EQ(page.find("few chosen"), std::string::npos);
  // The page's choice is the text's first, by the run's fewest bets.
  const std::string text = read_file(folder.file("sweep.txt"));
  const std::size_t ranked = text.find(testing::sjis("【回収率上位】"));
  const std::size_t first = text.find("\r\n  1  ", ranked);
  ASSERT_NE(first, std::string::npos) << text;
  const std::size_t chosen = page.find("<p>選んだ基準: ");
  ASSERT_NE(chosen, std::string::npos);
  EXPECT_EQ(numbers_in(page.substr(chosen, page.find("</p>", chosen) - chosen)),
            numbers_in(text.substr(first, text.find('\r', first + 2) - first)));
  // Two years out of sample, each chosen on the years before it.
  EXPECT_NE(page.find("<tr><th>2020</th>"), std::string::npos);
  EXPECT_NE(page.find("<tr><th>2021</th>"), std::string::npos);

  // Chosen up to a day instead: the figures of both settings after it.
  std::vector<std::string> until = {
      "--index-line",         "30:70:10", "--train-until",
      "2020-12-31",           "--csv",    folder.file("until.csv"),
      folder.file("odds.txt")};
  until.insert(until.end(), hr.begin(), hr.end());
  until.push_back(folder.file("until.txt"));
  ASSERT_EQ(run_program(KESTRAMO_SWEEP_BINARY, until).status, 0);
  ASSERT_EQ(
      run_program(KESTRAMO_VIEW_BINARY, {"--sweep", folder.file("until.csv"),
                                         folder.file("until.html")})
          .status,
      0);
  const std::string after = read_file(folder.file("until.html"));
  const std::size_t section = after.find("<h2>標本外の成績</h2>");
  ASSERT_NE(section, std::string::npos);
  EXPECT_NE(after.find("<p>2020/12/31までのレースで選び", section),
            std::string::npos);
  EXPECT_NE(after.find("<h3>選んだ基準: 指数&lt;", section), std::string::npos);
  EXPECT_NE(after.find("<h3>既定の基準: 指数&lt;50.0", section),
            std::string::npos);
  EXPECT_EQ(after.find("<figure class=\"walk\">"), std::string::npos);
}

// A grid of thirteen index lines over ten years, wider than a phone: each
// map opens with its chosen setting in view, whichever end of the map it
// stands nearer, its row and column named outside the map's box.
TEST_F(Browser, AWideHeatMapOpensWithItsChosenSettingInView) {
  TemporaryFolder folder;
  std::vector<std::string> arguments = {"--index-line",
                                        "20:80:5",
                                        "--pair-low",
                                        "2:4:0.5",
                                        "--csv",
                                        folder.file("sweep.csv"),
                                        folder.file("odds.txt")};
  const std::vector<std::string> hr = generated_season(folder, "10", "2015");
  arguments.insert(arguments.end(), hr.begin(), hr.end());
  arguments.push_back(folder.file("sweep.txt"));
  ASSERT_EQ(run_program(KESTRAMO_SWEEP_BINARY, arguments).status, 0);
  ASSERT_EQ(
      run_program(KESTRAMO_VIEW_BINARY, {"--sweep", folder.file("sweep.csv"),
                                         folder.file("sweep.html")})
          .status,
      0);
  for (int width : WIDTHS) {
    const PageView view = view_in_frame(folder, "sweep.html", width);
    expect_readable(view, width);
    EXPECT_EQ(view.chosen_cells, std::vector<std::string>(4, "in view"))
        << width;
    if (width == 390) {
      EXPECT_TRUE(has(view.scrolling, "map from-end"));
    }
  }
  const std::string page = read_file(folder.file("sweep.html"));
  const std::size_t chosen = page.find("<p>選んだ基準: ");
  ASSERT_NE(chosen, std::string::npos);
  const std::vector<std::string> lines =
      numbers_in(page.substr(chosen, page.find("</p>", chosen) - chosen));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(count_of(page, "太枠 (▶ の列と行) が選んだ基準: 横 " + lines[0] +
                               "、縦 " + lines[1] + "</p>"),
            4u);
}

// A season of the planted edge swept over the index line: a cell coloured
// where, and only where, the CSV's step-down p of its setting is 5 % or
// less, the others left neutral; every map on one scale.
TEST_F(Browser, AHeatMapColoursOnlyTheDifferencesTheStepDownKeeps) {
  TemporaryFolder folder;
  ASSERT_EQ(run_program(MAKE_SEASON_BINARY, {folder.file("season"), "1", "2015",
                                             "--edge", "--seed", "3"})
                .status,
            0);
  std::vector<std::string> import = testing::files_in(folder.file("season/o1"));
  import.push_back(folder.file("odds.txt"));
  ASSERT_EQ(run_program(KESTRAMO_IMPORT_BINARY, import).status, 0);
  std::vector<std::string> arguments = {"--bet-types",
                                        "win",
                                        "--index-line",
                                        "20:60:5",
                                        "--seed",
                                        "3",
                                        "--csv",
                                        folder.file("sweep.csv"),
                                        folder.file("odds.txt")};
  for (const std::string& file : testing::files_in(folder.file("season/hr")))
    arguments.push_back(file);
  arguments.push_back(folder.file("sweep.txt"));
  ASSERT_EQ(run_program(KESTRAMO_SWEEP_BINARY, arguments).status, 0);
  ASSERT_EQ(
      run_program(KESTRAMO_VIEW_BINARY, {"--sweep", folder.file("sweep.csv"),
                                         folder.file("sweep.html")})
          .status,
      0);
  // The index lines whose step-down p is 5 % or less, and every other one
  // compared.
  std::set<std::string> kept, compared;
  for (const auto& row :
       testing::csv_rows(read_file(folder.file("sweep.csv")))) {
    if (row[0] != "adjusted") continue;
    compared.insert(row[3]);
    if (std::stod(row[18]) <= 0.05) kept.insert(row[3]);
  }
  ASSERT_FALSE(kept.empty());
  ASSERT_GT(compared.size(), kept.size());
  // The 単勝 map's cells, by index line.
  const std::string page = read_file(folder.file("sweep.html"));
  const std::size_t map = page.find("id=\"map-win\"");
  ASSERT_NE(map, std::string::npos);
  const std::string section =
      page.substr(map, page.find("</section>", map) - map);
  std::set<std::string> coloured;
  const char* const lines[] = {"20.0", "25.0", "30.0", "35.0", "40.0",
                               "45.0", "50.0", "55.0", "60.0"};
  std::size_t at = section.find("<tbody>");
  for (const char* line : lines) {
    at = section.find("<td class=\"", at) + 11;
    const std::string cell = section.substr(at, section.find('"', at) - at);
    if (cell.starts_with("h g") || cell.starts_with("h r"))
      coloured.insert(line);
  }
  EXPECT_EQ(coloured, kept);
  // The test is of the chosen type, 単勝: the maps of the other types are
  // white, and say why.
  for (const char* other : {"id=\"map-place\"", "id=\"map-quinella\""}) {
    const std::size_t at_map = page.find(other);
    ASSERT_NE(at_map, std::string::npos) << other;
    const std::string other_map =
        page.substr(at_map, page.find("</section>", at_map) - at_map);
    EXPECT_EQ(count_of(other_map, "<td class=\"h g") +
                  count_of(other_map, "<td class=\"h r"),
              0u)
        << other;
    EXPECT_EQ(count_of(other_map, "この券種だけの差は検定していないため"), 1u)
        << other;
  }
  for (int width : WIDTHS) {
    const PageView view = view_in_frame(folder, "sweep.html", width);
    expect_readable(view, width);
    EXPECT_EQ(view.key_scales, 1u) << width;
  }
}

// A sweep's CSV by hand: the chosen types' 回収率 spread from 73 to 83 %
// over a grid of index lines and pair lows, at a ▲ line of 9.0; the best
// setting short of the fewest bets; the method's own at 8.0, off the slice.
std::string narrow_grid_csv() {
  std::string csv =
      "row,period,setting,index_line,pair_low,pair_high,third_above,bet_type,"
      "races,bets,hits,stake,return,return_rate,hit_rate,max_drawdown,fact,"
      "value\n";
  const std::pair<const char*, const char*> facts[] = {
      {"min_bets", "100"},      {"bet_types", "win place quinella"},
      {"settings", "50"},       {"index_line", "30:70:10"},
      {"pair_low", "2:4:0.5"},  {"pair_high", "14.0"},
      {"third_above", "8:9:1"}, {"split", "none"},
      {"stake", "100"},         {"small_field_pairs", "quinella"},
      {"refunds", "leave-out"}, {"pairs_as", "quinella"}};
  for (const auto& [fact, value] : facts)
    csv += std::string("run,,,,,,,,,,,,,,,,") + fact + "," + value + "\n";
  const char* const pair_lows[] = {"2.0", "2.5", "3.0", "3.5", "4.0"};
  for (const char* third : {"8.0", "9.0"}) {
    int cell = 0;
    for (int index_line = 30; index_line <= 70; index_line += 10) {
      for (const char* pair_low : pair_lows) {
        // 200 bets of 100 yen; the return by the rate: 73.0 % up to 83.0 %.
        long long bets = 200, paid = 14600 + 2000 * cell / 24;
        if (std::string(third) == "8.0") paid = 14000 + 10 * cell;
        if (std::string(third) == "9.0" && cell == 24) bets = 50, paid = 4500;
        ++cell;
        for (const char* type : {"win", "place", "quinella", "chosen"}) {
          csv += "setting,,," + std::to_string(index_line) + ".0," + pair_low +
                 ",14.0," + third + "," + type + ",10," + std::to_string(bets) +
                 ",5," + std::to_string(bets * 100) + "," +
                 std::to_string(paid) + ",,,100,,\n";
        }
      }
    }
  }
  return csv;
}

TEST_F(Browser, AHeatMapOfANarrowGridShowsItsDifferencesByItsKey) {
  TemporaryFolder folder;
  write_file(folder.file("narrow.csv"), narrow_grid_csv());
  const auto viewed = run_program(
      KESTRAMO_VIEW_BINARY,
      {"--sweep", folder.file("narrow.csv"), folder.file("narrow.html")});
  ASSERT_EQ(viewed.status, 0) << viewed.errors;
  for (int width : WIDTHS) {
    const PageView view = view_in_frame(folder, "narrow.html", width);
    expect_readable(view, width);
    // Rates of 73 to 83 % against the own setting's 70.6 %: differences of
    // 2.4 to 12.4 points, in three bands of the one scale, whatever the
    // map's own range; every map's key that one scale.
    EXPECT_EQ(view.heat_fills, 3u) << width;
    EXPECT_EQ(view.keys, 4u) << width;
    EXPECT_EQ(view.key_scales, 1u) << width;
  }
  const std::string page = read_file(folder.file("narrow.html"));
  // The best rate (90 %) has too few bets: marked, and the next chosen.
  EXPECT_EQ(count_of(page, "<td class=\"h few\">90.0</td>"), 4u);
  EXPECT_EQ(count_of(page, " chosen\">82.6</td>"), 4u);
  // The own setting's value on every key, and where it is; a CSV of no
  // test colours every difference, and says so.
  EXPECT_EQ(count_of(page, "既定の基準 (この図では 70.6%)"), 4u);
  EXPECT_EQ(count_of(page, "この CSV には偶然の検定がないため"), 4u);
  EXPECT_EQ(count_of(page,
                     "既定の基準はこの断面にありません。▲相手の下限 "
                     "8.0 の断面にあります。"),
            4u);
}

// A damaged CSV's period cells as the report pages show a damaged header:
// each control byte and each byte that begins no UTF-8 character a U+FFFD,
// in the walk-forward's table and its chart alike; whole characters kept.
TEST(ViewPages, ControlBytesAndBrokenUtf8OfAPeriodAreShownNotCopied) {
  struct DamagedPeriod {
    const char* what;
    std::string cell;
    std::string shown;
  };
  const std::string REPLACED = "\uFFFD";
  const DamagedPeriod periods[] = {
      {"escape and bell", "20\x1B[2J\a20",
       "20" + REPLACED + "[2J" + REPLACED + "20"},
      {"NUL, CR and DEL",
       std::string("20\0\r\x7F"
                   "21",
                   7),
       "20" + REPLACED + REPLACED + REPLACED + "21"},
      {"a byte of no character",
       "20\xFF"
       "22",
       "20" + REPLACED + "22"},
      {"a stray continuation byte",
       "20\x80"
       "23",
       "20" + REPLACED + "23"},
      {"a character cut short", "2024\xE3\x81", "2024" + REPLACED + REPLACED},
      {"an overlong slash", "2025\xC0\xAF", "2025" + REPLACED + REPLACED},
      {"a surrogate", "2026\xED\xA0\x80",
       "2026" + REPLACED + REPLACED + REPLACED},
      {"whole characters", "２０２７年", "２０２７年"},
  };
  std::string csv = narrow_grid_csv();
  const std::string none = "split,none\n";
  csv.replace(csv.find(none), none.size(), "split,walk_forward_year\n");
  for (const DamagedPeriod& period : periods) {
    for (const char* setting : {"chosen", "own"}) {
      csv += "period," + period.cell + "," + setting +
             ",50.0,3.0,14.0,9.0,chosen,10,200,5,20000,16000,,,100,,\n";
    }
  }
  TemporaryFolder folder;
  write_file(folder.file("damaged.csv"), csv);
  const auto viewed = run_program(
      KESTRAMO_VIEW_BINARY,
      {"--sweep", folder.file("damaged.csv"), folder.file("damaged.html")});
  ASSERT_EQ(viewed.status, 0) << viewed.errors;
  const std::string page = read_file(folder.file("damaged.html"));
  for (const DamagedPeriod& period : periods) {
    EXPECT_NE(page.find("<tr><th>" + period.shown + "</th>"), std::string::npos)
        << period.what;
    // Nowhere on the page, the chart's labels included.
    if (period.cell != period.shown) {
      EXPECT_EQ(page.find(period.cell), std::string::npos) << period.what;
    }
  }
  // Bytes that are neither a line's end nor in any UTF-8 text.
  for (const char raw : {'\x1B', '\a', '\0', '\x7F', '\xFF', '\xC0'}) {
    EXPECT_EQ(page.find(raw), std::string::npos)
        << static_cast<int>(static_cast<unsigned char>(raw));
  }
}

}  // namespace
}  // namespace zoltea
