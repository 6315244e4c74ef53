// The payout rule checked against the results: each race of the H1
// records that its HR record pays, its 単勝 and 複勝 payouts computed from
// the pools' closing stakes by the rule of its day and compared with those
// the HR record gives. Needs no fit: it runs on any span of races.
#pragma once

#include <vector>

#include "fitting/h1_records.h"
#include "settlement/result_index.h"

namespace zoltea {

struct PayoutMatches {
  long long compared = 0;  // payouts of the HR records with a stake behind
  long long exact = 0;
  long long within_10_yen = 0;
};

struct PayoutCheck {
  long long races = 0;  // H1 records with an HR record that pays
  PayoutMatches win;
  PayoutMatches place;
};

// The yen within which a payout counts as reproduced.
inline constexpr long long PAYOUT_TOLERANCE = 10;

PayoutCheck check_payouts(const std::vector<H1Stakes>& stakes,
                          const ResultIndex& results);

// matches' within_10_yen over compared, 0 for none.
double within_share(const PayoutMatches& matches);

}  // namespace zoltea
