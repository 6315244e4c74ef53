/*
 * Builds odds files as text. Pairs of odds become numbered horses, a race block spreads these over
 * ten odds lines under its header, and each line is filled at fixed byte offsets. The Japanese
 * text is converted piece by piece before it is joined.
 */
#include "support/odds_builder.h"

#include <cstdio>

#include "support/sjis.h"

namespace zoltea::testing {

namespace {

std::string formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A shift of 0 puts the number at byte 34, win odds at 37-41 and place odds at 50-54; a shift of
// 23 moves them to 57, 60-64 and 73-77.
void put_horse(std::string& line, std::size_t shift, const Horse& horse) {
  put_at(line, 34 + shift, formatted("%2.0f", horse.number));
  if (horse.win_odds != 0.0) {
    put_at(line, 37 + shift, formatted("%5.1f", horse.win_odds));
  }
  if (horse.place_odds != 0.0) {
    put_at(line, 50 + shift, formatted("%5.1f", horse.place_odds));
  }
}

}  // namespace

// Overwrites what stands there and never shortens the line; the resize only makes room for text
// that runs past the end.
void put_at(std::string& line, std::size_t offset, std::string_view text) {
  if (line.size() < offset + text.size())
    line.resize(offset + text.size(), ' ');
  line.replace(offset, text.size(), text);
}

std::string odds_line(std::optional<Horse> left, std::optional<Horse> right) {
  std::string line(78, ' ');
  put_at(line, 2, " 12.5");
  put_at(line, 10, "234.0");
  put_at(line, 18, "  ---");
  put_at(line, 26, " 88.8");
  if (left) put_horse(line, 0, *left);
  if (right) put_horse(line, 23, *right);
  return line + "\n";
}

std::string race_block(std::string_view header_utf8,
                       const std::vector<Horse>& horses) {
  std::string block = sjis(header_utf8) + "\n";
  block += sjis("2026年12月20日(日) 15:25発走  確定オッズ\n");
  block += "\n";
  block += sjis("  枠連                              馬  単勝         複勝\n");
  block += std::string(78, '-') + "\n";
  // Slots 1-9 go left and 10-18 right, so with ten horses the tenth stands beside the first.
  // Horses past the eighteenth are left out, and the tenth line holds bracket odds alone.
  for (std::size_t line = 0; line < 9; ++line) {
    std::optional<Horse> left, right;
    if (line < horses.size()) left = horses[line];
    if (line + 9 < horses.size()) right = horses[line + 9];
    block += odds_line(left, right);
  }
  block += odds_line(std::nullopt, std::nullopt);
  return block;
}

std::vector<Horse> numbered(
    const std::vector<std::pair<double, double>>& odds) {
  std::vector<Horse> horses;
  for (const auto& [win, place] : odds) {
    // The size is read before the push, so the first horse gets 1.
    horses.push_back({static_cast<int>(horses.size()) + 1, win, place});
  }
  return horses;
}

std::vector<std::pair<double, double>> nakayama_odds() {
  return {{4.5, 2.1},  {12.3, 3.4}, {3.2, 1.5}, {25.6, 4.8},  {8.9, 2.6},
          {45.0, 9.8}, {15.4, 1.7}, {6.7, 2.9}, {78.3, 12.5}, {33.1, 6.4}};
}

std::vector<Horse> nakayama_eleventh() { return numbered(nakayama_odds()); }

std::string never_reported_race(std::string_view header_utf8) {
  return race_block(header_utf8,
                    numbered({{1.5, 1.1}, {5.0, 1.6}, {9.0, 2.0}}));
}

}  // namespace zoltea::testing
