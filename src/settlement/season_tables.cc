/*
 * Gathers settled races into the groups of each season table and measures how far the resulting
 * rows can be trusted. add_race sums a race's bets into shares, one per group and bet type, and
 * holds them as pending. They reach the groups' figures and daily money in date order, either
 * early through add_races_before or when rows, groups or measure asks for them, which is why const
 * methods change mutable members. A group's id is its index in groups_, figures_, days_ and, after
 * measure, trust_. As measure alone sizes trust_, it comes after the last race is added.
 */
#include "settlement/season_tables.h"

#include <algorithm>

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

// The meeting a header without a date names: 第N回 and the racecourse.
SeasonGroup meeting_of(const ReportRace& race) {
  const std::string shift_jis =
      race.header.substr(0, std::min<std::size_t>(race.header.size(), 9));
  // "~" comes after the digits in ASCII, so undated meetings sort behind the years and months.
  return {"~" + shift_jis, shift_jis, utf8_from_shift_jis(shift_jis)};
}

// A band's group: it sorts by its place among the bands.
SeasonGroup band_group(std::span<const SeasonBand> bands, int band) {
  // Sort keys compare as text, so a plain number keeps the bands in order only while there are
  // fewer than ten: "10" would sort before "2".
  return ascii(integer_text(band + 1), std::string(bands[band].name));
}

double win_odds_of(const ReportRace& race, int number) {
  for (int at = 0; at < race.runner_count; ++at) {
    if (race.rows[at].number == number) return race.rows[at].win_odds;
  }
  return 0.0;
}

}  // namespace

// A band's end is outside it: 9 runners are not below 9 but are below 13, which gives band 1,
// "9-12". The last band is never compared and takes whatever is left.
int band_of(std::span<const SeasonBand> bands, double value) {
  const int last = static_cast<int>(bands.size()) - 1;
  for (int band = 0; band < last; ++band) {
    if (value < bands[band].end) return band;
  }
  return last;
}

SeasonGroup year_group(const ReportRace& race) {
  if (!has_date(race.key)) return meeting_of(race);
  const std::string year = integer_text(race.key.year);
  return ascii(year, year);
}

SeasonGroup month_group(const ReportRace& race) {
  if (!has_date(race.key)) return meeting_of(race);
  // Dividing by 100 drops the two digits of the day.
  const std::string year_month = month_text(date_number(race.key) / 100);
  return ascii(year_month, year_month);
}

int SeasonTables::group_id(SeasonTable table, SeasonGroup group) {
  // The id offered is the size of groups_ before anything is added, so it is the index of the
  // entries pushed below. The three vectors must grow together, or ids would point at another
  // group's figures. For a key already known the offered id is ignored.
  const auto [found, added] =
      ids_.try_emplace({static_cast<int>(table), group.sort_key},
                       static_cast<int>(groups_.size()));
  if (added) {
    groups_.push_back({table, std::move(group)});
    figures_.emplace_back();
    days_.emplace_back();
  }
  return found->second;
}

// Remembers ids by a small number, so that make_group, which builds strings, and the map search
// run only the first time a group is met. `number` must not be negative, as it indexes the vector
// directly.
template <typename MakeGroup>
int SeasonTables::group_id(SeasonTable table, int number,
                           MakeGroup make_group) {
  std::vector<int>& ids = numbered_ids_[static_cast<int>(table)];
  if (static_cast<std::size_t>(number) >= ids.size())
    ids.resize(static_cast<std::size_t>(number) + 1, -1);
  if (ids[number] < 0) ids[number] = group_id(table, make_group());
  return ids[number];
}

