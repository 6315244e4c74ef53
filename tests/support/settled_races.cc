/*
 * Fills in a report race and its settled bet by hand, without reading a report or results.
 */
#include "support/settled_races.h"

namespace zoltea::testing {

ReportRace race_on(int year, int month_day, int day, int number) {
  ReportRace race{};
  race.key = {year, month_day, 6, 5, day, number};
  // Made from the key just set, so header and key name the same race.
  race.header = race_header_text(race.key);
  return race;
}

RaceBets win_paying(long long paid) {
  RaceBets bets{};
  bets.bets[0] = {BetType::win,
                  horse_selection(1),
                  100,
                  paid,
                  paid > 0 ? BetResult::hit : BetResult::miss,
                  1};
  bets.count = 1;
  return bets;
}

}  // namespace zoltea::testing
