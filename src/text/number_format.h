// The report's number formats: "%2d", "%02d" and "%5d" for integers, "%5.1f"
// and "%6.1f" for reals. Fields are minimum widths that widen for larger
// values. Reals are rounded to one decimal half away from zero, judged on the
// exact value of the double (printf rounds exact halves to even, which this
// report does not); a negative value that rounds to 0.0 is written 0.0.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zoltea {

// Room for the widest text: the largest double has 309 digits before the
// point, then the point, one decimal and a sign.
inline constexpr std::size_t NUMBER_TEXT_SIZE = 320;

struct NumberText {
  char bytes[NUMBER_TEXT_SIZE];
  std::size_t length;

  std::string_view view() const { return {bytes, length}; }
};

enum class Padding { blanks, zeros };

// "%<width>d" with blanks, "%0<width>d" with zeros (after any minus sign),
// written at `out`; returns the end of what was written.
// REQUIRES: room for NUMBER_TEXT_SIZE bytes at out; width < NUMBER_TEXT_SIZE.
char* write_integer(char* out, long long value, int width, Padding padding);

// "%<width>.1f" written at `out`; returns the end of what was written.
// REQUIRES: value is finite; room for NUMBER_TEXT_SIZE bytes at out;
// width < NUMBER_TEXT_SIZE.
char* write_one_decimal(char* out, double value, int width);

// The same as texts of their own.
NumberText format_integer(long long value, int width, Padding padding);
NumberText format_one_decimal(double value, int width);

// As a string, for texts that are built up: "%d" by default.
std::string integer_text(long long value, int width = 0,
                         Padding padding = Padding::blanks);

// "%.<decimals>f", rounded half away from zero on the exact value as the
// one-decimal format is, a negative value that rounds to 0 written without
// its sign: for the statistics' p-values and probabilities.
// REQUIRES: value is finite; 1 <= decimals <= 17.
std::string decimal_text(double value, int decimals);

}  // namespace zoltea
