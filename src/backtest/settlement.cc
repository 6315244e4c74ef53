/*
 * Turns a report race into bets, finds its payout record and works out what each bet returned.
 * bets_of builds the bets with stake zero, settle_race looks the race up in ResultIndex and
 * settles them in place, and add_race sums settled bets into the totals. Selections are single
 * numbers throughout: a horse's number for win and place, and first * 100 + second for pairs, the
 * form in which they are compared with the record's entries.
 */
#include "backtest/settlement.h"

#include <algorithm>
#include <string>

#include "report/pick_lines.h"
#include "text/number_format.h"

namespace zoltea {

namespace {

constexpr long long SPECIAL_WIN_PLACE = 80;
constexpr long long SPECIAL_OTHER = 70;

// A repeated bet is bought once and only counted in folded; with brackets, two pairs of different
// horses can fall on the same selection.
void add_bet(RaceBets& bets, BetType type, int selection) {
  for (int at = 0; at < bets.count; ++at) {
    if (bets.bets[at].type == type && bets.bets[at].selection == selection) {
      ++bets.folded;
      return;
    }
  }
  bets.bets[bets.count++] = {type, selection, 0, 0, BetResult::miss};
}

int bracket_of(const ReportRace& race, int number) {
  for (int row = 0; row < race.runner_count; ++row) {
    if (race.rows[row].number == number) return race.rows[row].bracket;
  }
  return 0;
}

bool refunded_horse(const HrRecord& record, int number) {
  return number >= 1 && number <= 28 && record.refunded_horse[number];
}

bool refunded_bracket(const HrRecord& record, int bracket) {
  return bracket >= 1 && bracket <= 8 && record.refunded_bracket[bracket];
}

bool is_refunded(const HrRecord& record, const Bet& bet) {
  const int first = bet.selection / 100, second = bet.selection % 100;
  switch (bet.type) {
    case WIN_BET:
    case PLACE_BET:
      return refunded_horse(record, bet.selection);
    case QUINELLA_BET:
      return refunded_horse(record, first) || refunded_horse(record, second);
    case BRACKET_QUINELLA_BET:
      // A bet on two horses of one bracket, such as 303, has a refund flag of its own besides the
      // bracket's; either is enough.
      if (first == second && first >= 1 && first <= 8 &&
          record.refunded_same_bracket[first]) {
        return true;
      }
      return refunded_bracket(record, first) ||
             refunded_bracket(record, second);
  }
  return false;
}

// An entry with selection 0 carries the special payout; without one the fixed amount for the bet
// type applies, 80 or 70.
long long special_amount(const HrRecord& record, BetType type) {
  for (int at = 0; at < record.entry_count[type]; ++at) {
    if (record.entries[type][at].selection == 0)
      return record.entries[type][at].payout;
  }
  return type == WIN_BET || type == PLACE_BET ? SPECIAL_WIN_PLACE
                                              : SPECIAL_OTHER;
}

void settle_bet(const HrRecord& record, Bet& bet) {
  const BetType type = bet.type;
  bet.stake = BET_STAKE;
  bet.paid = 0;
  bool paying = false;
  for (int at = 0; at < record.entry_count[type]; ++at) {
    const HrEntry& entry = record.entries[type][at];
    if (entry.selection != 0 && entry.selection == bet.selection) {
      // Summed over all matching entries: if the selection is entered twice, with 110 and 150, the
      // bet pays 260.
      bet.paid += entry.payout;
      paying = true;
    }
  }
  // The order decides: a listed payout wins over a refund, and a refund over the special payout.
  // Only a type without entries and without those flags counts as not sold, and its zero stake
  // keeps the bet out of the totals in add_to.
  if (paying) {
    bet.result = BetResult::hit;
  } else if (is_refunded(record, bet) || record.not_held[type]) {
    bet.paid = BET_STAKE;
    bet.result = BetResult::refund;
  } else if (record.special[type]) {
    bet.paid = special_amount(record, type);
    bet.result = BetResult::special;
  } else if (record.entry_count[type] == 0) {
    bet.stake = 0;
    bet.result = BetResult::not_sold;
  } else {
    bet.result = BetResult::miss;
  }
}

void add_to(TypeTotals& totals, const Bet& bet) {
  if (bet.stake == 0) return;
  ++totals.bets;
  if (bet.result == BetResult::hit) ++totals.hits;
  totals.stake += bet.stake;
  totals.paid += bet.paid;
}

std::string two_digits(int value) {
  return std::string(format_integer(value, 2, Padding::zeros).view());
}

}  // namespace

std::string selection_text(BetType type, int selection) {
  const int first = selection / 100, second = selection % 100;
  switch (type) {
    case WIN_BET:
    case PLACE_BET:
      return two_digits(selection);
    case QUINELLA_BET:
      return two_digits(first) + "-" + two_digits(second);
    case BRACKET_QUINELLA_BET:
      break;
  }
  return std::string(format_integer(first, 1, Padding::blanks).view()) + "-" +
         std::string(format_integer(second, 1, Padding::blanks).view());
}

bool bets_of(const ReportRace& race, RaceBets& bets) {
  bets.count = 0;
  bets.folded = 0;
  for (BetType type : {WIN_BET, PLACE_BET}) {
    for (int pick : race.picks) {
      if (pick != 0) add_bet(bets, type, pick);
    }
  }
  const bool quinella = race.runner_count > BRACKET_LABEL_MAX_RUNNERS;
  for (int at = 0; at < race.pair_count; ++at) {
    const ReportPair& pair = race.pairs[at];
    if (pair.first == 0 || pair.second == 0) continue;
    if (quinella) {
      add_bet(bets, QUINELLA_BET, pair.first * 100 + pair.second);
      continue;
    }
    const int first = bracket_of(race, pair.first);
    const int second = bracket_of(race, pair.second);
    if (first == 0 || second == 0) return false;
    // The lower bracket goes first, so horses in brackets 5 and 3 give 305, and so do horses in 3
    // and 5.
    add_bet(bets, BRACKET_QUINELLA_BET,
            std::min(first, second) * 100 + std::max(first, second));
  }
  return true;
}

void settle(const HrRecord& record, RaceBets& bets) {
  for (int at = 0; at < bets.count; ++at) settle_bet(record, bets.bets[at]);
}

void add_race(const RaceBets& bets, Totals& totals) {
  // Counts a race once for each type with a stake: three win bets add 3 to bets but 1 to races.
  // The overall race count rises even when no bet was sold.
  bool sold[BET_TYPE_COUNT] = {};
  for (int at = 0; at < bets.count; ++at) {
    const Bet& bet = bets.bets[at];
    add_to(totals.by_type[bet.type], bet);
    add_to(totals.all, bet);
    if (bet.stake > 0) sold[bet.type] = true;
  }
  for (int type = 0; type < BET_TYPE_COUNT; ++type) {
    if (sold[type]) ++totals.by_type[type].races;
  }
  ++totals.all.races;
}

void ResultIndex::add(const HrRecord& record) {
  if (record.data_kind == '0') return;
  const FullKey key = {record.year, record.month_day, record.course_code,
                       record.kai,  record.day,       record.race};
  // The last record for a race wins and takes the earlier one's slot, so the positions kept in
  // by_date_ and by_meeting_ stay valid.
  const auto [found, added] = by_race_.try_emplace(key, records_.size());
  if (added) {
    records_.push_back(record);
  } else {
    records_[found->second] = record;
  }
  const std::size_t at = found->second;
  by_date_[{record.year, record.month_day, record.course_code, record.race}] =
      at;
  by_meeting_[{record.course_code, record.kai, record.day, record.race}]
             [record.year] = at;
}

ResultIndex::Found ResultIndex::find(const RaceKeyOfHeader& key,
                                     const HrRecord*& record) const {
  if (!key.date.empty()) {
    const int year = std::stoi(key.date.substr(0, 4));
    // Eight digits are expected; when the last four are 0512, month_day becomes 512.
    const int month_day = std::stoi(key.date.substr(4, 4));
    const auto found =
        by_date_.find({year, month_day, key.course_code, key.race});
    if (found == by_date_.end()) return Found::none;
    record = &records_[found->second];
    return Found::record;
  }
  const auto found =
      by_meeting_.find({key.course_code, key.kai, key.day, key.race});
  if (found == by_meeting_.end()) return Found::none;
  // Without a date the year is unknown. Two years under one meeting key cannot be told apart, so
  // neither record is chosen.
  if (found->second.size() > 1) return Found::ambiguous;
  record = &records_[found->second.begin()->second];
  return Found::record;
}

Settled settle_race(const ResultIndex& index, const ReportRace& race,
                    RaceBets& bets, const HrRecord*& record) {
  switch (index.find(race.key, record)) {
    case ResultIndex::Found::none:
      return Settled::no_result;
    case ResultIndex::Found::ambiguous:
      return Settled::ambiguous;
    case ResultIndex::Found::record:
      break;
  }
  // Returned before settle, so the bets of a cancelled race keep the zero stake from bets_of,
  // though record is set.
  if (record->data_kind == '9') return Settled::cancelled;
  settle(*record, bets);
  return Settled::settled;
}

}  // namespace zoltea
