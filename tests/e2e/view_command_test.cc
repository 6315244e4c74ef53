// kestramo-view on real files, and its page in a real browser.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/browser.h"
#include "support/command_runner.h"
#include "support/hr_builder.h"
#include "support/report_builder.h"
#include "support/season_files.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::Browser;
using testing::console_lines;
using testing::count_of;
using testing::load_in_chromium;
using testing::read_file;
using testing::sjis;
using testing::TemporaryFolder;
using testing::write_file;

testing::CommandResult run_view(const std::vector<std::string>& arguments) {
  testing::CommandOptions options;
  options.program = KESTRAMO_VIEW_BINARY;
  return testing::run_kestramo(arguments, options);
}

void write_inputs(const TemporaryFolder& folder) {
  testing::ReportSectionSpec race;
  race.header = "第5回中山8日 11R  2026/12/20 <img src=x onerror=alert(1)>";
  race.rows = testing::field_rows(10);
  race.rows[6].mark = "◎";
  race.picks[0] = 7;
  race.pairs = {{2, 7}};
  testing::ReportSectionSpec second = race;
  second.header = "第5回中山8日 12R  2026/12/20";
  write_file(folder.file("report.txt"), testing::report_of({race, second}));
  testing::HrSpec result;
  result.win = {{"07", 1540}};
  result.place = {{"07", 420}};
  write_file(folder.file("hr.txt"), testing::hr_record(result) + "\r\n");
}

TEST(ViewCommand, WritesThePageNewAndNeverOverAnything) {
  TemporaryFolder folder;
  write_inputs(folder);
  const auto made =
      run_view({"--results", folder.file("hr.txt"), folder.file("report.txt"),
                folder.file("page.html")});
  EXPECT_EQ(made.status, 0);
  EXPECT_EQ(made.output, "");
  const std::string page = read_file(folder.file("page.html"));
  EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  const auto again =
      run_view({folder.file("report.txt"), folder.file("page.html")});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.errors.find(sjis("指定された出力ﾌｧｲﾙは既に存在します。")),
            std::string::npos);
  EXPECT_EQ(read_file(folder.file("page.html")), page);
  write_file(folder.file("broken.txt"), "x\r\n");
  const auto broken =
      run_view({folder.file("broken.txt"), folder.file("new.html")});
  EXPECT_EQ(broken.status, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.file("new.html")));
  write_file(folder.file("empty.txt"), "");
  const auto no_results =
      run_view({"--results", folder.file("empty.txt"),
                folder.file("report.txt"), folder.file("new.html")});
  EXPECT_EQ(no_results.status, 1);
  EXPECT_TRUE(
      no_results.errors.ends_with(sjis("ゾルテア: " + folder.file("empty.txt") +
                                       ": HRﾚｺｰﾄﾞが1件もありません。\r\n")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("new.html")));
  const auto help = run_view({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("REPORT-FILE HTML-FILE"), std::string::npos);
}

#ifndef _WIN32
// How `page` lays out at a phone's 390 px: whether the document fits its
// width, and how many boxes but a table's (which may scroll on a phone) hold
// content wider than themselves. A page of our own frames it and writes the
// answer into its title.
std::string phone_layout(const TemporaryFolder& folder,
                         const std::string& page) {
  write_file(folder.file("phone.html"),
             "<!DOCTYPE html><html><head><title>-</title></head>"
             "<body style=\"margin:0\"><iframe id=\"f\" src=\"" +
                 page +
                 "\" style=\"width:390px;height:800px;border:0\"></iframe>"
                 "<script>"
                 "document.getElementById('f').onload = function () {"
                 "  var d = this.contentDocument, wide = 0;"
                 "  d.querySelectorAll('*').forEach(function (e) {"
                 "    if (e.scrollWidth > e.clientWidth + 1 &&"
                 "        !e.classList.contains('scroll') &&"
                 "        getComputedStyle(e).overflowX !== 'visible') ++wide;"
                 "  });"
                 "  var page = d.documentElement;"
                 "  document.title = (page.scrollWidth <= page.clientWidth ?"
                 "      'fits' : 'wider ' + page.scrollWidth) + ', ' + wide +"
                 "      ' boxes wider'; };"
                 "</script></body></html>");
  const auto loaded = load_in_chromium(
      folder, "phone.html",
      {"--allow-file-access-from-files", "--virtual-time-budget=5000"});
  const std::size_t title = loaded.output.find("<title>");
  if (title == std::string::npos) return loaded.output;
  return loaded.output.substr(title + 7,
                              loaded.output.find("</title>") - title - 7);
}

