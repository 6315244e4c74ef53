/*
 * Recomputes win and place payouts from closing stakes and counts how closely they match the
 * recorded ones. check_payouts pairs each stakes record with its result and picks the rule by the
 * race's date; compare_pool then handles one pool at a time and adds to that pool's counts. A pool
 * that fails a test adds nothing, since counting starts only after all its entries have passed.
 */
#include "fitting/payout_check.h"

#include <cstddef>
#include <span>

#include "model/payout_rule.h"

namespace zoltea {

namespace {

// Compares the paying entries of `type` with the payouts of `pool` by
// `rule`; false when an entry has no stake behind it, which the rule
// cannot pay.
bool compare_pool(const HrRecord& record, BetType type, Pool pool,
                  const H1Pool& stakes, const PayoutRule& rule,
                  PayoutMatches& matches) {
  const int at = static_cast<int>(type);
  if (record.special[at] || record.not_held[at] || record.entry_count[at] == 0)
    return false;
  std::vector<long long> winning, payouts;
  for (int entry = 0; entry < record.entry_count[at]; ++entry) {
    // The number is checked against its range before it indexes the stakes.
    const int number = record.entries[at][entry].selection.first;
    if (number < 1 || number > H1_MOST_HORSES || stakes.horses[number] <= 0)
      return false;
    winning.push_back(stakes.horses[number]);
  }
  const long long pool_stake = stakes.total - stakes.refunded;
  long long sum = 0;
  for (long long stake : winning) sum += stake;
  if (pool_stake < sum) return false;
  // payouts needs one slot per winning stake before the rule fills it, in the order of the
  // entries.
  payouts.resize(winning.size());
  pool_payouts(rule, pool, pool_stake, winning, payouts);
  for (std::size_t entry = 0; entry < payouts.size(); ++entry) {
    const long long paid = record.entries[at][entry].payout;
    const long long off =
        payouts[entry] > paid ? payouts[entry] - paid : paid - payouts[entry];
    ++matches.compared;
    // A computed 230 against a paid 240 is off by 10: within the tolerance, but not exact.
    matches.exact += off == 0;
    matches.within_10_yen += off <= PAYOUT_TOLERANCE;
  }
  return true;
}

}  // namespace

PayoutCheck check_payouts(const std::vector<H1Stakes>& stakes,
                          const ResultIndex& results) {
  PayoutCheck check;
  for (const H1Stakes& race : stakes) {
    const HrRecord* record = nullptr;
    // The order matters: record is read only once the lookup has found one, and the date is tested
    // before date_number uses it below.
    if (results.find(race.key, record) != ResultIndex::Found::record ||
        record->data_kind == HR_RACE_CANCELLED || !has_date(race.key))
      continue;
    const PayoutRule& rule = payout_rule_on(date_number(race.key));
    const bool win = compare_pool(*record, BetType::win, Pool::win, race.win,
                                  rule, check.win);
    const bool place = compare_pool(*record, BetType::place, Pool::place,
                                    race.place, rule, check.place);
    // Both pools are compared beforehand, so a win match cannot skip the place pool, and the race
    // counts once even if both were compared.
    check.races += win || place;
  }
  return check;
}

double within_share(const PayoutMatches& matches) {
  return matches.compared > 0 ? static_cast<double>(matches.within_10_yen) /
                                    static_cast<double>(matches.compared)
                              : 0.0;
}

}  // namespace zoltea
