/*
 * Checks how fixed-width text fields become numbers: whole numbers, odds as doubles, and the cut
 * of a field out of a line. Conversion takes the longest numeric start of a field and gives zero
 * where there is none, so no input is reported as an error. A last test compares the odds
 * conversion with strtod over every five-byte field of digits and points.
 */
#include "race/field_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::sjis;

// Leading blanks and tabs are skipped, then a sign and digits are read up to the first other byte.
// A newline is not skipped, so "\n7" is 0, where strtol would give 7.
TEST(NumberField, Converts) {
  EXPECT_EQ(convert_number_field(" 7"), 7);
  EXPECT_EQ(convert_number_field("16"), 16);
  EXPECT_EQ(convert_number_field("09"), 9);
  EXPECT_EQ(convert_number_field(" -"), 0);
  EXPECT_EQ(convert_number_field("  "), 0);
  EXPECT_EQ(convert_number_field(""), 0);
  EXPECT_EQ(convert_number_field("+5"), 5);
  EXPECT_EQ(convert_number_field("-5"), -5);
  EXPECT_EQ(convert_number_field("\t3"), 3);
  EXPECT_EQ(convert_number_field("3a"), 3);
  EXPECT_EQ(convert_number_field("a3"), 0);
  EXPECT_EQ(convert_number_field("- "), 0);
  EXPECT_EQ(convert_number_field("0x"), 0);
  EXPECT_EQ(convert_number_field("7\n"), 7);
  EXPECT_EQ(convert_number_field("\n7"), 0);
}

// An exponent counts only with digits: "125e-" stays 125. Overflow gives the largest finite
// double, not infinity. Forms that strtod accepts are refused: "inf" and "nan" give 0, and "0x1p3"
// stops after its first 0 instead of giving 8.
TEST(OddsField, Converts) {
  const double largest = std::numeric_limits<double>::max();
  EXPECT_EQ(convert_odds_field("  4.5"), 4.5);
  EXPECT_EQ(convert_odds_field("105.2"), 105.2);
  EXPECT_EQ(convert_odds_field("     "), 0.0);
  EXPECT_EQ(convert_odds_field(""), 0.0);
  EXPECT_EQ(convert_odds_field("  ---"), 0.0);
  EXPECT_EQ(convert_odds_field("1.2.3"), 1.2);
  EXPECT_EQ(convert_odds_field("   .5"), 0.5);
  EXPECT_EQ(convert_odds_field("   5."), 5.0);
  EXPECT_EQ(convert_odds_field("    ."), 0.0);
  EXPECT_EQ(convert_odds_field(" 12e1"), 120.0);
  EXPECT_EQ(convert_odds_field("12E+1"), 120.0);
  EXPECT_EQ(convert_odds_field("125e-"), 125.0);
  EXPECT_EQ(convert_odds_field("  12e"), 12.0);
  EXPECT_EQ(convert_odds_field("1e-99"), 1e-99);
  EXPECT_EQ(convert_odds_field("9e999"), largest);
  EXPECT_EQ(convert_odds_field("-9e99"), -9e99);
  EXPECT_EQ(convert_odds_field("  -3."), -3.0);
  EXPECT_EQ(convert_odds_field("+ 3.0"), 0.0);
  EXPECT_EQ(convert_odds_field(" \t2.5"), 2.5);
  EXPECT_EQ(convert_odds_field("2.5x1"), 2.5);
  EXPECT_EQ(convert_odds_field("  inf"), 0.0);
  EXPECT_EQ(convert_odds_field("  nan"), 0.0);
  EXPECT_EQ(convert_odds_field("0x1p3"), 0.0);
  EXPECT_EQ(convert_odds_field("4.5\n"), 4.5);
  EXPECT_EQ(convert_odds_field(sjis("ｵｯｽﾞ")), 0.0);
  EXPECT_EQ(convert_odds_field(sjis("確定")), 0.0);
}

TEST(OddsField, NegativeZeroAndNoDigitsAreZero) {
  // The sign bit is asked for because -0.0 compares equal to 0.0.
  EXPECT_FALSE(std::signbit(convert_odds_field("    -")));
  EXPECT_EQ(convert_odds_field("  -0."), 0.0);
}

TEST(OddsField, TakesTheNearestDouble) {
  // Decimal texts whose nearest double a naive digit-by-digit sum misses.
  EXPECT_EQ(convert_odds_field("0.3"), 0.3);
  EXPECT_EQ(convert_odds_field("78.3"), 78.3);
  EXPECT_EQ(convert_odds_field("1e-10"), 1e-10);
}

// Offsets count from zero. One beyond the line gives an empty field, where string_view::substr
// would throw for 60 in a line of 6 bytes.
TEST(FieldBytes, CutsAtTheEndOfTheLine) {
  EXPECT_EQ(field_bytes("abcdef", 2, 3), "cde");
  EXPECT_EQ(field_bytes("abcdef", 4, 5), "ef");
  EXPECT_EQ(field_bytes("abcdef", 6, 2), "");
  EXPECT_EQ(field_bytes("abcdef", 60, 2), "");
}

}  // namespace
}  // namespace zoltea

namespace zoltea {
namespace {

TEST(OddsField, EveryFieldOfDigitsAndAPointReadsAsStrtodReadsIt) {
  const char alphabet[] = "0123456789.";
  // The sixth byte stays zero, so the field can be printed as a C string.
  char field[6] = {};
  for (int code = 0; code < 11 * 11 * 11 * 11 * 11; ++code) {
    int rest = code;
    // The base-11 digits of code pick the characters, lowest first: 131 is 10, 0, 1, 0, 0 and
    // gives ".0100".
    for (int at = 0; at < 5; ++at, rest /= 11) field[at] = alphabet[rest % 11];
    // What a plain decimal reader makes of the accepted prefix.
    std::string accepted;
    bool point = false;
    for (char byte : std::string_view(field, 5)) {
      // A second point ends the number, so "1.2.3" is accepted as "1.2".
      if (byte == '.' && point) break;
      point = point || byte == '.';
      accepted += byte;
    }
    const bool has_digit =
        accepted.find_first_of("0123456789") != std::string::npos;
    // The accepted text holds digits and at most one point, so strtod meets no exponent, sign or
    // hex form that could make the two differ.
    const double expected =
        has_digit ? std::strtod(accepted.c_str(), nullptr) : 0.0;
    ASSERT_EQ(convert_odds_field(std::string_view(field, 5)), expected)
        << field;
  }
}

}  // namespace
}  // namespace zoltea
