/*
 * Checks the conversions between Shift_JIS, as code page 932 has it, and UTF-8: whole strings, a
 * decoder fed in pieces, and a sink that converts what is written through it. The rule that pieces
 * and whole agree runs through the tests, as a two-byte character may be cut anywhere. The choice
 * of UTF-8 from locale settings is tested here too.
 */
#include "platform/shift_jis.h"

#include <gtest/gtest.h>

#include <string>

#include "support/memory_stream.h"
#include "support/test_names.h"

namespace zoltea {
namespace {

struct DecodeCase {
  const char* name;
  std::string shift_jis;
  std::string utf8;
};

void PrintTo(const DecodeCase& row, std::ostream* out) { *out << row.name; }

class ShiftJisTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ShiftJisTest, DecodesAsCodePage932) {
  const DecodeCase& row = GetParam();
  EXPECT_EQ(utf8_from_shift_jis(row.shift_jis), row.utf8);
  // The same text whatever pieces it comes in.
  std::string pieces;
  ShiftJisDecoder decoder;
  // One byte per call is the hardest cut: each lead byte has to be held until the next call brings
  // its trail.
  for (char byte : row.shift_jis) decoder.decode(std::string(1, byte), pieces);
  // Needed for a lead that nothing follows: "a\x82" gives its replacement character here, since
  // until then a trail could still come.
  decoder.finish(pieces);
  EXPECT_EQ(pieces, row.utf8);
}

// EF BF BD is U+FFFD, the replacement character. A lead before 0x0A yields one of these and leaves
// the newline in place. Half-width katakana map by offset: 0xB5 is 0x14 past 0xA1, so U+FF61
// becomes U+FF75.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ShiftJisTest,
    ::testing::Values(
        DecodeCase{"ASCII and CR LF", "ab 1.5\r\n", "ab 1.5\r\n"},
        DecodeCase{"half-width katakana, first and last", "\xA1\xB5\xDF",
                   "｡ｵﾟ"},
        DecodeCase{"kanji of the JIS rows", "\x92\x86\x8E\x52\x91\xE6",
                   "中山第"},
        DecodeCase{"full-width signs", "\x81\x79\x81\x9D\x81\xA3\x81\x40",
                   "【◎▲　"},
        DecodeCase{"wave dash as code page 932 has it", "\x81\x60", "～"},
        DecodeCase{"NEC row 13", "\x87\x40\x87\x9C", "①∪"},
        DecodeCase{"NEC-selected IBM extensions", "\xED\x40", "纊"},
        DecodeCase{"IBM extensions", "\xFA\x40\xFC\x4B", "ⅰ黑"},
        DecodeCase{"user-defined area", "\xF0\x40", "\xEE\x80\x80"},
        DecodeCase{"a lone lead at the end", "a\x82", "a\xEF\xBF\xBD"},
        DecodeCase{"a lead before a byte that is no trail", "\x82\x0A",
                   "\xEF\xBF\xBD\n"},
        DecodeCase{"bytes that are no character", "\x80\xA0\xFD\xFF",
                   "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}),
    testing::RowName());

// The first argument that is neither null nor empty decides alone: "C" gives false although a
// later one names UTF-8. Case and hyphen of the codeset do not matter, nor does a modifier after
// "@".
TEST(LocaleIsUtf8, TakesTheFirstVariableSet) {
  EXPECT_TRUE(locale_is_utf8(nullptr, nullptr, "ja_JP.UTF-8"));
  EXPECT_TRUE(locale_is_utf8("C.utf8", nullptr, nullptr));
  EXPECT_TRUE(locale_is_utf8("", "en_US.UTF-8@euro", "C"));
  EXPECT_FALSE(locale_is_utf8("C", nullptr, "ja_JP.UTF-8"));
  EXPECT_FALSE(locale_is_utf8(nullptr, nullptr, "ja_JP.SJIS"));
  EXPECT_FALSE(locale_is_utf8(nullptr, nullptr, "ja_JP"));
  EXPECT_FALSE(locale_is_utf8(nullptr, nullptr, nullptr));
}

TEST(ShiftJisFromUtf8, TurnsAPathBackIntoTheBytesOfItsCharacters) {
  // A trail byte may be an ASCII letter, as in "\x83I"; 0x62 is spelled as an escape because a
  // plain b would extend the hex escape before it. A character that code page 932 lacks becomes
  // "?", and input that is not UTF-8 comes back unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"odds/2026.txt", "odds/2026.txt"},
      {"オッズ/ﾚｰｽ①.txt", "\x83I\x83\x62\x83Y/\xDA\xB0\xBD\x87\x40.txt"},
      {"競馬\u00E9", "\x8B\xA3\x94\x6E?"},  // é: no character of 932
      {"\x8B\xA3\x94\x6E.txt", "\x8B\xA3\x94\x6E.txt"},  // no UTF-8
      {"", ""}};
  for (const auto& [utf8, shift_jis] : cases)
    EXPECT_EQ(shift_jis_from_utf8(utf8), shift_jis) << utf8;
  EXPECT_EQ(utf8_from_shift_jis(shift_jis_from_utf8("第3回中山8日")),
            "第3回中山8日");
}

TEST(Utf8ConvertingSink, ConvertsEveryWriteAndKeepsALeadForTheNext) {
  std::string out;
  MemorySink memory(out);
  Utf8ConvertingSink sink(memory);
  // The third byte is the lead of the second character; its trail 0x8B opens the next write.
  EXPECT_EQ(sink.write_all("\x83\x5D\x83", 3), 0);
  EXPECT_EQ(sink.write_all("\x8B\r\n", 3), 0);
  EXPECT_EQ(sink.close(), 0);
  EXPECT_EQ(out, "ゾル\r\n");
}

}  // namespace
}  // namespace zoltea
