/*
 * Checks the text of numbers to the character: padding, sign, and rounding of a double's exact
 * binary value rather than of the decimal it was written as. Hand-picked values cover halves,
 * carries and extremes. Two runs over 20,000 values then tie the functions together:
 * format_one_decimal is held to an exact expansion, and decimal_text at one decimal is held to
 * format_one_decimal.
 */
#include "text/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace zoltea {
namespace {

// The 5 is a least width, not a limit: shorter text gets blanks in front, longer text stays whole.
// The view is copied into a string within the same expression, so nothing refers to the
// formatter's result later.
std::string f51(double value) {
  return std::string(format_one_decimal(value, 5).view());
}
std::string f61(double value) {
  return std::string(format_one_decimal(value, 6).view());
}
std::string d2(long long value) {
  return std::string(format_integer(value, 2, Padding::blanks).view());
}
std::string d02(long long value) {
  return std::string(format_integer(value, 2, Padding::zeros).view());
}
std::string d5(long long value) {
  return std::string(format_integer(value, 5, Padding::blanks).view());
}

TEST(OneDecimal, RoundsHalfAwayFromZeroOnTheExactValue) {
  EXPECT_EQ(f51(2.25), "  2.3");  // exact half, up (printf gives 2.2)
  EXPECT_EQ(f51(12.25), " 12.3");
  EXPECT_EQ(f51(0.25), "  0.3");
  EXPECT_EQ(f51(0.75), "  0.8");
  EXPECT_EQ(f51(2.65), "  2.6");   // the double nearest 2.65 lies below it
  EXPECT_EQ(f51(0.05), "  0.1");   // the double nearest 0.05 lies above it
  EXPECT_EQ(f51(-0.04), "  0.0");  // rounds to zero: no sign
  EXPECT_EQ(f51(-0.05), " -0.1");
  EXPECT_EQ(f51(-2.25), " -2.3");
  EXPECT_EQ(f51(0.0), "  0.0");
  EXPECT_EQ(f51(-0.0), "  0.0");
  EXPECT_EQ(f51(999.95), "1000.0");  // the double nearest 999.95 lies above it
  EXPECT_EQ(f51(999.94), "999.9");
  EXPECT_EQ(f51(9.96), " 10.0");
  EXPECT_EQ(f51(99.96), "100.0");
  EXPECT_EQ(f61(99.96), " 100.0");
  EXPECT_EQ(f51(1000.0), "1000.0");
  EXPECT_EQ(f51(1234.56), "1234.6");
  EXPECT_EQ(f51(1e20), "100000000000000000000.0");
  // Just below 2^52 doubles lie 0.5 apart, so this is the last one with a fraction; from 2^52 on
  // each is a whole number.
  EXPECT_EQ(f51(4503599627370495.5), "4503599627370495.5");  // 2^52 - 0.5
  EXPECT_EQ(f51(4503599627370496.0), "4503599627370496.0");  // 2^52
  EXPECT_EQ(f51(std::numeric_limits<double>::denorm_min()), "  0.0");
  EXPECT_EQ(f61(78.72732574187707), "  78.7");
  EXPECT_EQ(f61(138.88888888888889), " 138.9");
  EXPECT_EQ(f61(-12345.75), "-12345.8");
}

TEST(OneDecimal, WritesTheLargestDoubleWhole) {
  const std::string text = f51(std::numeric_limits<double>::max());
  // 309 digits before the point, then the point and one decimal.
  ASSERT_EQ(text.size(), 311u);
  EXPECT_EQ(text.substr(0, 10), "1797693134");
  EXPECT_EQ(text.substr(304), "58368.0");
  EXPECT_EQ("-" + text, f51(-std::numeric_limits<double>::max()));
}

TEST(OneDecimal, AgreesWithAnExactExpansionOnManyValues) {
  // printf with 60 decimals is exact for these doubles; round its text by hand.
  for (int i = 0; i < 20000; ++i) {
    const double value = i * 0.0137 - 50.0;
    char exact[128];
    std::snprintf(exact, sizeof exact, "%.60f", std::fabs(value));
    std::string digits(exact);
    const std::size_t point = digits.find('.');
    // The digits up to the first decimal, without the point, are the tenths cut off: 12.3456 gives
    // 123.
    std::string whole = digits.substr(0, point) + digits.substr(point + 1, 1);
    // The next digit alone decides, since the text is exact: 5 or more means at least half a
    // tenth. Working on the absolute value makes rounding up mean away from zero.
    const bool up = digits[point + 2] >= '5';
    long long tenths = std::stoll(whole) + (up ? 1 : 0);
    std::string expected =
        std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    // The sign follows the rounded value: -0.0087 has 0 tenths and is written 0.0.
    if (value < 0 && tenths != 0) expected = "-" + expected;
    while (expected.size() < 5) expected = " " + expected;
    ASSERT_EQ(f51(value), expected) << exact;
  }
}

// With 17 decimals the digits are the double's own: 2/3 ends in 63, where the fraction itself
// would round to 67.
TEST(Decimals, RoundHalfAwayFromZeroOnTheExactValue) {
  struct Row {
    double value;
    int decimals;
    const char* text;
  };
  const Row rows[] = {
      {0.03125, 4, "0.0313"},  // exact half, up (printf gives 0.0312)
      {-0.03125, 4, "-0.0313"},
      {0.0125, 3, "0.013"},  // the double nearest 0.0125 lies above it
      {0.0365, 3, "0.036"},  // the double nearest 0.0365 lies below it
      {0.99996, 4, "1.0000"},
      {9.99995, 4, "10.0000"},  // lies above: carried into a new digit
      {-0.00004, 4, "0.0000"},  // rounds to zero: no sign
      {0.0, 4, "0.0000"},
      {-0.0, 2, "0.00"},
      {1.0 / 3.0, 4, "0.3333"},
      {2.0 / 3.0, 17, "0.66666666666666663"},
      {12870.0 / 12870.0, 4, "1.0000"},
      {std::numeric_limits<double>::denorm_min(), 4, "0.0000"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(decimal_text(row.value, row.decimals), row.text) << row.text;
}

TEST(Decimals, OneDecimalIsTheOneDecimalFormat) {
  for (int i = 0; i < 20000; ++i) {
    const double value = i * 0.0137 - 50.0;
    // Width 1 never pads, as the shortest text, 0.0, already has three characters.
    ASSERT_EQ(decimal_text(value, 1),
              std::string(format_one_decimal(value, 1).view()))
        << value;
  }
}

// The sign counts towards the width, so -5 fills two places and gets no zero.
TEST(Integer, FormatsAsPrintfWould) {
  EXPECT_EQ(d2(7), " 7");
  EXPECT_EQ(d02(7), "07");
  EXPECT_EQ(d2(0), " 0");
  EXPECT_EQ(d02(0), "00");
  EXPECT_EQ(d2(-5), "-5");
  EXPECT_EQ(d02(-5), "-5");
  EXPECT_EQ(d2(10), "10");
  EXPECT_EQ(d02(99), "99");
  EXPECT_EQ(d2(100), "100");
  EXPECT_EQ(d2(123), "123");
  EXPECT_EQ(d02(123), "123");
  EXPECT_EQ(d2(-7), "-7");
  EXPECT_EQ(d02(-32768), "-32768");
  EXPECT_EQ(d5(0), "    0");
  EXPECT_EQ(d5(32767), "32767");
  EXPECT_EQ(d5(123456), "123456");
}

}  // namespace
}  // namespace zoltea
