/*
 * Builds the expected report text from shared pieces, so that a change of the layout is made in
 * one place. The full section embeds the same pick lines that are also offered alone, and banner,
 * section and summary share one rule line. The text is UTF-8 with LF; a test that needs other
 * bytes converts it.
 */
#include "support/expected_report.h"

#include <cstdio>

namespace zoltea::testing {

namespace {

const std::string RULE = std::string(79, '=') + "\n";

}  // namespace

std::string banner_utf8() {
  return RULE + "                        ゾルテア  ボルクス版\n" + RULE;
}

// Starts with an empty line, so it can follow the banner directly. Padding, including the spaces
// at the ends of rows without a mark, is part of the expected bytes.
std::string nakayama_section_utf8() {
  return "\n"
         "第3回中山8日 11R\n" +
         RULE + "枠番  馬番  単勝オッズ  複勝オッズ  単勝得票率  複勝得票率\n" +
         RULE +
         "  1     1       4.5         2.1        21.2        14.4      ▲\n"
         "  2     2      12.3         3.4         7.8         8.9        \n"
         "  3     3       3.2         1.5        29.9        20.2      ○\n"
         "  4     4      25.6         4.8         3.7         6.3        \n"
         "  5     5       8.9         2.6        10.7        11.7        \n"
         "  6     6      45.0         9.8         2.1         3.1        \n"
         "  7     7      15.4         1.7         6.2        17.8      ◎\n"
         "  7     8       6.7         2.9        14.3        10.4        \n"
         "  8     9      78.3        12.5         1.2         2.4        \n"
         "  8    10      33.1         6.4         2.9         4.7        \n" +
         RULE + "【単勝指数】   78.7 【複勝指数】   33.5\n" + RULE +
         nakayama_pick_lines_utf8() + RULE;
}

std::string nakayama_pick_lines_utf8() {
  return "【単勝・複勝】 07番  03番  01番\n"
         "【馬連】  02 - 07\n"
         "          04 - 07\n"
         "          05 - 07\n"
         "          02 - 03\n"
         "          03 - 04\n"
         "          03 - 05\n"
         "          03 - 07\n"
         "          01 - 03\n"
         "          01 - 05\n"
         "          01 - 08\n";
}

std::string summary_utf8(long long races) {
  char count[32];
  // Right-aligned in five columns: 12 races give three spaces and 12. A longer number widens the
  // line and is not cut.
  std::snprintf(count, sizeof count, "%5lld", races);
  return RULE + "ゾルテア:  " + count + "レースを分析しました。\n";
}

}  // namespace zoltea::testing
