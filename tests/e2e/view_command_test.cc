// kestramo-view on real files, and its page in a real browser.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/command_runner.h"
#include "support/hr_builder.h"
#include "support/report_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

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
  const auto help = run_view({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("REPORT-FILE HTML-FILE"), std::string::npos);
}

#ifndef _WIN32
// Console messages of the page, as headless Chromium logs them.
std::string console_lines(const std::string& log) {
  std::string lines;
  std::size_t at = 0;
  while ((at = log.find(":CONSOLE", at)) != std::string::npos) {
    const std::size_t end = log.find('\n', at);
    lines += log.substr(at, end - at) + "\n";
    at = end;
  }
  return lines;
}
#endif

TEST(Browser, ThePageLoadsWithEverySectionAndChartAndNoConsoleError) {
#ifdef _WIN32
  GTEST_SKIP()
      << "Chromium cannot run under Wine; the Linux suite loads the page";
#else
  const std::string chromium = "/usr/bin/chromium";
  if (!std::filesystem::exists(chromium))
    GTEST_SKIP() << "no " << chromium << " (scripts/test.sh installs it)";
  TemporaryFolder folder;
  write_inputs(folder);
  ASSERT_EQ(run_view({"--results", folder.file("hr.txt"),
                      folder.file("report.txt"), folder.file("page.html")})
                .status,
            0);
  write_file(folder.file("broken.html"),
             "<html><body><script>nosuch();</script></body></html>");
  const auto load = [&](const std::string& page) {
    testing::CommandOptions options;
    options.program = chromium;
    options.environment = {"HOME=" + folder.file("home")};
    return testing::run_kestramo({"--headless", "--no-sandbox", "--disable-gpu",
                                  "--enable-logging=stderr", "--v=0",
                                  "--user-data-dir=" + folder.file("profile"),
                                  "--dump-dom", "file://" + folder.file(page)},
                                 options);
  };
  const auto loaded = load("page.html");
  ASSERT_EQ(loaded.status, 0) << loaded.errors;
  EXPECT_NE(loaded.output.find("id=\"race-1\""), std::string::npos);
  EXPECT_NE(loaded.output.find("id=\"race-2\""), std::string::npos);
  std::size_t charts = 0;
  for (std::size_t at = loaded.output.find("<svg"); at != std::string::npos;
       at = loaded.output.find("<svg", at + 1)) {
    ++charts;
  }
  EXPECT_EQ(charts, 5u);  // two per race and the running balance
  EXPECT_EQ(console_lines(loaded.errors), "");
  // The check sees a console error where there is one.
  EXPECT_NE(console_lines(load("broken.html").errors), "");
#endif
}

}  // namespace
}  // namespace zoltea
