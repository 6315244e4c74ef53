// Whether the marks come in as often as the market says: for the win and
// the place bets of each mark (◎ ○ ▲), and for a win and a place bet on
// every horse of the settled races by band of its win share, the bets, the
// hits the market's shares implied (the sum of each bet's probability p),
// the hits seen, and the calibration Z (calibration.h). A mark's Z above 2
// says its bets came in more often than the shares said: the method's edge;
// one near 0, that the mark only takes the market's view. The bands are the
// market's own calibration, which the marks are read against: the favourite
// of a race is seldom a mark, and would leave the top bands empty.
//
// Which bets of the marks count: the run's own win and place bets, as --buy
// and --marks chose them, so that the bets here are those of the season's
// tables (run without --buy and --marks for every pick of the report); of
// those, the bets settled as hit or miss. A refunded bet or one not sold has no
// outcome, whatever the refund rule. A type's 特払 flag leaves the type's
// horse unnamed in the record, and a dead heat pays more horses than the
// places that p is taken of (a tie is no finish of Harville's model): the
// race's bets of that type are left out whole. Both come whatever horse
// wins, so leaving them out tilts no row the way a hit or a miss would.
//
// The field is the horses that started: the report's rows with a win share
// above 0.0 that the HR record does not refund. A horse scratched before
// the odds were taken stands in the report with odds and shares of 0.0 and
// in the record as a refunded horse; one scratched after keeps its share in
// the report, and is taken out of the field here all the same. A bet on a
// horse without a share (odds of 1000 and more, which the odds file leaves
// blank) is left out: its share is not known. For a win bet p is the
// horse's win share over the field's; for a place bet, its chance of the
// paid places by Harville over the field's win shares (harville.h), the
// places as the record's starters give them: 3, 2 in fields of 5 to 7, none
// below 5. A race with fewer horses of a share than the paid places gives no
// place outcomes.
//
// The bands are of the win share as the report prints it (percent, one
// decimal), each from its low edge up to below the next one's: 0-5, 5-10,
// 10-20, 20-40, 40-.
#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "base/enum_table.h"
#include "settlement/bet.h"
#include "settlement/hr_record.h"
#include "settlement/report_reader.h"
#include "stats/calibration.h"
#include "text/japanese_word.h"
#include "text/marks.h"

namespace zoltea {

enum class CalibrationTable { mark, win_share };
inline constexpr int CALIBRATION_TABLE_COUNT = 2;

// A table's name in the CSV and its title in the text output (which adds
// its 【】) and on the page.
struct CalibrationTableKind {
  CalibrationTable table;
  std::string_view csv;
  JapaneseWord title;
};

// Index: CalibrationTable.
inline constexpr CalibrationTableKind CALIBRATION_TABLES[] = {
    {CalibrationTable::mark,
     "mark",
     {"印別の較正", "\x88\xF3\x95\xCA\x82\xCC\x8A\x72\x90\xB3"}},
    {CalibrationTable::win_share,
     "win_share",
     {"単勝率別の較正",
      "\x92\x50\x8F\x9F\x97\xA6\x95\xCA\x82\xCC\x8A\x72\x90\xB3"}},
};

static_assert(std::size(CALIBRATION_TABLES) == CALIBRATION_TABLE_COUNT &&
                  rows_in_enum_order(CALIBRATION_TABLES,
                                     &CalibrationTableKind::table),
              "CALIBRATION_TABLES is indexed by CalibrationTable");

constexpr const CalibrationTableKind& kind_of(CalibrationTable table) {
  return CALIBRATION_TABLES[static_cast<int>(table)];
}

// The bands of the win share, by their low edges in percent.
inline constexpr int SHARE_BAND_COUNT = 5;
inline constexpr double SHARE_BAND_LOW_EDGES[SHARE_BAND_COUNT] = {
    0.0, 5.0, 10.0, 20.0, 40.0};
// Index: the band. The same in both encodings.
inline constexpr JapaneseWord SHARE_BAND_WORDS[SHARE_BAND_COUNT] = {
    {"0-5", "0-5"},
    {"5-10", "5-10"},
    {"10-20", "10-20"},
    {"20-40", "20-40"},
    {"40-", "40-"}};

// The band of a win share in percent, as the report prints it.
int share_band(double win_share);

// The columns after the group and the bet type: each one's heading, its
// name in the CSV, and its width in the text table (right-aligned).
enum class CalibrationColumn { bets, implied_hits, hits, z };

struct CalibrationColumnSpec {
  CalibrationColumn column;
  JapaneseWord heading;
  std::string_view csv;
  int text_width;
};

// Index: CalibrationColumn.
inline constexpr CalibrationColumnSpec CALIBRATION_COLUMNS[] = {
    {CalibrationColumn::bets, {"点数", "\x93\x5F\x90\x94"}, "bets", 8},
    {CalibrationColumn::implied_hits,
     {"期待的中", "\x8A\xFA\x91\xD2\x93\x49\x92\x86"},
     "implied_hits",
     12},
    {CalibrationColumn::hits, {"的中", "\x93\x49\x92\x86"}, "hits", 8},
    {CalibrationColumn::z, {"Z", "Z"}, "z", 8},
};
static_assert(rows_in_enum_order(CALIBRATION_COLUMNS,
                                 &CalibrationColumnSpec::column),
              "CALIBRATION_COLUMNS is in the order of CalibrationColumn");

// A cell as every output writes it: the bets and the hits as whole numbers,
// the implied hits with one decimal, Z with two (both rounded half away from
// zero).
std::string calibration_cell_text(const Calibration& calibration,
                                  CalibrationColumn column);

// How to read Z, in one line under the tables.
inline constexpr JapaneseWord CALIBRATION_READING = {
    "Zが2を超えれば単勝率の示すより多く的中、-"
    "2を下回れば少なく的中しています。",
    "\x5A\x82\xAA\x32\x82\xF0\x92\xB4\x82\xA6\x82\xEA\x82\xCE\x92\x50\x8F\x9F"
    "\x97\xA6\x82\xCC\x8E\xA6\x82\xB7\x82\xE6\x82\xE8\x91\xBD\x82\xAD\x93\x49"
    "\x92\x86\x81\x41\x2D\x32\x82\xF0\x89\xBA\x89\xF1\x82\xEA\x82\xCE\x8F\xAD"
    "\x82\xC8\x82\xAD\x93\x49\x92\x86\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7"
    "\x81\x42"};

// One row of a table: its group (a mark or a band) and bet type, and what
// its bets add up to.
struct CalibrationRow {
  CalibrationTable table;
  const JapaneseWord* group;
  BetType type;
  const Calibration* calibration;
};

class CalibrationTables {
 public:
  // A settled race, its bets and the record that settled them.
  void add_race(const ReportRace& race, const RaceBets& bets,
                const HrRecord& record);
  // The rows of both tables in order: the marks ◎ ○ ▲, then the bands of
  // every horse from the lowest, each group's win row before its place row;
  // a row without a bet is left out.
  std::vector<CalibrationRow> rows() const;

 private:
  // By win (0) and place (1).
  static constexpr int TYPES = 2;
  Calibration by_mark_[MARK_COUNT][TYPES];
  Calibration by_band_[SHARE_BAND_COUNT][TYPES];
};

}  // namespace zoltea