SeasonTables::GroupAt SeasonTables::race_group(SeasonTable table,
                                               const ReportRace& race) {
  const int slot = first_slot(table);
  const RaceKey& key = race.key;
  switch (table) {
    case SeasonTable::total:
      // Kept in a member as well, since measure and the totals' getters need the id without a race
      // at hand.
      total_id_ = group_id(table, 0, [] { return ascii("", ""); });
      return {total_id_, slot};
    case SeasonTable::year:
      // add_race brings year_id_ and month_id_ up to date before it calls this.
      return {year_id_, slot};
    case SeasonTable::month:
      return {month_id_, slot};
    case SeasonTable::racecourse:
      return {group_id(table, key.course_code - 1,
                       [&] {
                         const JapaneseWord& course =
                             RACECOURSES_BY_CODE[key.course_code - 1];
                         // Two digits with a leading zero make the text order that of the codes:
                         // "02" before "10".
                         return SeasonGroup{
                             integer_text(key.course_code, 2, Padding::zeros),
                             std::string(course.shift_jis),
                             std::string(course.utf8)};
                       }),
              slot};
    case SeasonTable::field_size: {
      const auto bands = kind_of(table).bands;
      const int band = band_of(bands, race.runner_count);
      return {group_id(table, band, [&] { return band_group(bands, band); }),
              slot};
    }
    case SeasonTable::mark:
    case SeasonTable::odds_band:
      break;  // of the bets on picks
  }
  return {};
}

SeasonTables::GroupAt SeasonTables::pick_group(SeasonTable table,
                                               const ReportRace& race,
                                               const Bet& bet) {
  const int slot = first_slot(table);
  switch (table) {
    case SeasonTable::mark:
      // A bet without a known mark belongs to no group here; add_race sees the id of -1 and skips
      // it for this table alone.
      if (bet.mark < 1 || bet.mark > MARK_COUNT) return {};
      return {group_id(table, bet.mark - 1,
                       [&] {
                         const JapaneseWord& mark = MARK_WORDS[bet.mark];
                         return SeasonGroup{integer_text(bet.mark),
                                            std::string(mark.shift_jis),
                                            std::string(mark.utf8)};
                       }),
              slot + bet.mark - 1};
    case SeasonTable::odds_band: {
      const auto bands = kind_of(table).bands;
      const int band = band_of(bands, win_odds_of(race, bet.selection.first));
      return {group_id(table, band, [&] { return band_group(bands, band); }),
              slot + band};
    }
    case SeasonTable::total:
    case SeasonTable::year:
    case SeasonTable::month:
    case SeasonTable::racecourse:
    case SeasonTable::field_size:
      break;  // of the race
  }
  return {};
}

// Sums the race's bets by slot and type first, so that each group later takes the race as one unit
// rather than bet by bet. Only the groups' ids and the pending lists change here; figures_ and
// days_ wait for the races to be put in order.
void SeasonTables::add_race(const ReportRace& race, const RaceBets& bets) {
  const RaceKey& key = race.key;
  // Races come day by day: the year and month groups change seldom.
  const int date = date_number(key);
  const std::string period =
      date != 0 ? integer_text(date / 100) : meeting_of(race).shift_jis;
  // Compares with the race before only. Races that jump between months still get the right ids,
  // through the search in group_id, just more slowly.
  if (period != period_) {
    period_ = period;
    year_id_ = group_id(SeasonTable::year, year_group(race));
    month_id_ = group_id(SeasonTable::month, month_group(race));
  }
  int slot_ids[SLOTS];
  // -1 marks a slot for which the race brings no group; the slots of picks stay so until a bet
  // falls in them.
  std::fill(std::begin(slot_ids), std::end(slot_ids), -1);
  for (const SeasonTableKind& kind : SEASON_TABLES) {
    if (kind.bets != GroupedBets::all) continue;
    const GroupAt group = race_group(kind.table, race);
    slot_ids[group.slot] = group.id;
  }

  Figures shares[SLOTS][BET_TYPE_COUNT];
  const auto add = [&](int slot, const Bet& bet) {
    add_bet(shares[slot][type_index(bet.type)], bet);
  };
  for (int at = 0; at < bets.count; ++at) {
    const Bet& bet = bets.bets[at];
    if (bet.stake == 0) continue;  // not sold
    for (const SeasonTableKind& kind : SEASON_TABLES) {
      if (kind.bets == GroupedBets::all) {
        add(first_slot(kind.table), bet);
      } else if (is_pick_bet(bet.type)) {
        const GroupAt group = pick_group(kind.table, race, bet);
        if (group.id < 0) continue;
        slot_ids[group.slot] = group.id;
        add(group.slot, bet);
      }
    }
  }
  PendingRace pending = {order_date(key), day_of(key), shares_.size(), 0};
  for (int slot = 0; slot < SLOTS; ++slot) {
    if (slot_ids[slot] < 0) continue;
    for (BetType type : BET_TYPES) {
      const Figures& share = shares[slot][type_index(type)];
      // A type with nothing but refunds is kept too, as rows() gives it a row.
      if (share.bets > 0 || share.refunds > 0)
        shares_.push_back({slot_ids[slot], type, share});
    }
  }
  pending.share_count = shares_.size() - pending.first_share;
  pending_.push_back(pending);
}