#endif

TEST_F(Browser, ThePageLoadsWithEverySectionAndChartAndNoConsoleError) {
#ifndef _WIN32
  TemporaryFolder folder;
  write_inputs(folder);
  ASSERT_EQ(run_view({"--results", folder.file("hr.txt"),
                      folder.file("report.txt"), folder.file("page.html")})
                .status,
            0);
  write_file(folder.file("broken.html"),
             "<html><body><script>nosuch();</script></body></html>");
  const auto loaded = load_in_chromium(folder, "page.html");
  ASSERT_EQ(loaded.status, 0) << loaded.errors;
  EXPECT_NE(loaded.output.find("id=\"race-1\""), std::string::npos);
  EXPECT_NE(loaded.output.find("id=\"race-2\""), std::string::npos);
  // Two charts per race, the running balance, whose lines stretch in an
  // SVG of their own inside it, and the calibration's of 単勝 and 複勝, each
  // point's mark of them in an SVG of its own.
  const std::size_t marks = count_of(loaded.output, "class=\"point-mark\"");
  EXPECT_GT(marks, 0u);
  EXPECT_EQ(count_of(loaded.output, "<svg") - marks, 8u);
  EXPECT_EQ(console_lines(loaded.errors), "");
  // The check sees a console error where there is one.
  EXPECT_NE(console_lines(load_in_chromium(folder, "broken.html").errors), "");
#endif
}

TEST_F(Browser, HostileTextFromTheReportMakesNoElementAndRunsNothing) {
#ifndef _WIN32
  // Every text the page takes from its inputs is a race header's: whatever
  // follows the race number is free text, up to the line's 255 bytes.
  const char* const hostile[] = {
      "</h2></section><script>document.title='ran'</script><h2>",
      "\"><img id=made src=x onerror=\"document.title='ran'\"><b a=\"",
      "<svg onload=document.title='ran'><iframe id=made srcdoc=x></iframe>",
      "</style><style>body{display:none}</style><!-- &lt;b&gt; ]]>",
      "'<a id=made href='javascript:x'>' <template id=made></template>",
  };
  std::vector<testing::ReportSectionSpec> races;
  for (int at = 0; at < 5; ++at) {
    testing::ReportSectionSpec race;
    race.header =
        "第5回中山8日 " + std::to_string(at + 1) + "R  " + hostile[at];
    race.rows = testing::field_rows(10);
    race.pairs = {{1, 2}};
    races.push_back(race);
  }
  TemporaryFolder folder;
  write_file(folder.file("report.txt"), testing::report_of(races));
  std::string hr;
  for (int race = 1; race <= 5; ++race) {
    testing::HrSpec result;
    result.race_number = "0" + std::to_string(race);
    result.win = {{"01", 1540}};
    hr += testing::hr_record(result) + "\r\n";
  }
  write_file(folder.file("hr.txt"), hr);
  ASSERT_EQ(run_view({"--results", folder.file("hr.txt"),
                      folder.file("report.txt"), folder.file("page.html")})
                .status,
            0);
  const auto loaded = load_in_chromium(folder, "page.html");
  ASSERT_EQ(loaded.status, 0) << loaded.errors;
  const std::string& dom = loaded.output;
  // Text nodes hold their < as &lt;, so every < of the dump opens a real
  // tag: none that the input made, none with an attribute that it made.
  for (const char* made :
       {"<script", "<img", "<iframe", "<a ", "<template", "<b "}) {
    EXPECT_EQ(count_of(dom, made), 0u) << made;
  }
  for (std::size_t at = dom.find('<'); at != std::string::npos;
       at = dom.find('<', at + 1)) {
    const std::string tag = dom.substr(at, dom.find('>', at) - at);
    for (const char* attribute : {"onerror", "onload", "id=\"made\"", "href"})
      EXPECT_EQ(tag.find(attribute), std::string::npos) << tag;
  }
  EXPECT_EQ(count_of(dom, "<style>"), 1u);
  // The page's own charts only: two a race, the running balance with the
  // SVG of its lines, and the calibration's of the one type with bets, with
  // an SVG a point's mark; the races' sections, the totals and the
  // calibration.
  const std::size_t marks = count_of(dom, "class=\"point-mark\"");
  EXPECT_GT(marks, 0u);
  EXPECT_EQ(count_of(dom, "<svg") - marks, 13u);
  EXPECT_EQ(count_of(dom, "<section"), 7u);
  EXPECT_NE(dom.find("<title>ゾルテア kestramo レポート</title>"),
            std::string::npos);
  // Each header is shown whole, as text.
  EXPECT_NE(dom.find("&lt;/h2&gt;&lt;/section&gt;&lt;script&gt;document.title="
                     "'ran'&lt;/script&gt;&lt;h2&gt;</h2>"),
            std::string::npos);
  EXPECT_NE(dom.find("&lt;!-- &amp;lt;b&amp;gt; ]]&gt;</h2>"),
            std::string::npos);
  EXPECT_EQ(console_lines(loaded.errors), "");
#endif
}

