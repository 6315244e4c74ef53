// kestramo-view --sweep: a sweep's CSV as a page of heat maps. For each bet
// type, and for the bet types chosen together, the 回収率 of every setting
// over the two lines that the grid varies most, the other two held at the
// chosen setting's values; the method's own setting and the chosen one (the
// best by the chosen types' 回収率 among settings of at least MIN_CHOSEN_BETS
// bets) marked, and their figures beside.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/status.h"
#include "platform/byte_stream.h"
#include "platform/text_writer.h"

namespace zoltea {

inline constexpr long long MIN_CHOSEN_BETS = 100;

// The rows of the CSV per setting: win, place, quinella, bracket
// quinella, then the chosen types together.
inline constexpr int SWEEP_ROW_KINDS = 5;

struct SweepCsvRow {
  bool given = false;
  long long races = 0, bets = 0, hits = 0, stake = 0, paid = 0;
  long long max_drawdown = 0;
};

struct SweepCsvSetting {
  std::array<double, 4> lines;  // index line, pair low, pair high, third's
  std::array<SweepCsvRow, SWEEP_ROW_KINDS> rows;
};

// Reads a kestramo-sweep CSV whole: its header, and rows of 13 cells. A row
// that is none names its line.
Status read_sweep_csv(ByteSource& source, std::vector<SweepCsvSetting>& table);

// REQUIRES: `table` holds a setting. Stops at an interrupt, between rows of
// the heat maps.
Status write_sweep_page(TextWriter& out,
                        const std::vector<SweepCsvSetting>& table);

}  // namespace zoltea
