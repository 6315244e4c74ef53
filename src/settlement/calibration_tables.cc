#include "settlement/calibration_tables.h"

#include <cmath>

#include "stats/harville.h"
#include "text/number_format.h"

namespace zoltea {

namespace {

constexpr BetType CALIBRATED_TYPES[] = {BetType::win, BetType::place};

// "%.2f", rounded half away from zero; a value that rounds to 0.00 is
// written without its sign.
std::string two_decimals_text(double value) {
  const long long hundredths = std::llround(value * 100.0);
  const long long magnitude = hundredths < 0 ? -hundredths : hundredths;
  std::string text = hundredths < 0 ? "-" : "";
  text += integer_text(magnitude / 100);
  text += '.';
  text += integer_text(magnitude % 100, 2, Padding::zeros);
  return text;
}

bool counts_as_outcome(const Bet& bet) {
  return bet.result == BetResult::hit || bet.result == BetResult::miss;
}

// The horses the record pays the type on, its 特払 or 不成立 amount apart.
int paid_horses(const HrRecord& record, BetType type) {
  const int at_type = type_index(type);
  int horses = 0;
  for (int at = 0; at < record.entry_count[at_type]; ++at)
    if (record.entries[at_type][at].selection != Selection{}) ++horses;
  return horses;
}

// Each row's chance of `type` (0 for a horse outside the field that
// started), by the row of the report's table; false where the race gives
// no outcomes of the type.
bool chances_of(const ReportRace& race, const HrRecord& record, BetType type,
                std::vector<double>& chances) {
  // A type not sold or not held (不成立) has no outcomes, nor one whose
  // 特払 leaves its horses unnamed or whose dead heat pays more horses than
  // the places.
  const int places = type == BetType::win ? 1 : paid_places(record.starters);
  const int at_type = type_index(type);
  if (places == 0 || record.entry_count[at_type] == 0 ||
      record.not_held[at_type] || record.special[at_type] ||
      paid_horses(record, type) > places) {
    return false;
  }
  std::vector<double> shares(static_cast<std::size_t>(race.runner_count));
  int with_share = 0;
  for (int row = 0; row < race.runner_count; ++row) {
    const ReportRow& horse = race.rows[row];
    const bool refunded = horse.number >= 1 && horse.number <= HR_MOST_HORSES &&
                          record.refunded_horse[horse.number];
    if (horse.win_share > 0.0 && !refunded) {
      shares[static_cast<std::size_t>(row)] = horse.win_share;
      ++with_share;
    }
  }
  if (with_share < places) return false;
  chances = harville_place_probabilities(shares, places);
  return true;
}

// The row of the report's table that holds horse `number`, or -1.
int row_of(const ReportRace& race, int number) {
  for (int row = 0; row < race.runner_count; ++row)
    if (race.rows[row].number == number) return row;
  return -1;
}

// Whether the record pays the type on horse `number`.
bool paid_on(const HrRecord& record, BetType type, int number) {
  const int at_type = type_index(type);
  for (int at = 0; at < record.entry_count[at_type]; ++at)
    if (record.entries[at_type][at].selection == horse_selection(number))
      return true;
  return false;
}

}  // namespace

int share_band(double win_share) {
  int band = 0;
  while (band + 1 < SHARE_BAND_COUNT &&
         win_share >= SHARE_BAND_LOW_EDGES[band + 1]) {
    ++band;
  }
  return band;
}

std::string calibration_cell_text(const Calibration& calibration,
                                  CalibrationColumn column) {
  switch (column) {
    case CalibrationColumn::bets:
      return integer_text(calibration.bets);
    case CalibrationColumn::implied_hits:
      return std::string(format_one_decimal(calibration.implied, 1).view());
    case CalibrationColumn::hits:
      return integer_text(std::llround(calibration.seen));
    case CalibrationColumn::z:
      return two_decimals_text(calibration_z(calibration));
  }
  return {};
}

void CalibrationTables::add_race(const ReportRace& race, const RaceBets& bets,
                                 const HrRecord& record) {
  for (int type = 0; type < TYPES; ++type) {
    const BetType bet_type = CALIBRATED_TYPES[type];
    std::vector<double> chances;
    if (!chances_of(race, record, bet_type, chances)) continue;
    for (int at = 0; at < bets.count; ++at) {
      const Bet& bet = bets.bets[at];
      if (bet.type != bet_type || !counts_as_outcome(bet)) continue;
      const int row = row_of(race, bet.selection.first);
      if (row < 0) continue;
      const double chance = chances[static_cast<std::size_t>(row)];
      if (chance <= 0.0) continue;
      // Pick bets are of the marks 1-3.
      add_outcome(by_mark_[bet.mark - 1][type], chance,
                  bet.result == BetResult::hit);
    }
    // The market's own: a bet of the type on every horse of the field.
    for (int row = 0; row < race.runner_count; ++row) {
      const double chance = chances[static_cast<std::size_t>(row)];
      if (chance <= 0.0) continue;
      add_outcome(by_band_[share_band(race.rows[row].win_share)][type], chance,
                  paid_on(record, bet_type, race.rows[row].number));
    }
  }
}

std::vector<CalibrationRow> CalibrationTables::rows() const {
  std::vector<CalibrationRow> rows;
  const auto add = [&](CalibrationTable table, const JapaneseWord& group,
                       const Calibration(&by_type)[TYPES]) {
    for (int type = 0; type < TYPES; ++type) {
      if (by_type[type].bets > 0)
        rows.push_back({table, &group, CALIBRATED_TYPES[type], &by_type[type]});
    }
  };
  for (int mark = 1; mark <= MARK_COUNT; ++mark)
    add(CalibrationTable::mark, MARK_WORDS[mark], by_mark_[mark - 1]);
  for (int band = 0; band < SHARE_BAND_COUNT; ++band)
    add(CalibrationTable::win_share, SHARE_BAND_WORDS[band], by_band_[band]);
  return rows;
}

}  // namespace zoltea
