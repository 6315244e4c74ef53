// kestramo-view in memory: the page of hand-made reports, with and without
// results.
#include <gtest/gtest.h>

#include <string>

#include "support/expected_report.h"
#include "support/hr_builder.h"
#include "support/memory_stream.h"
#include "support/report_builder.h"
#include "support/sjis.h"
#include "view/view_run.h"

namespace zoltea {
namespace {

using testing::dos;
using testing::field_rows;
using testing::hr_record;
using testing::HrSpec;
using testing::report_of;
using testing::ReportSectionSpec;
using testing::sjis;

// The messages in errors come on success as well as on failure, and in Shift_JIS, while the page
// is UTF-8.
struct View {
  int status;
  std::string page;
  std::string errors;
};

// Runs the whole view over strings. A null hr means a run without results, which is not the same
// as an empty results file.
View view(const std::string& report, const std::string* hr) {
  View out;
  MemorySource report_source(report, 11);
  // Built in either case, but its address is passed on below only when there are results.
  MemorySource hr_source(hr != nullptr ? *hr : std::string_view(), 13);
  MemorySink page(out.page), errors(out.errors);
  out.status = view_on_streams(
      report_source, hr != nullptr ? &hr_source : nullptr, page, errors);
  return out;
}

// Counts the places where part begins. The search resumes one byte after each match, so
// overlapping ones count too.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

// One race whose marks and picks agree: rows count from 0 and picks are horse numbers, so rows[6]
// is horse 7, the first pick. With results it settles as 3 win, 3 place and 2 quinella bets.
ReportSectionSpec ten_runners(const std::string& header) {
  ReportSectionSpec section;
  section.header = header;
  section.rows = field_rows(10);
  section.rows[6].mark = "◎";
  section.rows[2].mark = "○";
  section.rows[0].mark = "▲";
  section.picks[0] = 7;
  section.picks[1] = 3;
  section.picks[2] = 1;
  section.pairs = {{2, 7}, {3, 7}};
  return section;
}

// The markup sits in the race header, which the page shows. The date stays in front of it, so the
// same race can also be settled against an HR record.
const std::string HOSTILE =
    "第5回中山8日 11R  2026/12/20 <script>alert(1)</script> & ｵｯｽﾞ";

TEST(View, EveryRaceIsASectionWithItsChartsAndEveryInputTextIsEscaped) {
  const std::string report =
      report_of({ten_runners(HOSTILE), ten_runners("第5回中山8日 12R")});
  const View out = view(report, nullptr);
  ASSERT_EQ(out.status, 0) << out.errors;
  EXPECT_TRUE(out.page.starts_with("<!DOCTYPE html>\r\n<html lang=\"ja\">"));
  EXPECT_NE(out.page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_EQ(count(out.page, "<section class=\"race\""), 2u);
  EXPECT_EQ(count(out.page, "<figure class=\"shares\"><svg"), 2u);
  EXPECT_EQ(count(out.page, "<figure class=\"indices\"><svg"), 2u);
  // Holds for the page's own markup too: a script element added to the page would fail here.
  EXPECT_EQ(count(out.page, "<script"), 0u);
  EXPECT_NE(out.page.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; ｵｯｽﾞ"),
            std::string::npos);
  // Three marked horses in each of the two races.
  EXPECT_EQ(count(out.page, "<tr class=\"marked\">"), 6u);
  EXPECT_NE(out.page.find(">50.0</text>"), std::string::npos);
  // Without results there is nothing to total.
  EXPECT_EQ(out.page.find("class=\"totals\""), std::string::npos);
  // Each pair kept whole on a line.
  EXPECT_NE(out.page.find("<b>馬連</b> <span class=\"pair\">02-07</span>, "
                          "<span class=\"pair\">03-07</span>"),
            std::string::npos);
  EXPECT_EQ(out.errors,
            dos(sjis(testing::banner_utf8() +
                     "ゾルテア:      2レースをﾍﾟｰｼﾞにしました。\n")));
}

TEST(View, ResultsSettleEachBetAndOpenThePageWithTheTotals) {
  const std::string report = report_of(
      {ten_runners(HOSTILE), ten_runners("第5回中山8日 12R  2026/12/20")});
  HrSpec result;
  result.win = {{"07", 1540}};
  // Horses 7 and 3 are picked and pay 420 + 150 = 570; horse 5 pays but was not picked, so its 330
  // must stay out of the return. With the win on 7 and the pair 02-07 that makes the 4 hits of the
  // totals.
  result.place = {{"07", 420}, {"03", 150}, {"05", 330}};
  result.quinella = {{"0207", 8760}};
  const std::string hr = hr_record(result) + "\r\n";
  const View out = view(report, &hr);
  ASSERT_EQ(out.status, 0) << out.errors;
  const std::size_t totals = out.page.find("<section class=\"totals\">");
  ASSERT_NE(totals, std::string::npos);
  EXPECT_LT(totals, out.page.find("<section class=\"race\""));
  EXPECT_NE(out.page.find("<polyline"), std::string::npos);
  EXPECT_NE(out.page.find("単勝 07 (1,540円)"), std::string::npos);
  EXPECT_NE(
      out.page.find("<td>馬連</td><td>02-07</td><td class=\"n\">100</td>"
                    "<td class=\"n\">8,760</td><td class=\"hit\">的中</td>"),
      std::string::npos);
  // The record covers the first race only, so the second says that it has no payouts.
  EXPECT_NE(out.page.find("払戻データがありません。"), std::string::npos);
  // Totals: one race settled, 8 bets, stake 800, return 1,540 + 570 + 8,760.
  EXPECT_NE(out.page.find("<tr><th>合計</th><td class=\"n\">1</td><td "
                          "class=\"n\">8</td><td class=\"n\">4</td><td "
                          "class=\"n money\">800</td><td class=\"n money\">"
                          "10,870</td>"),
            std::string::npos);
  // A run with results ends as the backtest's does: the races settled, then
  // those without payouts.
  EXPECT_EQ(out.errors,
            dos(sjis(testing::banner_utf8() +
                     "ゾルテア:      1レースを精算しました。\n"
                     "ゾルテア:      1レースは払戻ﾃﾞｰﾀがありません。\n")));
}

// Fields of ten buy their pairs as 馬連: no 枠連 row, payout or chart line,
// and the totals say why, once.
TEST(View, ATypeTheRunBoughtNoneOfIsLeftOutAndSaidWhyOnce) {
  const std::string report =
      report_of({ten_runners("第5回中山8日 11R  2026/12/20")});
  HrSpec result;
  result.win = {{"07", 1540}};
  // A payout for the type nobody bought, so that the test would notice if it were shown.
  result.bracket_quinella = {{"35", 900}};
  result.quinella = {{"0207", 8760}};
  const std::string hr = hr_record(result) + "\r\n";
  const View out = view(report, &hr);
  ASSERT_EQ(out.status, 0) << out.errors;
  // Only the note names it: the type, and the report's label.
  EXPECT_EQ(count(out.page, "枠連は1点も買っていないため"), 1u);
  // A row, payout or chart line of that type would raise this count.
  EXPECT_EQ(count(out.page, "枠連"), 2u);
  EXPECT_NE(out.page.find("<tr><th>馬連</th>"), std::string::npos);
}

// The first line must be the banner, so the run fails there with status 1. Its own banner still
// comes before the error message.
TEST(View, AReportOfAnotherShapeIsAnErrorNamingItsLine) {
  const View out = view("not a report\r\n", nullptr);
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(
      out.errors,
      dos(sjis(testing::banner_utf8() +
               "ゾルテア: ﾚﾎﾟｰﾄの1行目に異常があります。ﾊﾞﾅｰのはずです。\n")));
}

}  // namespace
}  // namespace zoltea
