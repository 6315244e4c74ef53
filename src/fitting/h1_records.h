// JV-Data H1 records (票数): the closing stakes of a race's win and place
// pools, horse by horse, for the place bets' values from the pools' own
// stakes and the check of the payout rule against the HR payouts. The
// positions read, 1-based, a line's CR LF removed:
//   1  2   "H1"            3  1  data kind
//   12 16  race key (year, month-day, racecourse, 回, 日, race)
//   40 28  返還馬 flags by horse number, "1" refunded
//   84     単勝 28 x (馬番 2, 票数 11, 人気 2); 504 複勝 likewise
//   28800  票数合計 x 7 (単勝, 複勝, ...) of 11; 28877 返還票数合計 x 7
// 票数 in units of 100 yen. A record may end after its seven 票数合計
// (28,876 bytes), as most published samples do: its 返還 totals are then
// the sums of the refunded horses' stakes. A shorter one is malformed.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "platform/byte_stream.h"
#include "race/race_key.h"

namespace zoltea {

inline constexpr std::size_t H1_SHORTEST_LENGTH = 28876;
inline constexpr std::size_t H1_WHOLE_LENGTH = 28953;
inline constexpr int H1_MOST_HORSES = 28;

struct H1Pool {
  long long total = 0;                                 // 票数合計
  long long refunded = 0;                              // 返還票数合計
  std::array<long long, H1_MOST_HORSES + 1> horses{};  // by number; 0 none
};

struct H1Stakes {
  char data_kind = 0;
  RaceKey key;
  H1Pool win;
  H1Pool place;
};

enum class H1Parse { record, other_type, malformed };

struct H1Fault {
  bool length;           // too short: `value` its length
  std::size_t position;  // else the first byte, 1-based, that is not digits
  long long value;
};

// Reads one line (its line end removed).
H1Parse parse_h1_record(std::string_view line, H1Stakes& stakes,
                        H1Fault& fault);

// Every H1 record of a file, in its order; lines of other records are
// passed over. Fails naming the line of a malformed record, and when the
// file holds no H1 record.
Status read_h1_file(ByteSource& source, std::vector<H1Stakes>& records);

}  // namespace zoltea
