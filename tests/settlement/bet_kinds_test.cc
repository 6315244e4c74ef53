// The table of bet kinds as its users rely on it: every word names one
// kind and reads back as it, each colour tells a kind apart on the pages,
// the payout blocks of an HR record follow one another as JV-Data lays
// them out with their flags in the same order, and a 特払 returns less than
// the stake.
#include "settlement/bet_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "settlement/hr_record.h"

namespace zoltea {
namespace {

TEST(BetKinds, EveryWordNamesOneKindAndReadsBackAsIt) {
  std::set<std::string_view> csv, shift_jis, utf8, colours;
  for (const BetKind& kind : BET_KINDS) {
    EXPECT_TRUE(csv.insert(kind.csv).second) << kind.csv;
    EXPECT_TRUE(shift_jis.insert(kind.name.shift_jis).second) << kind.csv;
    EXPECT_TRUE(utf8.insert(kind.name.utf8).second) << kind.csv;
    EXPECT_TRUE(colours.insert(kind.colour).second) << kind.csv;
    // The CSV's word is what --buy and the sweep's facts read.
    BetType read = kind.type == BetType::win ? BetType::wide : BetType::win;
    EXPECT_TRUE(bet_type_named(kind.csv, read)) << kind.csv;
    EXPECT_EQ(read, kind.type) << kind.csv;
    // A colour is written into the page's style as it is.
    ASSERT_EQ(kind.colour.size(), 7u) << kind.csv;
    EXPECT_EQ(kind.colour[0], '#') << kind.csv;
    EXPECT_EQ(kind.colour.find_first_not_of("0123456789abcdef", 1),
              std::string_view::npos)
        << kind.csv;
  }
  BetType type = BetType::place;
  for (std::string_view word : {"", "Win", "win ", "trifecta", "chosen"}) {
    EXPECT_FALSE(bet_type_named(word, type)) << word;
    EXPECT_EQ(type, BetType::place) << word;
  }
}

// The width of one paying entry: its selection, the payout, the popularity.
std::size_t entry_width(const BetKind& kind) {
  const std::size_t numbers = kind.selection == SelectionForm::horse ? 1 : 2;
  return numbers * kind.hr.number_width + kind.hr.payout_width +
         kind.hr.popularity_width;
}

TEST(BetKinds, TheHrBlocksFollowOneAnotherWithTheirFlagsInTheSameOrder) {
  std::vector<const BetKind*> by_position;
  for (const BetKind& kind : BET_KINDS) by_position.push_back(&kind);
  std::sort(by_position.begin(), by_position.end(),
            [](const BetKind* a, const BetKind* b) {
              return a->hr.position < b->hr.position;
            });
  // 単勝 from byte 103, each block right after the one before.
  std::size_t next = 103;
  int flag = 0;
  for (const BetKind* kind : by_position) {
    EXPECT_EQ(kind->hr.position, next) << kind->csv;
    next = kind->hr.position +
           static_cast<std::size_t>(kind->hr.entries) * entry_width(*kind);
    // A bracket is one digit, a horse number two.
    EXPECT_EQ(kind->hr.number_width,
              kind->selection == SelectionForm::bracket_pair ? 1u : 2u)
        << kind->csv;
    // JV-Data's kinds stand in the same order in the flags as in the
    // blocks, with no flag of ours between.
    EXPECT_EQ(kind->hr.flag, flag++) << kind->csv;
    // A shortest record holds every block up to the quinella's.
    if (kind->type == BetType::quinella) {
      EXPECT_EQ(next - 1, HR_SHORTEST_LENGTH);
    }
  }
  // Each flag within its group: 不成立, 特払, 返還 nine kinds apart.
  for (std::size_t at = 0; at + 1 < std::size(HR_FLAG_POSITIONS); ++at) {
    EXPECT_LE(HR_FLAG_POSITIONS[at] + static_cast<std::size_t>(flag),
              HR_FLAG_POSITIONS[at + 1]);
  }
}

TEST(BetKinds, ASpecialPayoutReturnsLessThanTheStake) {
  for (const BetKind& kind : BET_KINDS) {
    EXPECT_GT(kind.special_payout, 0) << kind.csv;
    EXPECT_LT(kind.special_payout, 100) << kind.csv;
  }
}

}  // namespace
}  // namespace zoltea
