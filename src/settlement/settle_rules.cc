/*
 * Settles bets against one HR record by a fixed precedence: a paying entry, then a refund, then
 * the type's special payout, then a type with no entries, and otherwise a miss. settle runs
 * settle_bet over a race's bets; settle_bet writes the outcome into the bet itself and asks
 * refund_of when no entry paid. The record is not changed, and stake, paid, counted and result are
 * all set afresh, so the same bets can be settled again with another stake or refund rule.
 */
#include "settlement/settle_rules.h"

namespace zoltea {

namespace {

// The range test comes before the array is indexed, so 0 or a number past the end reads as not
// refunded.
bool refunded_horse(const HrRecord& record, int number) {
  return number >= 1 && number <= HR_MOST_HORSES &&
         record.refunded_horse[number];
}

bool refunded_bracket(const HrRecord& record, int bracket) {
  return bracket >= 1 && bracket <= HR_BRACKETS &&
         record.refunded_bracket[bracket];
}

long long special_amount(const HrRecord& record, BetType type) {
  const int at_type = type_index(type);
  for (int at = 0; at < record.entry_count[at_type]; ++at) {
    if (record.entries[at_type][at].selection == Selection{})
      return record.entries[at_type][at].payout;
  }
  return kind_of(type).special_payout;
}

}  // namespace

Refund refund_of(const HrRecord& record, const Bet& bet) {
  const int first = bet.selection.first, second = bet.selection.second;
  switch (kind_of(bet.type).selection) {
    case SelectionForm::horse:
      if (refunded_horse(record, first)) return {RefundCause::horse, first};
      break;
    case SelectionForm::horse_pair:
      for (int horse : {first, second}) {
        if (refunded_horse(record, horse)) return {RefundCause::horse, horse};
      }
      break;
    case SelectionForm::bracket_pair:
      // A pair such as 3-3 has a flag of its own, tested before the flag of bracket 3; both give
      // the same cause and number.
      if (first == second && first >= 1 && first <= HR_BRACKETS &&
          record.refunded_same_bracket[first]) {
        return {RefundCause::bracket, first};
      }
      for (int bracket : {first, second}) {
        if (refunded_bracket(record, bracket))
          return {RefundCause::bracket, bracket};
      }
      break;
  }
  if (record.not_held[type_index(bet.type)]) return {RefundCause::not_held};
  return {};
}

void settle_bet(const HrRecord& record, Bet& bet, int stake,
                RefundRule refunds) {
  const int type = type_index(bet.type);
  const long long units = stake / 100;
  bet.stake = stake;
  bet.paid = 0;
  bet.counted = true;
  bool paying = false;
  for (int at = 0; at < record.entry_count[type]; ++at) {
    const HrEntry& entry = record.entries[type][at];
    // A blank selection marks the special entry, which must not match a bet. Matches add up:
    // entries of 150 and 180 for one selection pay 660 on 200 yen.
    if (entry.selection != Selection{} && entry.selection == bet.selection) {
      bet.paid += entry.payout * units;
      paying = true;
    }
  }
  if (paying) {
    bet.result = BetResult::hit;
  } else if (refund_of(record, bet).cause != RefundCause::none) {
    bet.paid = stake;
    bet.result = BetResult::refund;
    // Stake and paid are equal under either rule; the flag alone differs.
    bet.counted = refunds == RefundRule::count;
  } else if (record.special[type]) {
    bet.paid = special_amount(record, bet.type) * units;
    bet.result = BetResult::special;
  } else if (record.entry_count[type] == 0) {
    // The special flag is tested first, so a flagged type without entries pays instead of ending
    // here.
    bet.stake = 0;
    bet.result = BetResult::not_sold;
  } else {
    bet.result = BetResult::miss;
  }
}

void settle(const HrRecord& record, RaceBets& bets, int stake,
            RefundRule refunds) {
  for (int at = 0; at < bets.count; ++at)
    settle_bet(record, bets.bets[at], stake, refunds);
}

}  // namespace zoltea
