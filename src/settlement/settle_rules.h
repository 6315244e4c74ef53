// The rules that settle a race's bets by its HR record, as JRA pays them:
// an entry for the bet's horse or pair pays its amount (a dead heat gives
// several entries, each paying); a refunded horse or bracket in the bet, the
// same-bracket refund of an N-N bracket pair, or the type's 不成立 flag
// returns the stake; the type's 特払 flag pays its 00 entry (the kind's
// special payout where the record gives none); a type with no entry and no
// flag was not sold (no stake, no return); anything else loses.
#pragma once

#include "settlement/bet.h"
#include "settlement/hr_record.h"

namespace zoltea {

// Settles one bet of `stake` yen (a multiple of 100; the record's amounts
// are per 100 yen): its stake, what it paid and its result, and whether a
// refund counts in the figures.
void settle_bet(const HrRecord& record, Bet& bet, int stake = BET_STAKE,
                RefundRule refunds = RefundRule::count);

// What makes a bet a refund (返還), by the flags of its record: a refunded
// horse of the bet, a refunded bracket of it (or the same-bracket refund of
// its N-N pair), or its type's 不成立; none where no flag does. The record
// flags which horses and brackets were refunded, not why.
enum class RefundCause { none, horse, bracket, not_held };

struct Refund {
  RefundCause cause = RefundCause::none;
  int number = 0;  // the horse or the bracket
};

// The first flag of `record` that makes `bet` a refund: its horses in order,
// then its brackets, then its type's 不成立. A paying entry for the bet
// comes before any of them (settle_bet).
Refund refund_of(const HrRecord& record, const Bet& bet);

// Settles every bet of `bets`.
void settle(const HrRecord& record, RaceBets& bets, int stake = BET_STAKE,
            RefundRule refunds = RefundRule::count);

}  // namespace zoltea
