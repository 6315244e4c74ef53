// The HR reader on records put together field by field: each field read from
// its place, unused entries passed over, and the two faults it names.
#include "settlement/hr_record.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/hr_builder.h"

namespace zoltea {
namespace {

using testing::hr_record;
using testing::HrSpec;

HrRecord parsed(const std::string& line) {
  HrRecord record{};
  HrFault fault{};
  EXPECT_EQ(parse_hr_record(line, record, fault), HrParse::record);
  return record;
}

TEST(HrRecord, ReadsTheRaceTheFlagsAndTheRefunds) {
  HrSpec spec;
  spec.data_kind = '9';
  spec.not_held = "0100";
  spec.special = "0001";
  spec.refunded_horses = {1, 28};
  spec.refunded_brackets = {8};
  spec.refunded_same_brackets = {3};
  const HrRecord record = parsed(hr_record(spec));
  EXPECT_EQ(record.data_kind, '9');
  EXPECT_EQ(record.year, 2026);
  EXPECT_EQ(record.month_day, 1220);
  EXPECT_EQ(record.course_code, 6);
  EXPECT_EQ(record.kai, 5);
  EXPECT_EQ(record.day, 8);
  EXPECT_EQ(record.race, 11);
  EXPECT_EQ(record.starters, 10);
  const bool not_held[] = {false, true, false, false};
  const bool special[] = {false, false, false, true};
  for (int type = 0; type < BET_TYPE_COUNT; ++type) {
    EXPECT_EQ(record.not_held[type], not_held[type]) << type;
    EXPECT_EQ(record.special[type], special[type]) << type;
  }
  for (int horse = 1; horse <= 28; ++horse)
    EXPECT_EQ(record.refunded_horse[horse], horse == 1 || horse == 28) << horse;
  for (int bracket = 1; bracket <= 8; ++bracket) {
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
  line.replace(THIRD_PLACE_PAYOUT - 1, 9, 9, ' ');
  const HrRecord record = parsed(line);
  ASSERT_EQ(record.entry_count[WIN_BET], 2);
  EXPECT_EQ(record.entries[WIN_BET][1].selection, 3);
  EXPECT_EQ(record.entries[WIN_BET][1].payout, 180);
  EXPECT_EQ(record.entry_count[PLACE_BET], 2);
  ASSERT_EQ(record.entry_count[BRACKET_QUINELLA_BET], 2);
  EXPECT_EQ(record.entries[BRACKET_QUINELLA_BET][0].selection, 305);
  EXPECT_EQ(record.entries[BRACKET_QUINELLA_BET][1].selection, 0);
  EXPECT_EQ(record.entries[BRACKET_QUINELLA_BET][1].payout, 70);
  ASSERT_EQ(record.entry_count[QUINELLA_BET], 1);
  EXPECT_EQ(record.entries[QUINELLA_BET][0].selection, 307);
  EXPECT_EQ(record.entries[QUINELLA_BET][0].payout, 123456789);
}

TEST(HrRecord, OtherTypesPassAndFaultsNameWhatIsWrong) {
  HrRecord record{};
  HrFault fault{};
  EXPECT_EQ(parse_hr_record("SE7201", record, fault), HrParse::other_type);

  const std::string whole = hr_record(HrSpec{});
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
    std::string damaged = whole;
    damaged[position - 1] = byte;
    EXPECT_EQ(parse_hr_record(damaged, record, fault), HrParse::malformed);
    EXPECT_FALSE(fault.length);
    EXPECT_EQ(fault.position, static_cast<std::size_t>(position));
  }
}

}  // namespace
}  // namespace zoltea
