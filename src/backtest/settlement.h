// What a report's picks would have paid. Every pick is a bet of 100 yen: each
// of the three win/place numbers one win and one place bet, each distinct
// pair of the pair lines one quinella bet (fields of more than eight runners)
// or one bracket-quinella bet (the pair's horses turned into their brackets).
// A combination listed twice is bought once. Each bet is settled against its
// race's HR record.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "backtest/hr_record.h"
#include "backtest/report_reader.h"

namespace zoltea {

enum class BetResult { hit, miss, refund, special, not_sold };

inline constexpr int BET_STAKE = 100;

struct Bet {
  BetType type;
  int selection;   // horse number, or first * 100 + second for a pair
  int stake;       // BET_STAKE, or 0 when the type was not sold
  long long paid;  // what the bet returned, stake included
  BetResult result;
};

inline constexpr int MOST_BETS = 6 + REPORT_MAX_PAIRS;

// The order in which the outputs list the bet types.
inline constexpr BetType BET_TYPES_IN_ORDER[BET_TYPE_COUNT] = {
    WIN_BET, PLACE_BET, QUINELLA_BET, BRACKET_QUINELLA_BET};

// A bet's selection as the outputs write it: 07 for a horse, 03-16 for a
// quinella pair of horses, 3-5 for a bracket-quinella pair of brackets.
std::string selection_text(BetType type, int selection);

struct RaceBets {
  Bet bets[MOST_BETS];
  int count;
  int folded;  // bets listed more than once, bought once
};

// The bets of a race, not yet settled. False when a bracket-quinella pair
// names a horse that the race's table does not hold.
bool bets_of(const ReportRace& race, RaceBets& bets);

// Settles every bet of `bets` by `record`: an entry for its horse or pair
// pays its amount (a dead heat gives several entries); a refunded horse or
// bracket in the bet, the same-bracket refund of an N-N bracket pair, or the
// type's 不成立 flag returns the stake; the type's 特払 flag pays its 00 entry
// (80 yen for win and place, 70 for the others, where the record gives none);
// a type with no entry and no flag was not sold (no stake, no return);
// anything else loses.
void settle(const HrRecord& record, RaceBets& bets);

struct TypeTotals {
  long long races = 0;  // settled races with a bet of the type sold
  long long bets = 0;   // bets sold
  long long hits = 0;
  long long stake = 0;
  long long paid = 0;
};

struct Totals {
  TypeTotals by_type[BET_TYPE_COUNT];
  TypeTotals all;
};

void add_race(const RaceBets& bets, Totals& totals);

// The HR records of a file, found by what a report's race header gives.
class ResultIndex {
 public:
  // A record whose race was read before replaces it: the last one read
  // settles the race. Deleted records (data kind 0) are passed over.
  void add(const HrRecord& record);

  enum class Found { record, none, ambiguous };
  // With a date: the record of that date, racecourse and race. Without:
  // the record of that racecourse, kai, day and race, ambiguous when
  // records of several years match.
  Found find(const RaceKeyOfHeader& key, const HrRecord*& record) const;

 private:
  using FullKey = std::tuple<int, int, int, int, int, int>;
  std::vector<HrRecord> records_;
  std::map<FullKey, std::size_t> by_race_;
  std::map<std::tuple<int, int, int, int>, std::size_t> by_date_;
  // By racecourse, kai, day and race: the last record of each year.
  std::map<std::tuple<int, int, int, int>, std::map<int, std::size_t>>
      by_meeting_;
};

enum class Settled { settled, no_result, ambiguous, cancelled };

// Finds the race's record in `index`; when there is one and its race was run,
// settles `bets` by it and points `record` at it.
Settled settle_race(const ResultIndex& index, const ReportRace& race,
                    RaceBets& bets, const HrRecord*& record);

}  // namespace zoltea
