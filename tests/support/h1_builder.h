// JV-Data H1 records (票数) put together field by field for the tests: the
// race key, each horse's 単勝 and 複勝 票数 with the pools' totals their
// sums, the 返還 flags, cut after the seven 票数合計 (28,876 bytes) or whole
// with its 返還票数合計.
#pragma once

#include <string>
#include <vector>

namespace zoltea::testing {

struct H1Spec {
  std::string key = "2011043005020311";  // year, month-day, course, 回, 日, R
  std::vector<long long> win, place;     // 票数 of horses 1, 2, ...
  std::vector<int> refunded_horses;
  bool whole = false;
  long long win_refunded = 0, place_refunded = 0;  // of a whole record
};

// The record without CR LF.
std::string h1_record(const H1Spec& spec);

}  // namespace zoltea::testing