// Stability matters: races of one date keep the order they were added in, and the runs of races in
// a row depend on it.
void SeasonTables::sort_pending() const {
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const PendingRace& a, const PendingRace& b) {
                     return a.order_date < b.order_date;
                   });
}

void SeasonTables::add_races_before(int date) {
  sort_pending();
  // The binary search relies on the sort just done. Races of `date` itself stay pending, as more
  // of that day may still come.
  const auto end = std::partition_point(
      pending_.begin(), pending_.end(),
      [date](const PendingRace& race) { return race.order_date < date; });
  add_first_pending(static_cast<std::size_t>(end - pending_.begin()));
}

void SeasonTables::add_pending() const {
  sort_pending();
  add_first_pending(pending_.size());
}

void SeasonTables::add_first_pending(std::size_t count) const {
  const auto add_day = [](std::vector<DayShare>& days, int day,
                          const Figures& figures) {
    if (days.empty() || days.back().day != day) days.push_back({day, {}});
    days.back().money.stake += figures.stake;
    days.back().money.paid += figures.paid;
  };
  for (std::size_t at = 0; at < count; ++at) {
    const PendingRace& race = pending_[at];
    // Days are numbered 0, 1, 2 and so on as they are first taken; measure uses the number as a
    // column of its rows. A day already known keeps its number.
    const int day =
        day_ids_.try_emplace(race.day, static_cast<int>(day_ids_.size()))
            .first->second;
    for (std::size_t at = race.first_share;
         at < race.first_share + race.share_count; ++at) {
      const Share& share = shares_[at];
      // The qualification is needed: inside the class the plain name finds the member add_race,
      // not the function that adds to Figures.
      zoltea::add_race(figures_[share.group][type_index(share.type)],
                       share.figures);
      add_day(days_[share.group][type_index(share.type)], day, share.figures);
      // Every type's share also goes into the joint entry: 100 staked with nothing paid on one
      // type and 200 staked with 500 paid on another make 300 and 500 for the day.
      add_day(days_[share.group][TOGETHER], day, share.figures);
    }
  }
  // The races after them stay, their shares moved up.
  std::vector<PendingRace> rest;
  std::vector<Share> kept;
  for (std::size_t at = count; at < pending_.size(); ++at) {
    PendingRace race = pending_[at];
    const auto first =
        shares_.begin() + static_cast<std::ptrdiff_t>(race.first_share);
    // first_share pointed into the old shares_ and must now point into `kept`. If the one race
    // taken had 4 shares, the next race's first_share goes from 4 to 0. The iterator above is
    // taken before this change for that reason.
    race.first_share = kept.size();
    kept.insert(kept.end(), first,
                first + static_cast<std::ptrdiff_t>(race.share_count));
    rest.push_back(race);
  }
  pending_ = std::move(rest);
  shares_ = std::move(kept);
}

std::vector<SeasonRow> SeasonTables::rows() const {
  add_pending();
  std::vector<SeasonRow> rows;
  // The map runs by table and then sort key, which gives the promised order without a sort. The
  // rows hold pointers into groups_, figures_ and trust_, so use them before another race is added
  // or measure is called again.
  for (const auto& [table_and_key, id] : ids_) {
    const auto& [table, group] = groups_[id];
    for (BetType type : BET_TYPES) {
      const Figures& figures = figures_[id][type_index(type)];
      // No bet of the type in the group, not even a refund left out.
      if (figures.races == 0 && figures.refunds == 0) continue;
      rows.push_back({table, &group, type, &figures,
                      measured_ ? &trust_[id][type_index(type)] : nullptr});
    }
  }
  return rows;
}

