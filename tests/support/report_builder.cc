/*
 * Builds race reports as test input from a section's header, rows, picks and pairs. Text is put
 * together in UTF-8 with LF, and only report_of turns the whole into Shift_JIS with CR LF. Odds
 * and other figures that no spec field sets are constants, the same in every section.
 */
#include "support/report_builder.h"

#include <cstdio>

#include "support/expected_report.h"
#include "support/sjis.h"

namespace zoltea::testing {

namespace {

const std::string RULE = std::string(79, '=') + "\n";

std::string two_digits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

std::vector<ReportRow> field_rows(int runners) {
  // Brackets of a field of nine to sixteen runners: the last ones share.
  std::vector<ReportRow> rows;
  for (int number = 1; number <= runners; ++number) {
    int bracket = number;
    if (runners > 8) {
      // The first 16 - runners horses keep a bracket each and the rest pair up: of 11, horses 1 to
      // 5 stay alone, 6 and 7 share bracket 6, 10 and 11 bracket 8.
      const int singles = 16 - runners;
      bracket =
          number <= singles ? number : singles + (number - singles + 1) / 2;
    }
    rows.push_back({bracket, number});
  }
  return rows;
}

std::string report_section_utf8(const ReportSectionSpec& section) {
  std::string text =
      "\n" + section.header + "\n" + RULE +
      "枠番  馬番  単勝オッズ  複勝オッズ  単勝得票率  複勝得票率\n" + RULE;
  for (const ReportRow& row : section.rows) {
    char line[128];
    std::snprintf(
        line, sizeof line,
        " %2d    %2d     %5.1f       %5.1f       %5.1f       %5.1f      ",
        row.bracket, row.number, 5.0, 2.0, row.win_share, 9.5);
    text += std::string(line) + row.mark + "\n";
  }
  text += RULE + "【単勝指数】   78.7 【複勝指数】   33.5\n" + RULE;
  text += "【単勝・複勝】 " + two_digits(section.picks[0]) + "番  " +
          two_digits(section.picks[1]) + "番  " + two_digits(section.picks[2]) +
          "番\n";
  const std::string label =
      section.rows.size() > 8 ? "【馬連】  " : "【枠連】  ";
  bool first = true;
  for (const auto& [smaller, larger] : section.pairs) {
    // Ten blanks match the label's Shift_JIS width, four two-byte characters and two spaces, so
    // the pairs line up.
    text += (first && section.labelled ? label : std::string(10, ' ')) +
            two_digits(smaller) + " - " + two_digits(larger) + "\n";
    first = false;
  }
  return text + RULE;
}

std::string report_of(const std::vector<ReportSectionSpec>& sections) {
  std::string text = banner_utf8();
  for (const ReportSectionSpec& section : sections)
    text += report_section_utf8(section);
  return dos(sjis(text));
}

}  // namespace zoltea::testing
