// JV-Data HR (払戻) records for tests, put together field by field at the
// positions of the record layout (written here from the layout, apart from
// the reader).
#pragma once

#include <string>
#include <vector>

namespace zoltea::testing {

struct HrPayout {
  std::string selection;  // "07", a bracket pair "35", a horse pair "0316"
  long long payout;       // yen per 100 yen
};

struct HrSpec {
  char data_kind = '2';
  std::string year = "2026";
  std::string month_day = "1220";
  std::string course_code = "06";
  std::string kai = "05";
  std::string day = "08";
  std::string race_number = "11";
  std::string starters = "10";
  std::string not_held = "0000";  // win, place, bracket quinella, quinella
  std::string special = "0000";
  std::vector<int> refunded_horses;
  std::vector<int> refunded_brackets;
  std::vector<int> refunded_same_brackets;
  std::vector<HrPayout> win, place, bracket_quinella, quinella;
};

// The record's 717 bytes, without CR LF.
std::string hr_record(const HrSpec& spec);

}  // namespace zoltea::testing
