// kestramo reports for tests, laid out by hand from the report layout (apart
// from the program's writer), for the readers of reports.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zoltea::testing {

struct ReportRow {
  int bracket;
  int number;
  const char* mark = "  ";  // UTF-8: "  ", "◎", "○" or "▲"
  double win_share = 8.0;
};

struct ReportSectionSpec {
  std::string header = "第5回中山8日 11R  2026/12/20  確定オッズ";  // UTF-8
  std::vector<ReportRow> rows;
  int picks[3] = {1, 2, 3};
  std::vector<std::pair<int, int>> pairs;  // smaller first
  bool labelled = true;  // the first pair line carries the field's label
};

// Rows for horses 1..n with their brackets as a field of n gets them.
// REQUIRES: runners <= 16.
std::vector<ReportRow> field_rows(int runners);

// The section's lines, UTF-8 with LF.
std::string report_section_utf8(const ReportSectionSpec& section);

// The banner and the sections, as kestramo writes them (Shift_JIS, CR LF).
std::string report_of(const std::vector<ReportSectionSpec>& sections);

}  // namespace zoltea::testing
