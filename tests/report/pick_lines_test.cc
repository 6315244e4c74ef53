/*
 * Checks the text that write_pick_lines produces for one race, in Shift_JIS with CRLF line ends.
 * Tests fill a table through race_with_picks, render it into memory with pick_lines and compare.
 * The expected lines come from three passes: the first two pair the first and second pick with
 * runners whose win share lies inside a band, the third pairs the third pick with runners above a
 * bound of its own. A pair shows its lower number first, and the label appears only when the first
 * pass finds a partner.
 */
#include "report/pick_lines.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/expected_report.h"
#include "support/memory_stream.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::dos;
using testing::sjis;

// A passed race: horses 1..n in number order with these win shares.
RaceTable race_with_picks(const std::vector<double>& win_shares, int first,
                          int second, int third) {
  RaceTable table{};
  table.runner_count = static_cast<std::int16_t>(win_shares.size());
  for (std::size_t i = 0; i < win_shares.size(); ++i) {
    // Slots count from 1 and slot 0 stays zeroed. Brackets are left at zero too, so the numbers in
    // the expected pairs can only be horse numbers, even under the bracket label.
    table.slots[i + 1].number = static_cast<std::int16_t>(i + 1);
    table.slots[i + 1].win_share = win_shares[i];
  }
  table.picks[0] = static_cast<std::int16_t>(first);
  table.picks[1] = static_cast<std::int16_t>(second);
  table.picks[2] = static_cast<std::int16_t>(third);
  return table;
}

std::string pick_lines(const RaceTable& table,
                       const ScreeningLines& lines = {}) {
  std::string out;
  MemorySink sink(out);
  TextWriter report(sink);
  write_pick_lines(report, table, lines);
  report.flush();
  return out;
}

TEST(PickLines, NakayamaTenRunners) {
  const RaceTable table = race_with_picks(
      {21.23, 7.77, 29.85, 3.73, 10.73, 2.12, 6.20, 14.26, 1.22, 2.89}, 7, 3,
      1);
  EXPECT_EQ(pick_lines(table), dos(sjis(testing::nakayama_pick_lines_utf8())));
}

TEST(PickLines, NoLabelWhenTheFirstPassFindsNoPartner) {
  // Only runner 5, at 11.0, lies in the band, and it is the first pick itself, so the first pass
  // writes nothing. The second pass pairs it with 2; the third takes 1, 3 and 5 and skips its own
  // pick 6.
  const RaceTable table =
      race_with_picks({38.0, 2.4, 21.0, 2.6, 11.0, 22.5, 2.5}, 5, 2, 6);
  EXPECT_EQ(pick_lines(table), dos(sjis("【単勝・複勝】 05番  02番  06番\n"
                                        "          02 - 05\n"
                                        "          01 - 06\n"
                                        "          03 - 06\n"
                                        "          05 - 06\n")));
}

TEST(PickLines, BracketLabelUpToEightRunners) {
  const RaceTable eight =
      race_with_picks({38.0, 2.4, 21.0, 3.5, 11.0, 22.5, 1.0, 0.3}, 5, 2, 6);
  const std::string bracket_label =
      dos(sjis("【単勝・複勝】 05番  02番  06番\n【枠連】  04 - 05\n"));
  EXPECT_EQ(pick_lines(eight).substr(0, bracket_label.size()), bracket_label);
  // The ninth runner's 0.2 adds no partner, so the field size alone changes the label.
  const RaceTable nine = race_with_picks(
      {38.0, 2.4, 21.0, 3.5, 11.0, 22.5, 1.0, 0.3, 0.2}, 5, 2, 6);
  const std::string quinella_label =
      dos(sjis("【単勝・複勝】 05番  02番  06番\n【馬連】  04 - 05\n"));
  EXPECT_EQ(pick_lines(nine).substr(0, quinella_label.size()), quinella_label);
}

TEST(PickLines, BoundsAreStrict) {
  // Shares exactly on the bounds qualify in no pass; 8.0 is below the third
  // pass's bound and inside the others'.
  const RaceTable table = race_with_picks({3.0, 14.0, 8.0, 50.0}, 4, 4, 4);
  EXPECT_EQ(pick_lines(table), dos(sjis("【単勝・複勝】 04番  04番  04番\n"
                                        "【枠連】  03 - 04\n"
                                        "          03 - 04\n"
                                        "          02 - 04\n")));
}

TEST(PickLines, LinesGivenAreStrictAtTheirBounds) {
  // Band 2.5-9.5, third above 6.0; horse 6 carries all three picks. Each
  // bound is met exactly, just inside and just outside.
  ScreeningLines lines;
  lines.pair_low = 2.5;
  lines.pair_high = 9.5;
  lines.third_above = 6.0;
  // These are the doubles directly next to the bounds, so a comparison with a tolerance, or one
  // that includes the bound, would change the list.
  const double below_low = 2.4999999999999996, above_low = 2.5000000000000004;
  const double below_high = 9.4999999999999982, above_high = 9.5000000000000018;
  const RaceTable table =
      race_with_picks({2.5, below_low, above_low, 9.5, below_high, 50.0,
                       above_high, 6.0, 6.0000000000000009},
                      6, 6, 6);
  EXPECT_EQ(pick_lines(table, lines),
            dos(sjis("【単勝・複勝】 06番  06番  06番\n"
                     "【馬連】  03 - 06\n"
                     "          05 - 06\n"
                     "          06 - 08\n"
                     "          06 - 09\n"
                     "          03 - 06\n"
                     "          05 - 06\n"
                     "          06 - 08\n"
                     "          06 - 09\n"
                     "          04 - 06\n"
                     "          05 - 06\n"
                     "          06 - 07\n"
                     "          06 - 09\n")));
}

TEST(PickLines, APickNoRunnerCarriesIsWrittenAndSkipsNobody) {
  // No runner is numbered 0, so the third pass skips nobody and both runners pair with 00. The
  // first pass finds just its own pick 2 in the band, hence no label.
  const RaceTable table = race_with_picks({60.0, 10.0}, 2, 1, 0);
  EXPECT_EQ(pick_lines(table), dos(sjis("【単勝・複勝】 02番  01番  00番\n"
                                        "          01 - 02\n"
                                        "          00 - 01\n"
                                        "          00 - 02\n")));
}

TEST(PickLines, OnlyTheWinPlaceLineWhenNoPassFindsAPartner) {
  // 1.0 and 2.0 lie below the band and 97.0 above it; the third pass accepts only 97.0, which is
  // its own pick.
  const RaceTable table = race_with_picks({97.0, 1.0, 2.0}, 2, 3, 1);
  EXPECT_EQ(pick_lines(table), dos(sjis("【単勝・複勝】 02番  03番  01番\n")));
}

}  // namespace
}  // namespace zoltea
