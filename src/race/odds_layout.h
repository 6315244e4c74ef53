// The fixed layout of an odds file's race block, shared by everything that
// reads or writes one. Offsets are byte columns from 0, CR bytes not counted.
//
// Race header line:
//   bytes 0-1  第 (Shift_JIS 0x91 0xE6)
//   bytes 2-4  anything (the meeting number, 回)
//   bytes 5-8  the Shift_JIS name of one of RACECOURSES_BY_CODE
//   bytes 9-   anything, kept and echoed whole
//
// Race block: the header line, then RACE_BLOCK_LINES lines: SKIPPED_LINES
// lines of anything, then ODDS_LINES odds lines. Odds line L (1..9) holds
// horse slot L in its left columns and slot L + 9 in its right columns; odds
// line 10 holds no horse.
//
// Odds line (both ends included; no other byte is read):
//   bytes  2- 6, 10-14, 18-22, 26-30  bracket-pair odds grid, columns 1-4
//   bytes 34-35  left horse number    bytes 57-58  right horse number
//   bytes 37-41  left win odds        bytes 60-64  right win odds
//   bytes 50-54  left place odds      bytes 73-77  right place odds
//
// Bracket-pair grid: column k (1..4) holds the pairs k-k .. k-8 from odds line
// 1 down, a gap cell on line 10 - k, then (9-k)-(9-k) .. (9-k)-8 to line 10.
#pragma once

#include <cstddef>
#include <string_view>

namespace zoltea {

struct FieldSpan {
  std::size_t offset;
  std::size_t width;
};

inline constexpr std::string_view RACE_MARK = "\x91\xE6";  // 第
inline constexpr std::size_t RACECOURSE_OFFSET = 5;
inline constexpr std::size_t RACE_HEADER_MIN_LENGTH = 9;

inline constexpr std::size_t RACECOURSE_NAME_LENGTH = 4;

inline constexpr int SKIPPED_LINES = 4;
inline constexpr int ODDS_LINES = 10;
inline constexpr int HORSE_ODDS_LINES = 9;  // odds line 10 holds no horse
inline constexpr int RACE_BLOCK_LINES = SKIPPED_LINES + ODDS_LINES;

inline constexpr FieldSpan LEFT_NUMBER = {34, 2};
inline constexpr FieldSpan LEFT_WIN_ODDS = {37, 5};
inline constexpr FieldSpan LEFT_PLACE_ODDS = {50, 5};
// The right horse's fields stand this many bytes right of the left horse's.
inline constexpr std::size_t RIGHT_HORSE_SHIFT = 23;

inline constexpr FieldSpan BRACKET_PAIR_COLUMNS[] = {
    {2, 5}, {10, 5}, {18, 5}, {26, 5}};

// Where the bracket-pair grid holds pair first-second: its odds line (1..10)
// and its column (0..3 into BRACKET_PAIR_COLUMNS).
// REQUIRES: 1 <= first <= second <= 8.
struct GridCell {
  int odds_line;
  int column;
};
inline constexpr GridCell bracket_pair_cell(int first, int second) {
  if (first <= 4) return {second - first + 1, first - 1};
  return {second + 2, 8 - first};  // below the gap of column 9 - first
}

inline constexpr FieldSpan shifted_right(FieldSpan span) {
  return {span.offset + RIGHT_HORSE_SHIFT, span.width};
}

}  // namespace zoltea
