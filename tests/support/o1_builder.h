// JV-Data O1 records for tests, put together field by field at the widths of
// the record layout (written here from the layout, apart from the importer).
#pragma once

#include <string>
#include <vector>

namespace zoltea::testing {

struct O1Entry {
  int number;
  std::string win = "0000";           // four bytes: tenths, or a no-odds code
  std::string place_lowest = "0000";  // four bytes
  std::string place_highest = "0000";
};

struct O1Pair {
  int first, second;
  std::string odds;  // five bytes
};

struct O1Spec {
  char data_kind = '5';
  std::string created = "20261220";
  std::string year = "2026";
  std::string month_day = "1220";
  std::string course_code = "06";
  std::string meeting = "05";
  std::string day = "08";
  std::string race_number = "11";
  std::string announced = "00000000";
  std::string entered = "10";
  std::string runners = "10";
  std::vector<O1Entry> horses;
  std::vector<O1Pair> pairs;
};

// The record's 960 bytes, without CR LF.
std::string o1_record(const O1Spec& spec);

// The four lines that kestramo-import writes after every race header, for
// `entered` and `runners` ("%2d" texts), as UTF-8 turned into Shift_JIS.
std::string four_lines(const char* entered, const char* runners);

// Entries for horses 1..n with win and place odds given as numbers.
std::vector<O1Entry> o1_entries(
    const std::vector<std::pair<double, double>>& odds);

}  // namespace zoltea::testing