// A report of two race days: the index at the page's path, a page a day in
// the folder named after it, linked both ways, each fitting a phone.
TEST_F(Browser, ASeasonIsAnIndexAndAPageADayLinkedBothWays) {
#ifndef _WIN32
  std::vector<testing::ReportSectionSpec> races;
  std::string hr;
  for (const char* day : {"2026/12/19", "2026/12/20"}) {
    for (int number = 10; number <= 11; ++number) {
      testing::ReportSectionSpec race;
      race.header = "第5回中山8日 " + std::to_string(number) + "R  " + day;
      race.rows = testing::field_rows(16);
      race.rows[6].mark = "◎";
      race.picks[0] = 7;
      race.pairs = {{2, 7}, {3, 7}};
      races.push_back(race);
      testing::HrSpec result;
      result.month_day =
          std::string(day).substr(5, 2) + std::string(day).substr(8, 2);
      result.race_number = std::to_string(number);
      result.win = {{"07", 1540}};
      result.place = {{"07", 420}};
      result.quinella = {{"0207", 8760}};
      hr += testing::hr_record(result) + "\r\n";
    }
  }
  TemporaryFolder folder;
  write_file(folder.file("report.txt"), testing::report_of(races));
  write_file(folder.file("hr.txt"), hr);
  const auto viewed =
      run_view({"--results", folder.file("hr.txt"), folder.file("report.txt"),
                folder.file("season.html")});
  ASSERT_EQ(viewed.status, 0) << viewed.errors;
  for (const char* day : {"season/20261219.html", "season/20261220.html"})
    EXPECT_TRUE(std::filesystem::exists(folder.file(day))) << day;

  const auto index = load_in_chromium(folder, "season.html");
  ASSERT_EQ(index.status, 0) << index.errors;
  EXPECT_NE(index.output.find("href=\"season/20261219.html\""),
            std::string::npos);
  EXPECT_NE(index.output.find("href=\"season/20261220.html\""),
            std::string::npos);
  EXPECT_NE(index.output.find("月ごとの回収率"), std::string::npos);
  EXPECT_NE(index.output.find("2026-12-19"), std::string::npos);
  EXPECT_EQ(console_lines(index.errors), "");
  const auto day = load_in_chromium(folder, "season/20261220.html");
  ASSERT_EQ(day.status, 0) << day.errors;
  EXPECT_NE(day.output.find("href=\"../season.html\""), std::string::npos);
  EXPECT_NE(day.output.find("href=\"#race-2\""), std::string::npos);
  EXPECT_NE(day.output.find("id=\"race-2\""), std::string::npos);
  EXPECT_EQ(console_lines(day.errors), "");

  EXPECT_EQ(phone_layout(folder, "season.html"), "fits, 0 boxes wider");
  EXPECT_EQ(phone_layout(folder, "season/20261220.html"),
            "fits, 0 boxes wider");

  // A second run finds the page there and touches nothing.
  const auto again =
      run_view({"--results", folder.file("hr.txt"), folder.file("report.txt"),
                folder.file("season.html")});
  EXPECT_EQ(again.status, 1);
  // A run whose day folder stands already fails, and leaves no index.
  std::filesystem::create_directory(testing::utf8_path(folder.file("taken")));
  const auto taken =
      run_view({"--results", folder.file("hr.txt"), folder.file("report.txt"),
                folder.file("taken.html")});
  EXPECT_EQ(taken.status, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.file("taken.html")));
  EXPECT_TRUE(std::filesystem::is_empty(folder.file("taken")));