namespace {

// What the rows measured at a time may hold of their days and resamples.
constexpr std::size_t MEASURED_BYTES = 8 * 1024 * 1024;

}  // namespace

void SeasonTables::measure(int resamples, std::uint64_t seed) {
  add_pending();
  const std::size_t day_count = day_ids_.size();
  // Rows are filled in as measure_rows takes them: every (group, type) with
  // a day of money, and the totals of every type together.
  std::vector<std::pair<int, int>> measured;  // id, type index or TOGETHER
  for (std::size_t id = 0; id < days_.size(); ++id) {
    // Stops short of TOGETHER, which is measured for the total group alone, below.
    for (int type = 0; type < BET_TYPE_COUNT; ++type) {
      if (!days_[id][type].empty())
        measured.push_back({static_cast<int>(id), type});
    }
  }
  if (total_id_ >= 0 && !days_[total_id_][TOGETHER].empty())
    measured.push_back({total_id_, TOGETHER});
  // A row's every day and its resamples are held while it is measured: a
  // long season's rows are measured a part at a time. Each row's draws are
  // the same whatever rows are measured with it.
  const std::size_t row_bytes =
      day_count * sizeof(DayMoney) +
      static_cast<std::size_t>(resamples) * sizeof(double);
  // A row_bytes of 20,000 gives parts of 419 rows. The inner 1 prevents a division by zero with no
  // days and no resamples; the outer 1 keeps the loop below moving when a single row is larger
  // than the limit.
  const std::size_t part = std::max<std::size_t>(
      1, MEASURED_BYTES / std::max<std::size_t>(1, row_bytes));
  // Starts afresh with an entry for every group, so those with no money to measure can still be
  // indexed.
  trust_.assign(days_.size(), {});
  std::vector<DayMoney> money;
  std::vector<DayRow> rows;
  for (std::size_t from = 0; from < measured.size(); from += part) {
    const std::size_t count = std::min(part, measured.size() - from);
    // Clears what the part before left, so that days on which a row has no share do not keep
    // another row's money.
    money.assign(count * day_count, {});
    rows.clear();
    for (std::size_t at = 0; at < count; ++at) {
      const auto [id, type] = measured[from + at];
      // Rows lie end to end in one buffer: with 100 days, the third row starts at 200.
      DayMoney* row = money.data() + at * day_count;
      for (const DayShare& share : days_[id][type])
        row[share.day] = share.money;
      rows.emplace_back(row, day_count);
    }
    // Each part gets the same seed, so rows in different parts are still resampled on the same
    // days.
    const std::vector<RowTrust> trust = measure_rows(rows, resamples, seed);
    for (std::size_t at = 0; at < count; ++at)
      trust_[measured[from + at].first][measured[from + at].second] = trust[at];
  }
  measured_ = true;
}

const RowTrust* SeasonTables::total_trust(BetType type) const {
  // Without a race there is no total group, and total_id_ is still -1, which must not be used as
  // an index.
  if (!measured_ || total_id_ < 0) return nullptr;
  return &trust_[total_id_][type_index(type)];
}

const RowTrust* SeasonTables::together_trust() const {
  if (!measured_ || total_id_ < 0) return nullptr;
  return &trust_[total_id_][TOGETHER];
}

// Unlike rows(), this also lists groups in which no bet was counted, such as the month of a race
// without bets. Its pointers last no longer than those of rows().
std::vector<SeasonGroupFigures> SeasonTables::groups(SeasonTable table) const {
  add_pending();
  std::vector<SeasonGroupFigures> groups;
  for (const auto& [table_and_key, id] : ids_) {
    if (groups_[id].first == table) {
      groups.push_back({&groups_[id].second, &figures_[id],
                        measured_ ? trust_[id].data() : nullptr});
    }
  }
  return groups;
}

}  // namespace zoltea
