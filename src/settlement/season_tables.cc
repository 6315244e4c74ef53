#include "settlement/season_tables.h"

#include "platform/shift_jis.h"
#include "text/marks.h"
#include "text/number_format.h"
#include "text/racecourses.h"

namespace zoltea {

namespace {

// A group whose name is the same in both encodings.
SeasonGroup ascii(const std::string& key, const std::string& name) {
  return {key, name, name};
}

int type_order(BetType type) {
  for (int at = 0; at < BET_TYPE_COUNT; ++at) {
    if (BET_TYPES_IN_ORDER[at] == type) return at;
  }
  return BET_TYPE_COUNT;
}

// The meeting a header without a date names: 第N回 and the racecourse.
SeasonGroup meeting_of(const ReportRace& race) {
  const std::string shift_jis =
      race.header.substr(0, std::min<std::size_t>(race.header.size(), 9));
  return {"~" + shift_jis, shift_jis, utf8_from_shift_jis(shift_jis)};
}

SeasonGroup field_size_of(int runners) {
  if (runners <= 8) return ascii("1", "1-8");
  if (runners <= 12) return ascii("2", "9-12");
  if (runners <= 15) return ascii("3", "13-15");
  return ascii("4", "16-18");
}

SeasonGroup odds_band_of(double odds) {
  if (odds < 3.0) return ascii("1", "1.0-2.9");
  if (odds < 10.0) return ascii("2", "3.0-9.9");
  if (odds < 30.0) return ascii("3", "10.0-29.9");
  return ascii("4", "30.0-");
}

double win_odds_of(const ReportRace& race, int number) {
  for (int at = 0; at < race.runner_count; ++at) {
    if (race.rows[at].number == number) return race.rows[at].win_odds;
  }
  return 0.0;
}

// What one race brings to one group and type.
struct RaceShare {
  long long bets = 0, hits = 0, stake = 0, paid = 0;
};

void add_share(GroupFigures& figures, const RaceShare& share) {
  if (share.bets == 0) return;
  ++figures.races;
  figures.bets += share.bets;
  figures.hits += share.hits;
  figures.stake += share.stake;
  figures.paid += share.paid;
  figures.losing_run = share.hits > 0 ? 0 : figures.losing_run + 1;
  figures.longest_losing_run =
      std::max(figures.longest_losing_run, figures.losing_run);
  figures.balance += share.paid - share.stake;
  figures.peak = std::max(figures.peak, figures.balance);
  figures.max_drawdown =
      std::max(figures.max_drawdown, figures.peak - figures.balance);
}

}  // namespace

void SeasonTables::add_race(const ReportRace& race, const RaceBets& bets) {
  std::vector<std::pair<SeasonTable, SeasonGroup>> race_groups;
  const RaceKeyOfHeader& key = race.key;
  race_groups.push_back({SeasonTable::total, ascii("", "")});
  if (!key.date.empty()) {
    race_groups.push_back({SeasonTable::year, ascii(key.date.substr(0, 4),
                                                    key.date.substr(0, 4))});
    const std::string month =
        key.date.substr(0, 4) + "-" + key.date.substr(4, 2);
    race_groups.push_back({SeasonTable::month, ascii(month, month)});
  } else {
    race_groups.push_back({SeasonTable::year, meeting_of(race)});
    race_groups.push_back({SeasonTable::month, meeting_of(race)});
  }
  const JapaneseWord& course = RACECOURSES_BY_CODE[key.course_code - 1];
  race_groups.push_back(
      {SeasonTable::racecourse,
       {integer_text(key.course_code, 2, Padding::zeros),
        std::string(course.shift_jis), std::string(course.utf8)}});
  race_groups.push_back(
      {SeasonTable::field_size, field_size_of(race.runner_count)});

  std::map<Key, RaceShare> shares;
  const auto add = [&](SeasonTable table, const SeasonGroup& group,
                       const Bet& bet) {
    RaceShare& share =
        shares[{static_cast<int>(table), group, type_order(bet.type)}];
    ++share.bets;
    if (bet.result == BetResult::hit) ++share.hits;
    share.stake += bet.stake;
    share.paid += bet.paid;
  };
  for (int at = 0; at < bets.count; ++at) {
    const Bet& bet = bets.bets[at];
    if (bet.stake == 0) continue;  // not sold
    for (const auto& [table, group] : race_groups) add(table, group, bet);
    if (bet.type != WIN_BET && bet.type != PLACE_BET) continue;
    if (bet.mark >= 1 && bet.mark <= MARK_COUNT) {
      const JapaneseWord& mark = MARK_WORDS[bet.mark];
      add(SeasonTable::mark,
          {integer_text(bet.mark), std::string(mark.shift_jis),
           std::string(mark.utf8)},
          bet);
    }
    add(SeasonTable::odds_band, odds_band_of(win_odds_of(race, bet.selection)),
        bet);
  }
  for (const auto& [share_key, share] : shares)
    add_share(figures_[share_key], share);
}

std::vector<SeasonRow> SeasonTables::rows() const {
  std::vector<SeasonRow> rows;
  for (const auto& [key, figures] : figures_) {
    const auto& [table, group, type] = key;
    rows.push_back({static_cast<SeasonTable>(table), group.shift_jis,
                    group.utf8, BET_TYPES_IN_ORDER[type], &figures});
  }
  return rows;
}

}  // namespace zoltea
