// The line that a report run on lines other than the method's own carries
// after its banner, naming them, so that whoever reads the report back (the
// backtest, the page) knows what it screened on:
//   【選別基準】 指数<45.0  ◎○相手 3.0<単勝率<14.0  ▲相手 単勝率>8.0
// The numbers are the shortest text that reads back as the same double.
#pragma once

#include <string>
#include <string_view>

#include "platform/text_writer.h"
#include "race/screening_lines.h"

namespace zoltea {

// "【選別基準】 ", then "指数<" and the pieces between the numbers
// (Shift_JIS).
inline constexpr std::string_view SCREENING_LINE_LABEL =
    "\x81\x79\x91\x49\x95\xCA\x8A\xEE\x8F\x80\x81\x7A ";
inline constexpr std::string_view SCREENING_INDEX = "\x8E\x77\x90\x94<";
inline constexpr std::string_view SCREENING_PAIR_LOW =
    "  \x81\x9D\x81\x9B\x91\x8A\x8E\xE8 ";
inline constexpr std::string_view SCREENING_PAIR_HIGH =
    "<\x92\x50\x8F\x9F\x97\xA6<";
inline constexpr std::string_view SCREENING_THIRD =
    "  \x81\xA3\x91\x8A\x8E\xE8 \x92\x50\x8F\x9F\x97\xA6>";

// A line's value as the line writes it: "45.0", "3.25".
std::string screening_value_text(double value);

// A value given for a line: a decimal number, finite and not negative.
bool read_screening_value(std::string_view text, double& value);

// The whole line, its newline removed; e.g. "【選別基準】 指数<45.0  ...".
std::string screening_line(const ScreeningLines& lines);
// The line after its label: "指数<45.0  ◎○相手 ...".
std::string screening_values_text(const ScreeningLines& lines);

// False when `line` is no such line.
bool read_screening_line(std::string_view line, ScreeningLines& lines);

}  // namespace zoltea