#endif
}

// A sweep's CSV as heat maps: a CSV from the sweep itself on a generated
// season, the two lines it varies across and down, the chosen setting and
// the method's own marked in every map of a type bought (the default run
// buys no 枠連, and says so), and a phone's width kept.
TEST_F(Browser, ASweepIsAHeatMapPerBetTypeWithItsTwoSettingsMarked) {
#ifndef _WIN32
  TemporaryFolder folder;
  const std::vector<std::string> hr = testing::generated_season(folder);
  std::vector<std::string> swept = {"--index-line",
                                    "30:70:10",
                                    "--pair-low",
                                    "2:4:1",
                                    "--csv",
                                    folder.file("sweep.csv"),
                                    folder.file("odds.txt")};
  swept.insert(swept.end(), hr.begin(), hr.end());
  swept.push_back(folder.file("sweep.txt"));
  const auto run = testing::run_program(KESTRAMO_SWEEP_BINARY, swept);
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto viewed =
      run_view({"--sweep", folder.file("sweep.csv"), folder.file("heat.html")});
  ASSERT_EQ(viewed.status, 0) << viewed.errors;
  EXPECT_TRUE(viewed.errors.ends_with(
      sjis("ゾルテア:     15通りの基準をﾍﾟｰｼﾞにしました。\r\n")))
      << viewed.errors;

  const auto loaded = load_in_chromium(folder, "heat.html");
  ASSERT_EQ(loaded.status, 0) << loaded.errors;
  EXPECT_EQ(console_lines(loaded.errors), "");
  const std::string& dom = loaded.output;
  // 単勝, 複勝, 馬連 and the chosen types together.
  EXPECT_EQ(count_of(dom, "<table class=\"heat\">"), 4u);
  EXPECT_NE(dom.find("枠連は1点も買っていないため"), std::string::npos);
  // Five index lines across, three pair lows down, in every map.
  EXPECT_EQ(count_of(dom, "<td class=\"h"), 4u * 15u);
  EXPECT_EQ(count_of(dom, " chosen"), 4u);
  EXPECT_EQ(count_of(dom, " seed\""), 4u);
  EXPECT_NE(dom.find("横: 指数、縦: ◎○相手の下限"), std::string::npos);
  EXPECT_EQ(phone_layout(folder, "heat.html"), "fits, 0 boxes wider");
#endif
}

TEST(ViewCommand, ASweepCsvThatIsNoneIsNamedAndLeavesNoPage) {
  TemporaryFolder folder;
  const std::string header =
      "row,period,setting,index_line,pair_low,pair_high,third_above,bet_type,"
      "races,bets,hits,stake,return,return_rate,hit_rate,max_drawdown,fact,"
      "value\n";
  write_file(
      folder.file("bad.csv"),
      header +
          "setting,,,50.0,3.0,14.0,8.0,win,1,3,1,300,250,83.3,33.3,50,,\n" +
          "setting,,,50.0,3.0,14.0,8.0,exacta,1,3,1,300,250,83.3,33.3,50,,\n");
  const auto bad =
      run_view({"--sweep", folder.file("bad.csv"), folder.file("page.html")});
  EXPECT_EQ(bad.status, 1);
  EXPECT_TRUE(bad.errors.ends_with(
      sjis("ゾルテア: " + folder.file("bad.csv") +
           ": 3行目がkestramo-sweepのCSVの行ではありません。\r\n")))
      << bad.errors;
  EXPECT_FALSE(std::filesystem::exists(folder.file("page.html")));
  for (const std::vector<std::string>& wrong :
       std::vector<std::vector<std::string>>{
           {"--sweep", folder.file("bad.csv"), folder.file("report.txt"),
            folder.file("page.html")},
           {"--sweep", folder.file("bad.csv"), "--results",
            folder.file("hr.txt"), folder.file("page.html")},
           {folder.file("page.html")}}) {
    const auto result = run_view(wrong);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find(sjis("指定ﾊﾟﾗﾒｰﾀが違います。")),
              std::string::npos)
        << result.errors;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.file("page.html")));
}

}  // namespace
}  // namespace zoltea
