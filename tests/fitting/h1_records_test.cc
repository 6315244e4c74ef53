// The H1 reader on records built here: a record cut after its 票数合計 and
// a whole one, refunds from the flags or the totals, and a table of damaged
// bytes and lengths, each naming its byte or its length; the file reader's
// lines and messages.
#include "fitting/h1_records.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "platform/shift_jis.h"
#include "support/h1_builder.h"
#include "support/memory_stream.h"

namespace zoltea {
namespace {

// `position` counts from 1, as the faults do, so byte 41 is index 40. As many bytes are replaced
// as `text` holds, which keeps the record's length and every later position as they were, provided
// `text` ends within the line.
void put_at(std::string& line, std::size_t position, const std::string& text) {
  line.replace(position - 1, text.size(), text);
}

// 2011-04-30 東京 (05) 2回3日 11R, six horses: horse n staked 100 n on
// 単勝 and 50 n on 複勝; the totals their sums (2,100 and 1,050); cut to
// `length` bytes, or whole with 300 of 単勝 refunded.
std::string h1_line(std::size_t length = H1_SHORTEST_LENGTH) {
  testing::H1Spec spec;
  // Every horse's stake differs, and 単勝 differs from 複勝, so a figure read from a neighbouring
  // horse or from the other pool would not pass for the right one.
  for (int number = 1; number <= 6; ++number) {
    spec.win.push_back(100 * number);
    spec.place.push_back(50 * number);
  }
  // One byte under the whole length already builds a cut record, which is what the damage table's
  // row for that length relies on.
  spec.whole = length >= H1_WHOLE_LENGTH;
  spec.win_refunded = 300;
  std::string line = testing::h1_record(spec);
  // Cuts the built record, or fills it with blanks, so that the line has exactly the length asked
  // for.
  line.resize(length, ' ');
  return line;
}

TEST(H1Record, ACutRecordReadsItsStakesAndItsRefundsFromTheFlags) {
  std::string line = h1_line();
  // A single flag refunds the horse in both pools: horse 2 has 100 × 2 = 200 on 単勝 and 50 × 2 =
  // 100 on 複勝, the two refunds expected below.
  put_at(line, 41, "1");  // horse 2 refunded
  H1Stakes stakes;
  H1Fault fault{};
  ASSERT_EQ(parse_h1_record(line, stakes, fault), H1Parse::record);
  EXPECT_EQ(stakes.data_kind, '5');
  EXPECT_EQ(stakes.key, (RaceKey{2011, 430, 5, 2, 3, 11}));
  EXPECT_EQ(stakes.win.total, 2100);
  EXPECT_EQ(stakes.place.total, 1050);
  // The stakes are indexed by horse number, from 1. Going on to the last possible number checks
  // that the horses the record does not have read as 0.
  for (int number = 1; number <= H1_MOST_HORSES; ++number) {
    EXPECT_EQ(stakes.win.horses[number], number <= 6 ? 100 * number : 0);
    EXPECT_EQ(stakes.place.horses[number], number <= 6 ? 50 * number : 0);
  }
  EXPECT_EQ(stakes.win.refunded, 200);
  EXPECT_EQ(stakes.place.refunded, 100);
}

TEST(H1Record, AWholeRecordTakesItsRefundedTotals) {
  H1Stakes stakes;
  H1Fault fault{};
  ASSERT_EQ(parse_h1_record(h1_line(H1_WHOLE_LENGTH), stakes, fault),
            H1Parse::record);
  // 300 is also horse 3's 単勝 stake, but a refund of that horse by its flag would put 150 on 複勝 as
  // well. The 0 there shows that the figure is the record's own total.
  EXPECT_EQ(stakes.win.refunded, 300);
  EXPECT_EQ(stakes.place.refunded, 0);
}

// One row of the table: a sound record of `length` bytes, `bytes` written over it at `position`,
// and what the reader must answer.
struct Damage {
  const char* name;
  std::size_t length;
  std::size_t position;  // 0: none
  const char* bytes;
  H1Parse parse;
  // Compared only when `parse` is malformed. A wrong length is {true, 0, the length found}; a
  // wrong byte is {false, its position from 1, 0}.
  H1Fault fault;
};

// GoogleTest prints a failing parameter through this operator, which it finds because it stands in
// the namespace of Damage.
std::ostream& operator<<(std::ostream& out, const Damage& damage) {
  return out << damage.name;
}

class H1Damage : public ::testing::TestWithParam<Damage> {};

TEST_P(H1Damage, IsNamedByItsByteOrItsLength) {
  const Damage& damage = GetParam();
  std::string line = h1_line(damage.length);
  // Position 0 must skip the call: put_at subtracts 1 from an unsigned number, which would wrap
  // round and make replace throw.
  if (damage.position > 0) put_at(line, damage.position, damage.bytes);
  H1Stakes stakes;
  H1Fault fault{};
  ASSERT_EQ(parse_h1_record(line, stakes, fault), damage.parse);
  // Records read, or passed over as another type, have no fault to compare, and their rows leave
  // it empty.
  if (damage.parse != H1Parse::malformed) return;
  EXPECT_EQ(fault.length, damage.fault.length);
  EXPECT_EQ(fault.position, damage.fault.position);
  EXPECT_EQ(fault.value, damage.fault.value);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Bytes, H1Damage,
    ::testing::Values(
        Damage{"one byte short", H1_SHORTEST_LENGTH - 1, 0, "",
               H1Parse::malformed, {true, 0, 28875}},
        Damage{"cut inside a total", 28850, 0, "", H1Parse::malformed,
               {true, 0, 28850}},
        Damage{"a whole record one byte short reads as cut",
               H1_WHOLE_LENGTH - 1, 0, "", H1Parse::record, {}},
        Damage{"another record", H1_SHORTEST_LENGTH, 1, "HR",
               H1Parse::other_type, {}},
        Damage{"data kind", H1_SHORTEST_LENGTH, 3, "x", H1Parse::malformed,
               {false, 3, 0}},
        Damage{"year", H1_SHORTEST_LENGTH, 13, "O", H1Parse::malformed,
               {false, 13, 0}},
        Damage{"race number", H1_SHORTEST_LENGTH, 27, " ", H1Parse::malformed,
               {false, 27, 0}},
        Damage{"a win stake", H1_SHORTEST_LENGTH, 84 + 15 + 2 + 10, "-",
               H1Parse::malformed, {false, 84 + 15 + 2 + 10, 0}},
        Damage{"a place horse number half blank", H1_SHORTEST_LENGTH,
               504 + 15 * 3, " 4", H1Parse::malformed, {false, 504 + 45, 0}},
        Damage{"a horse number beyond 28", H1_SHORTEST_LENGTH, 84 + 15 * 2,
               "29", H1Parse::malformed, {false, 84 + 30, 0}},
        Damage{"horse number 00", H1_SHORTEST_LENGTH, 504, "00",
               H1Parse::malformed, {false, 504, 0}},
        Damage{"the place total's last byte", H1_SHORTEST_LENGTH, 28821, "*",
               H1Parse::malformed, {false, 28821, 0}},
        Damage{"a whole record's refunded total", H1_WHOLE_LENGTH, 28877 + 12,
               "?", H1Parse::malformed, {false, 28877 + 12, 0}}),
    [](const ::testing::TestParamInfo<Damage>& info) {
      // GoogleTest takes only letters, digits and underscores in these names, so "one byte short"
      // becomes "one_byte_short". The names must also differ from each other after the change.
      std::string name;
      // The cast is needed because isalnum is undefined for a negative char.
      for (const char* at = info.param.name; *at != '\0'; ++at)
        name += std::isalnum(static_cast<unsigned char>(*at)) ? *at : '_';
      return name;
    });
// clang-format on

std::string sjis(const char* utf8) { return shift_jis_from_utf8(utf8); }

TEST(H1File, ReadsItsRecordsAndNamesTheLineOfADamagedOne) {
  const std::string good = h1_line() + "\r\n";
  {
    // The RA line between the two H1 records is passed over without an error and without adding a
    // record, hence the count of 2.
    const std::string two = good + "RA" + std::string(50, '0') + "\r\n" + good;
    MemorySource source(two, 7);
    std::vector<H1Stakes> records;
    ASSERT_TRUE(read_h1_file(source, records).is_ok());
    EXPECT_EQ(records.size(), 2u);
  }
  struct Case {
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {good + "RA00\r\n" + h1_line().substr(0, 100) + "\r\n",
       sjis("3行目のH1ﾚｺｰﾄﾞに異常があります。ﾚｺｰﾄﾞ長が100ﾊﾞｲﾄです("
            "28876ﾊﾞｲﾄ以上のはず)。")},
      {good + h1_line().replace(20, 1, "A"),  // no line end at the end
       sjis("2行目のH1ﾚｺｰﾄﾞに異常があります。21ﾊﾞｲﾄ目が数字ではありません。")},
      {"HR0000\r\n", sjis("H1ﾚｺｰﾄﾞが1件もありません。")},
      {"", sjis("H1ﾚｺｰﾄﾞが1件もありません。")},
  };
  // The first two cases begin with a sound record, so one damaged line is enough to fail the whole
  // read.
  for (const Case& test : cases) {
    MemorySource source(test.bytes, 4096);
    std::vector<H1Stakes> records;
    const Status status = read_h1_file(source, records);
    ASSERT_FALSE(status.is_ok());
    EXPECT_EQ(status.message(), test.message);
  }
}

}  // namespace
}  // namespace zoltea
