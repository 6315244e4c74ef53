/*
 * Collects the settled money of two reports race by race and turns it into rows of figures set
 * side by side. add_race files each race under its identity with one side per report, and
 * settle_other_report feeds the second side from a settling run. shared_days derives the common
 * days from those entries, and both counts and rows use it to decide where a race belongs. rows
 * then sums figures by period and bet type, and keeps the money day by day as the paired intervals
 * need it. Nothing is cached, so each call reflects the races added up to then.
 */
#include "settlement/report_versus.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <set>

#include "stats/day_money.h"
#include "text/number_format.h"

namespace zoltea {

namespace {

constexpr int TOGETHER = BET_TYPE_COUNT;  // after the types' own rows

// Tests for TOGETHER before indexing, since it stands one past the last bet type's index and its
// figures live in a field of their own.
const Figures& figures_of(const TypeFigures& figures, int type) {
  return type == TOGETHER ? figures.together : figures.by_type[type];
}

}  // namespace

// The totals and counts that settle_report fills are dropped here; the callback alone carries
// races into `versus`.
Status settle_other_report(ByteSource& other, const ResultIndex& index,
                           const BuyingRule& buy, const SettleOptions& options,
                           ReportVersus& versus) {
  TypeFigures totals;
  SettleCounts counts;
  return settle_report(
      other, &index, buy, totals, counts,
      [&](const SettledRace& race) {
        // A race settled in another way than by result is not added, so it does not count as held
        // by the second report.
        if (race.settled == Settled::by_result)
          versus.add_race(true, race.race, race.bets);
        return Status::ok();
      },
      options);
}

std::string signed_points_text(double rate) {
  const double points = rate * 100.0;
  const std::string text(format_one_decimal(points, 1).view());
  // Negative zero passes the >= 0.0 test, so the text's first character is looked at too, lest a
  // plus be put before a minus. A rate of 0.031 makes 3.1 points and gets its plus here.
  return points >= 0.0 && text[0] != '-' ? "+" + text : text;
}

void ReportVersus::add_race(bool second, const ReportRace& race,
                            const RaceBets& bets) {
  const auto [entry, added] = races_.try_emplace(identity_of(race.key));
  if (added) {
    entry->second.key = race.key;
    entry->second.period = year_group(race);
  }
  // Assigned, not summed: a race given twice for one side keeps the figures of the last call.
  SettledMoney& side = entry->second.sides[second ? 1 : 0];
  side.figures = race_figures(bets.bets, bets.count);
  side.held = true;
}

ReportVersus::SharedDays ReportVersus::shared_days() const {
  // Each report's first and last dated race day, and the undated days of
  // both.
  bool held[2] = {false, false};
  RaceDay first[2], last[2];
  std::set<RaceDay> undated[2];
  for (const auto& [identity, race] : races_) {
    const RaceDay day = day_of(race.key);
    for (int side = 0; side < 2; ++side) {
      if (!race.sides[side].held) continue;
      if (day.date == 0) {
        undated[side].insert(day);
        continue;
      }
      if (!held[side] || day < first[side]) first[side] = day;
      if (!held[side] || last[side] < day) last[side] = day;
      held[side] = true;
    }
  }
  SharedDays shared;
  std::set_intersection(undated[0].begin(), undated[0].end(),
                        undated[1].begin(), undated[1].end(),
                        std::inserter(shared.undated, shared.undated.end()));
  // first and last are set only for a side with a dated race, so both sides must have one. Reports
  // running March to June and May to December share May to June; March to April against May to
  // June puts the first day after the last, and no dated day is shared.
  if (held[0] && held[1]) {
    shared.first = std::max(first[0], first[1]);
    shared.last = std::min(last[0], last[1]);
    shared.dated = shared.first <= shared.last;
  }
  return shared;
}

VersusCounts ReportVersus::counts() const {
  VersusCounts counts;
  const SharedDays span = shared_days();
  // Sets, because a day comes up once for each of its races but must be counted once.
  std::set<RaceDay> shared, outside[2];
  for (const auto& [identity, race] : races_) {
    if (race.sides[0].held && race.sides[1].held) {
      ++counts.both;
    } else if (race.sides[0].held) {
      ++counts.first_only;
    } else {
      // Entries are made only by add_race, which marks a side as held, so this branch means the
      // second report alone.
      ++counts.second_only;
    }
    const RaceDay day = day_of(race.key);
    if (span.holds(day)) {
      shared.insert(day);
      counts.first_races_on_shared_days += race.sides[0].held ? 1 : 0;
      counts.second_races_on_shared_days += race.sides[1].held ? 1 : 0;
    } else {
      for (int side = 0; side < 2; ++side)
        if (race.sides[side].held) outside[side].insert(day);
    }
  }
  counts.shared_days = static_cast<long long>(shared.size());
  counts.first_days_outside = static_cast<long long>(outside[0].size());
  counts.second_days_outside = static_cast<long long>(outside[1].size());
  return counts;
}

std::vector<VersusRow> ReportVersus::rows(VersusTable table, int resamples,
                                          std::uint64_t seed) const {
  // The races of the table and the sides of each it takes, their days
  // numbered in day order, and the periods.
  const SharedDays span = shared_days();
  std::map<RaceDay, int> days;
  std::map<std::string, const SeasonGroup*> periods;
  std::vector<const RaceEntry*> taken;
  for (const auto& [identity, race] : races_) {
    const bool in_table = table == VersusTable::same_races
                              ? race.sides[0].held && race.sides[1].held
                              : span.holds(day_of(race.key));
    if (!in_table) continue;
    // The pointers kept here and in `periods` lead into races_, and so does `group` of a returned
    // row: this object must outlive the rows.
    taken.push_back(&race);
    days.try_emplace(day_of(race.key), 0);
    periods.try_emplace(race.period.sort_key, &race.period);
  }
  int next_day = 0;
  for (auto& [day, id] : days) id = next_day++;
  const auto day_count = static_cast<std::size_t>(next_day);

  // One group of rows a period, and last the group of every period.
  std::vector<const SeasonGroup*> groups;
  for (const auto& [key, period] : periods) groups.push_back(period);
  groups.push_back(nullptr);
  std::map<std::string, std::size_t> group_of;
  for (std::size_t at = 0; at + 1 < groups.size(); ++at)
    group_of[groups[at]->sort_key] = at;

  constexpr int KINDS = BET_TYPE_COUNT + 1;
  const std::size_t row_count = groups.size() * KINDS;
  std::vector<std::array<TypeFigures, 2>> figures(groups.size());
  // One cell for each row, report and day, with the days of one report's row lying together: with
  // 10 days, row 4 of the second report starts at (4 * 2 + 1) * 10 = 90. A day without a bet still
  // has its cell, so the same index means the same day in both reports.
  std::vector<DayMoney> money(row_count * 2 * day_count);
  const auto day_money = [&](std::size_t row, int side) {
    return money.data() +
           (row * 2 + static_cast<std::size_t>(side)) * day_count;
  };
  for (const RaceEntry* race : taken) {
    const std::size_t day =
        static_cast<std::size_t>(days.at(day_of(race->key)));
    // Each race is added twice, to its period's group and to the last group, which spans the
    // periods.
    for (std::size_t group :
         {group_of.at(race->period.sort_key), groups.size() - 1}) {
      for (int side = 0; side < 2; ++side) {
        // Matters for the same_days table, where a race may be held by one report alone.
        if (!race->sides[side].held) continue;
        const TypeFigures& settled = race->sides[side].figures;
        // Qualified, since the member add_race hides the free function of that name.
        zoltea::add_race(figures[group][side], settled);
        for (int kind = 0; kind < KINDS; ++kind) {
          const Figures& share = figures_of(settled, kind);
          DayMoney& on_day = day_money(group * KINDS + kind, side)[day];
          on_day.stake += share.stake;
          on_day.paid += share.paid;
        }
      }
    }
  }

  std::vector<VersusRow> rows;
  std::vector<DayRow> first_days, second_days;
  for (std::size_t group = 0; group < groups.size(); ++group) {
    for (int kind = 0; kind < KINDS; ++kind) {
      const Figures& first = figures_of(figures[group][0], kind);
      const Figures& second = figures_of(figures[group][1], kind);
      // Skipped before anything is pushed, so rows, first_days and second_days stay in step by
      // index, which the assignment of the differences below relies on.
      if (first.races == 0 && second.races == 0) continue;
      const std::size_t at = group * KINDS + static_cast<std::size_t>(kind);
      first_days.emplace_back(day_money(at, 0), day_count);
      second_days.emplace_back(day_money(at, 1), day_count);
      // BET_TYPES is not indexed for TOGETHER, which lies past the last type; win merely fills the
      // field.
      rows.push_back({groups[group],
                      kind == TOGETHER,
                      kind == TOGETHER ? BetType::win : BET_TYPES[kind],
                      first,
                      second,
                      profit_days(first_days.back()),
                      profit_days(second_days.back()),
                      {}});
    }
  }
  // Without resamples, each row keeps the empty difference it was pushed with.
  if (resamples > 0 && day_count > 0) {
    const std::vector<RateInterval> differences = difference_intervals(
        first_days, second_days, {resamples, seed, 0}, IntervalMethod::bca);
    for (std::size_t at = 0; at < rows.size(); ++at)
      rows[at].difference = differences[at];
  }
  return rows;
}

}  // namespace zoltea
