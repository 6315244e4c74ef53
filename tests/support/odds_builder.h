// Odds files for tests, laid out by hand from the column map of the odds
// file (kept apart from the program's own layout constants on purpose).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zoltea::testing {

// Odds of 0.0 leave that odds column blank.
struct Horse {
  int number;
  double win_odds;
  double place_odds;
};

// Writes `text` into `line` at byte `offset`, padding with blanks.
void put_at(std::string& line, std::size_t offset, std::string_view text);

// An odds line of 78 bytes and a newline, with bracket-pair odds in its grid
// columns and the horses in its left (bytes 34-54) and right (57-77) columns.
std::string odds_line(std::optional<Horse> left, std::optional<Horse> right);

// A race header line given as UTF-8, its four further lines and its ten odds
// lines: horse i of `horses` stands in slot i + 1. LF line ends.
std::string race_block(std::string_view header_utf8,
                       const std::vector<Horse>& horses);

// Horses 1..n with the given win and place odds, in slot order.
std::vector<Horse> numbered(const std::vector<std::pair<double, double>>& odds);

// The win and place odds of the ten-runner race of 第3回中山8日 11R used
// throughout the tests, horse by horse.
std::vector<std::pair<double, double>> nakayama_odds();

// That race's horses, 1 to 10 in slots 1 to 10.
std::vector<Horse> nakayama_eleventh();

// A race block whose favourite also has the largest share gap, so that it is
// never reported.
std::string never_reported_race(std::string_view header_utf8);

}  // namespace zoltea::testing
