/*
 * Fills the record builders' specs with one race and ends each record in CR LF; fields not set
 * here keep the spec's defaults.
 */
#include "support/nakayama_race.h"

#include "support/hr_builder.h"
#include "support/o1_builder.h"
#include "support/odds_builder.h"

namespace zoltea::testing {

std::string nakayama_o1_line(const std::string& race_number) {
  O1Spec spec;
  spec.meeting = "03";
  spec.race_number = race_number;
  spec.horses = o1_entries(nakayama_odds());
  return o1_record(spec) + "\r\n";
}

std::string nakayama_hr_line(const std::string& race_number, long long win) {
  HrSpec result;
  // Matches `meeting` above; both default to "05".
  result.kai = "03";
  result.race_number = race_number;
  result.win = {{"07", win}};
  return hr_record(result) + "\r\n";
}

}  // namespace zoltea::testing
