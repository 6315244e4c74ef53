#include "sweep/sweep_races.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string_view>

#include "analysis/race_chain.h"
#include "race/pick_pairs.h"
#include "race/race_key.h"
#include "settlement/odds_races.h"
#include "settlement/report_reader.h"

namespace zoltea {

namespace {

std::string_view without_line_end(std::string_view line) {
  while (line.ends_with('\n') || line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// What a report of the race would say of it: the header, the rows' brackets
// and numbers, the picks, and every pair that some lines could list, pass by
// pass in the order the pick lines write them.
// REQUIRES: screen_race passed the race (runners in number order).
void report_race_of(const RaceTable& table, ReportRace& race) {
  race.header = without_line_end(table.header_line);
  race.runner_count = table.runner_count;
  for (int slot = 1; slot <= table.runner_count; ++slot) {
    race.rows[slot - 1] = {};
    race.rows[slot - 1].bracket = table.slots[slot].bracket;
    race.rows[slot - 1].number = table.slots[slot].number;
  }
  for (int pick = 0; pick < PICKS; ++pick) race.picks[pick] = table.picks[pick];
  race.pair_count = 0;
  for_each_pick_pair(table, [&](int pick_index, const HorseSlot& partner) {
    const int pick = table.picks[pick_index];
    const int number = partner.number;
    race.pairs[race.pair_count++] = {std::min(number, pick),
                                     std::max(number, pick)};
  });
}

// The meeting days of undated races, numbered in the order first read.
using MeetingDays = std::map<RaceDay, std::uint32_t>;

// Keeps a reportable race that `results` settle: its bets settled, and for
// every pair of every pass the bet that lists it.
void keep_race(const RaceTable& table, const ResultIndex& results,
               const BuyingRule& buy, const SettleOptions& settling,
               SweepRaces& races, MeetingDays& meeting_days) {
  ReportRace race;
  report_race_of(table, race);
  RaceBets bets;
  Settled settled = Settled::no_result;
  const HrRecord* record = nullptr;
  // The rows and pairs come from the race's own table, so every pair names
  // a horse the rows hold and the bets are always bought.
  if (read_race_key(race.header, race.key) &&
      !settle_race(&results, race, buy, settling, bets, settled, record)) {
    return;
  }
  if (settled == Settled::cancelled) return;  // settles nothing
  if (settled != Settled::by_result) {
    ++races.unsettled;
    return;
  }

  SweepRace kept{};
  kept.lowest_index = std::min(table.win_index, table.place_index);
  kept.date = date_number(race.key);
  kept.order_date = order_date(race.key);
  // Undated, its meeting day's number; a dated race's day is numbered once
  // the races are in date order.
  if (kept.date == 0) {
    kept.day_index =
        meeting_days
            .try_emplace(day_of(race.key),
                         static_cast<std::uint32_t>(meeting_days.size()))
            .first->second;
  }
  kept.first_bet = static_cast<std::uint32_t>(races.bets.size());
  kept.bet_count = static_cast<std::uint32_t>(bets.count);
  kept.first_partner = static_cast<std::uint32_t>(races.partners.size());
  for (int at = 0; at < bets.count; ++at) {
    races.bets.push_back(bets.bets[at]);
    if (is_pick_bet(bets.bets[at].type)) kept.on_picks.add(at);
  }
  // The pairs in the order listed, each to every bet that bought it.
  int pair = 0;
  for_each_pick_pair(table, [&](int pick_index, const HorseSlot& partner) {
    PairBets pair_bets;
    pair_bets_of(race, race.pairs[pair++], settling.buying, pair_bets);
    for (int of = 0; of < pair_bets.count; ++of) {
      for (int at = 0; at < bets.count; ++at) {
        const Bet& bet = bets.bets[at];
        if (bet.type == pair_bets.types[of] &&
            bet.selection == pair_bets.selections[of]) {
          races.partners.push_back({partner.win_share,
                                    static_cast<std::uint8_t>(pick_index),
                                    static_cast<std::uint8_t>(at)});
          break;
        }
      }
    }
  });
  kept.partner_count =
      static_cast<std::uint32_t>(races.partners.size()) - kept.first_partner;
  races.races.push_back(kept);
}

// Every race's day: the dates in order, then the meeting days.
void number_days(SweepRaces& races, const MeetingDays& meeting_days) {
  std::uint32_t dates = 0;
  int last_date = 0;
  for (SweepRace& race : races.races) {
    if (race.date == 0) continue;
    if (race.date != last_date) ++dates;
    last_date = race.date;
    race.day_index = dates - 1;
  }
  for (SweepRace& race : races.races) {
    if (race.date == 0) race.day_index += dates;
  }
  races.days = dates + static_cast<std::uint32_t>(meeting_days.size());
}

}  // namespace

Status read_sweep_races(ByteSource& odds_source, const ResultIndex& results,
                        const SettleOptions& settling, SweepRaces& races) {
  RaceTable table{};
  ScreeningLines every_index;
  every_index.index_line = std::numeric_limits<double>::infinity();
  MeetingDays meeting_days;
  const BuyingRule buy = picks_rule(settling.buying);
  const Status status = read_odds_races(
      odds_source, table,
      [&](RaceTable& race, long long) {
        if (analyse_race(race, every_index))
          keep_race(race, results, buy, settling, races, meeting_days);
      },
      races.read);
  if (!status.is_ok()) return status;
  std::stable_sort(races.races.begin(), races.races.end(),
                   [](const SweepRace& a, const SweepRace& b) {
                     return a.order_date < b.order_date;
                   });
  number_days(races, meeting_days);
  return Status::ok();
}

BetSet listed_bets(const SweepRaces& races, const SweepRace& race,
                   const ScreeningLines& lines) {
  BetSet listed = race.on_picks;
  const SweepPartner* partner = races.partners.data() + race.first_partner;
  for (std::uint32_t at = 0; at < race.partner_count; ++at, ++partner) {
    if (is_partner(lines, partner->pass, partner->win_share))
      listed.add(partner->bet);
  }
  return listed;
}

}  // namespace zoltea
