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

}  // namespace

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

SeasonTables::SeasonTables() {
  racecourse_ids_.fill(-1);
  field_size_ids_.fill(-1);
  mark_ids_.fill(-1);
  odds_band_ids_.fill(-1);
}

int SeasonTables::group_id(SeasonTable table, SeasonGroup group) {
  const auto [found, added] =
      ids_.try_emplace({static_cast<int>(table), group.sort_key},
                       static_cast<int>(groups_.size()));
  if (added) {
    groups_.push_back({table, std::move(group)});
    figures_.emplace_back();
  }
  return found->second;
}

template <typename MakeGroup>
int SeasonTables::group_id(int& cached, SeasonTable table,
                           MakeGroup make_group) {
  if (cached < 0) cached = group_id(table, make_group());
  return cached;
}

void SeasonTables::add_race(const ReportRace& race, const RaceBets& bets) {
  const RaceKeyOfHeader& key = race.key;
  // Races come day by day: the year and month groups change seldom.
  const std::string month =
      !key.date.empty() ? key.date.substr(0, 6) : meeting_of(race).shift_jis;
  if (month != dates_month_) {
    dates_month_ = month;
    if (!key.date.empty()) {
      const std::string year = key.date.substr(0, 4);
      const std::string year_month = year + "-" + key.date.substr(4, 2);
      year_id_ = group_id(SeasonTable::year, ascii(year, year));
      month_id_ = group_id(SeasonTable::month, ascii(year_month, year_month));
    } else {
      year_id_ = group_id(SeasonTable::year, meeting_of(race));
      month_id_ = group_id(SeasonTable::month, meeting_of(race));
    }
  }
  const int field_size = race.runner_count <= 8    ? 0
                         : race.runner_count <= 12 ? 1
                         : race.runner_count <= 15 ? 2
                                                   : 3;
  int slot_ids[SLOTS];
  std::fill(std::begin(slot_ids), std::end(slot_ids), -1);
  slot_ids[0] =
      group_id(total_id_, SeasonTable::total, [] { return ascii("", ""); });
  slot_ids[1] = year_id_;
  slot_ids[2] = month_id_;
  slot_ids[3] = group_id(
      racecourse_ids_[key.course_code - 1], SeasonTable::racecourse, [&] {
        const JapaneseWord& course = RACECOURSES_BY_CODE[key.course_code - 1];
        return SeasonGroup{integer_text(key.course_code, 2, Padding::zeros),
                           std::string(course.shift_jis),
                           std::string(course.utf8)};
      });
  slot_ids[4] = group_id(field_size_ids_[field_size], SeasonTable::field_size,
                         [&] { return field_size_of(race.runner_count); });

  RaceShare shares[SLOTS][BET_TYPE_COUNT] = {};
  const auto add = [&](int slot, const Bet& bet) {
    RaceShare& share = shares[slot][type_order(bet.type)];
    ++share.bets;
    if (bet.result == BetResult::hit) ++share.hits;
    share.stake += bet.stake;
    share.paid += bet.paid;
  };
  for (int at = 0; at < bets.count; ++at) {
    const Bet& bet = bets.bets[at];
    if (bet.stake == 0) continue;  // not sold
    for (int slot = 0; slot < RACE_GROUPS; ++slot) add(slot, bet);
    if (bet.type != WIN_BET && bet.type != PLACE_BET) continue;
    if (bet.mark >= 1 && bet.mark <= MARK_COUNT) {
      const int slot = RACE_GROUPS + bet.mark - 1;
      slot_ids[slot] =
          group_id(mark_ids_[bet.mark - 1], SeasonTable::mark, [&] {
            const JapaneseWord& mark = MARK_WORDS[bet.mark];
            return SeasonGroup{integer_text(bet.mark),
                               std::string(mark.shift_jis),
                               std::string(mark.utf8)};
          });
      add(slot, bet);
    }
    const double odds = win_odds_of(race, bet.selection);
    const int band = odds < 3.0 ? 0 : odds < 10.0 ? 1 : odds < 30.0 ? 2 : 3;
    const int slot = RACE_GROUPS + MARK_COUNT + band;
    slot_ids[slot] = group_id(odds_band_ids_[band], SeasonTable::odds_band,
                              [&] { return odds_band_of(odds); });
    add(slot, bet);
  }
  for (int slot = 0; slot < SLOTS; ++slot) {
    if (slot_ids[slot] < 0) continue;
    for (int type = 0; type < BET_TYPE_COUNT; ++type)
      add_share(figures_[slot_ids[slot]][type], shares[slot][type]);
  }
}

std::vector<SeasonRow> SeasonTables::rows() const {
  std::vector<SeasonRow> rows;
  for (const auto& [table_and_key, id] : ids_) {
    const auto& [table, group] = groups_[id];
    for (int type = 0; type < BET_TYPE_COUNT; ++type) {
      const GroupFigures& figures = figures_[id][type];
      if (figures.races == 0) continue;  // no bet of the type in the group
      rows.push_back({table, group.shift_jis, group.utf8,
                      BET_TYPES_IN_ORDER[type], &figures});
    }
  }
  return rows;
}

}  // namespace zoltea
