/*
 * Checks the complete section that write_race_section writes for a race that passed screening:
 * header, odds table, indices and pick lines between rules. The tests take the table from
 * prepared_race, alter at most its header, and read the bytes back through section_of, which
 * depends on the section flushing itself.
 */
#include "report/race_section.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/expected_report.h"
#include "support/memory_stream.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::dos;
using testing::sjis;

const std::string RULE = std::string(79, '=') + "\n";

// A passed three-runner race as screen_race leaves it.
RaceTable prepared_race(const char* header) {
  RaceTable table{};
  std::strcpy(table.header_line, header);
  table.runner_count = 3;
  const struct {
    std::int16_t bracket, number;
    double win_odds, place_odds, win_share, place_share;
    const char* mark;
  } rows[] = {
      {1, 1, 1234.5, 0.0, 0.25, 12.25, "  "},
      {2, 2, 2.0, 1.1, 60.0, 50.0, "\x81\x9D"},
      {3, 3, 3.0, 1.3, 39.75, 37.75, "\x81\x9B"},
  };
  for (int slot = 1; slot <= 3; ++slot) {
    HorseSlot& horse = table.slots[slot];
    horse.bracket = rows[slot - 1].bracket;
    horse.number = rows[slot - 1].number;
    horse.win_odds = rows[slot - 1].win_odds;
    horse.place_odds = rows[slot - 1].place_odds;
    horse.win_share = rows[slot - 1].win_share;
    horse.place_share = rows[slot - 1].place_share;
    std::strcpy(horse.mark, rows[slot - 1].mark);
  }
  std::strcpy(table.slots[4].mark, "\x81\xA3");  // marked but not a runner
  table.win_index = 1000.0;
  table.place_index = 2.25;
  table.picks[0] = 2;
  table.picks[1] = 3;
  // The third pick names a number that no runner carries, so runners 2 and 3 both pair with it.
  // Neither of the first two passes finds a partner, which is why the expected section has no pair
  // label.
  table.picks[2] = 4;
  return table;
}

std::string section_of(const RaceTable& table) {
  std::string out;
  MemorySink sink(out);
  TextWriter report(sink);
  write_race_section(report, table);
  return out;  // written by the section's own flush
}

TEST(RaceSection, WritesTheTenLinesWithWidenedFields) {
  const std::string header = sjis("第5回阪神6日 100% 3R\n");
  const std::string expected = dos(
      sjis("\n第5回阪神6日 100% 3R\n") + RULE +
      sjis("枠番  馬番  単勝オッズ  複勝オッズ  単勝得票率  複勝得票率\n") +
      RULE +
      "  1     1     1234.5         0.0         0.3        12.3        \n" +
      sjis("  2     2       2.0         1.1        60.0        50.0      ◎\n") +
      sjis("  3     3       3.0         1.3        39.8        37.8      ○\n") +
      RULE + sjis("【単勝指数】 1000.0 【複勝指数】    2.3\n") + RULE +
      sjis("【単勝・複勝】 02番  03番  04番\n          02 - 04\n          03 - "
           "04\n") +
      RULE);
  EXPECT_EQ(section_of(prepared_race(header.c_str())), expected);
}

TEST(RaceSection, HeaderOfFullLengthRunsIntoTheRuleLine) {
  // With its terminating null this header takes 256 bytes in header_line. It has no line feed, so
  // the rule follows on the same line: 2 bytes of CRLF, 255 of header, then 79 signs and CRLF.
  const std::string header = sjis("第5回阪神6日 ") + std::string(242, 'x');
  ASSERT_EQ(header.size(), 255u);
  const std::string section = section_of(prepared_race(header.c_str()));
  EXPECT_EQ(section.substr(0, 2 + 255 + 81), "\r\n" + header + dos(RULE));
}

TEST(RaceSection, EveryLineFeedFollowsACarriageReturn) {
  const std::string section =
      section_of(prepared_race(sjis("第5回阪神6日 3R\n").c_str()));
  for (std::size_t at = 0; at < section.size(); ++at) {
    if (section[at] == '\n') {
      // The index is unsigned, so a line feed at 0 would make the next check read far outside the
      // string.
      ASSERT_GT(at, 0u);
      EXPECT_EQ(section[at - 1], '\r') << at;
    }
  }
}

}  // namespace
}  // namespace zoltea
