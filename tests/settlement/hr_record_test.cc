// The HR reader on records put together field by field: each field read from
// its place, unused entries passed over, and the two faults it names.
#include "settlement/hr_record.h"

#include <gtest/gtest.h>

#include <string>

#include "settlement/settle_rules.h"
#include "support/hr_builder.h"

namespace zoltea {
namespace {

using testing::hr_record;
using testing::HrSpec;

// A gtest ASSERT can't stand in a function that returns a value, so a failed parse is only
// recorded here and the caller goes on with whatever the record then holds.
HrRecord parsed(const std::string& line) {
  HrRecord record{};
  HrFault fault{};
  EXPECT_EQ(parse_hr_record(line, record, fault), HrParse::record);
  return record;
}

TEST(HrRecord, ReadsTheRaceTheFlagsAndTheRefunds) {
  HrSpec spec;
  spec.data_kind = HR_RACE_CANCELLED;
  // One character per kind: the 1 in second place marks place as not held, and the 1 in fourth
  // place below marks quinella. Flags in different places show a reader that mixes up the two
  // groups.
  spec.not_held = "0100";
  spec.special = "0001";
  spec.refunded_horses = {1, 28};
  spec.refunded_brackets = {8};
  spec.refunded_same_brackets = {3};
  const HrRecord record = parsed(hr_record(spec));
  EXPECT_EQ(record.data_kind, HR_RACE_CANCELLED);
  EXPECT_EQ(record.key, (RaceKey{2026, 1220, 6, 5, 8, 11}));
  EXPECT_EQ(record.starters, 10);
  // The record's flags stand win, place, bracket quinella, quinella.
  for (BetType type : BET_TYPES) {
    const int at = type_index(type);
    EXPECT_EQ(record.not_held[at], type == BetType::place) << at;
    EXPECT_EQ(record.special[at], type == BetType::quinella) << at;
  }
  // Every number is checked, not just the two refunded, so a table read one slot off fails. 1 and
  // 28 are the ends of the range.
  for (int horse = 1; horse <= 28; ++horse)
    EXPECT_EQ(record.refunded_horse[horse], horse == 1 || horse == 28) << horse;
  for (int bracket = 1; bracket <= 8; ++bracket) {
    // The two bracket tables hold different numbers, 8 and 3, so reading one in place of the other
    // is noticed.
    EXPECT_EQ(record.refunded_bracket[bracket], bracket == 8) << bracket;
    EXPECT_EQ(record.refunded_same_bracket[bracket], bracket == 3) << bracket;
  }
}

TEST(HrRecord, ReadsEveryEntryAndPassesOverTheUnused) {
  HrSpec spec;
  spec.win = {{"07", 210}, {"03", 180}};  // a dead heat
  spec.place = {{"07", 110}, {"03", 120}, {"00", 0}};
  spec.bracket_quinella = {{"35", 900}, {"00", 70}};  // 00 with an amount
  spec.quinella = {{"0307", 123456789}};
  std::string line = hr_record(spec);
  // The third place entry 00 without an amount, as in a field of seven.
  constexpr std::size_t THIRD_PLACE_PAYOUT = 142 + 2 * 13 + 2;
  // 142 + 26 + 2 is position 170 counted from 1, hence index 169. Nine blanks take the place of
  // nine bytes, so the length is kept and the blocks behind stay where they are.
  line.replace(THIRD_PLACE_PAYOUT - 1, 9, 9, ' ');
  const HrRecord record = parsed(line);
  const auto entries = [&](BetType type) {
    return record.entries[type_index(type)];
  };
  const auto count = [&](BetType type) {
    return record.entry_count[type_index(type)];
  };
  ASSERT_EQ(count(BetType::win), 2);
  EXPECT_EQ(entries(BetType::win)[1].selection, horse_selection(3));
  EXPECT_EQ(entries(BetType::win)[1].payout, 180);
  // Three entries were written, and the one with 00 and a blank amount is not counted.
  EXPECT_EQ(count(BetType::place), 2);
  ASSERT_EQ(count(BetType::bracket_quinella), 2);
  EXPECT_EQ(entries(BetType::bracket_quinella)[0].selection,
            pair_selection(3, 5));
  // 00 with an amount is a real entry: it is kept, with an empty selection, and its 70 yen is read
  // like any other payout.
  EXPECT_EQ(entries(BetType::bracket_quinella)[1].selection, Selection{});
  EXPECT_EQ(entries(BetType::bracket_quinella)[1].payout, 70);
  ASSERT_EQ(count(BetType::quinella), 1);
  EXPECT_EQ(entries(BetType::quinella)[0].selection, pair_selection(3, 7));
  // Nine different digits fill the whole field, so a dropped or shifted byte would change the
  // value.
  EXPECT_EQ(entries(BetType::quinella)[0].payout, 123456789);
}

TEST(HrRecord, AWideBlockIsReadAndARecordCutBeforeItSoldNone) {
  HrSpec spec;
  spec.quinella = {{"0307", 1200}};
  spec.wide = {{"0307", 410}, {"0507", 880}, {"0305", 1020}};
  const std::string whole = hr_record(spec);
  const HrRecord record = parsed(whole);
  ASSERT_EQ(record.entry_count[type_index(BetType::wide)], 3);
  EXPECT_EQ(record.entries[type_index(BetType::wide)][1].selection,
            pair_selection(5, 7));
  EXPECT_EQ(record.entries[type_index(BetType::wide)][1].payout, 880);
  // Cut after the quinella block, the record still settles its other kinds;
  // its ワイド was not sold.
  constexpr std::size_t WIDE_BLOCK_OPENS = 294;
  // The block opens at position 294 counted from 1, so the 293 bytes before it are kept.
  const HrRecord cut = parsed(whole.substr(0, WIDE_BLOCK_OPENS - 1));
  EXPECT_EQ(cut.entry_count[type_index(BetType::quinella)], 1);
  EXPECT_EQ(cut.entry_count[type_index(BetType::wide)], 0);
  // The bet starts out as a miss with -1 for its amounts, so the check below passes only if
  // settle_bet really changes the result.
  Bet wide = {BetType::wide, pair_selection(3, 7), -1, -1, BetResult::miss, 1};
  settle_bet(cut, wide);
  EXPECT_EQ(static_cast<int>(wide.result),
            static_cast<int>(BetResult::not_sold));
}

TEST(HrRecord, OtherTypesPassAndFaultsNameWhatIsWrong) {
  HrRecord record{};
  HrFault fault{};
  // Six bytes are too few for an HR record, yet the answer is other_type and not malformed: the
  // type counts before the length.
  EXPECT_EQ(parse_hr_record("SE7201", record, fault), HrParse::other_type);

  const std::string whole = hr_record(HrSpec{});
  // The shortest length itself still parses; one byte less is the length fault, whose value is the
  // length found.
  EXPECT_EQ(parse_hr_record(whole.substr(0, HR_SHORTEST_LENGTH), record, fault),
            HrParse::record);
  EXPECT_EQ(
      parse_hr_record(whole.substr(0, HR_SHORTEST_LENGTH - 1), record, fault),
      HrParse::malformed);
  EXPECT_TRUE(fault.length);
  EXPECT_EQ(fault.value, static_cast<long long>(HR_SHORTEST_LENGTH - 1));

  // Position 12 opens the year; position 33 is the place 不成立 flag, which
  // must be 0 or 1.
  for (const auto& [position, byte] :
       {std::pair{12, 'x'}, std::pair{33, '2'}}) {
    // Each pass damages a fresh copy, so the record has one fault only.
    std::string damaged = whole;
    damaged[position - 1] = byte;
    EXPECT_EQ(parse_hr_record(damaged, record, fault), HrParse::malformed);
    // The short record above left this flag set in the same fault, so the parser has to clear it
    // when the fault is a byte.
    EXPECT_FALSE(fault.length);
    EXPECT_EQ(fault.position, static_cast<std::size_t>(position));
  }
}

}  // namespace
}  // namespace zoltea
