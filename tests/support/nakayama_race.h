// The Nakayama race that the end-to-end tests run the programs on (第3回中山
// 8日, 2026/12/20, ◎ 7, ○ 3, ▲ 1), as JV-Data records with their CR LF: its
// O1 record, and an HR record in which 7 won.
#pragma once

#include <string>

namespace zoltea::testing {

std::string nakayama_o1_line(const std::string& race_number = "11");
std::string nakayama_hr_line(const std::string& race_number = "11",
                             long long win = 1540);

}  // namespace zoltea::testing
