// The season that kestramo-model studies, read from an odds file and its HR
// records: every race through kestramo's race chain (brackets, shares), each
// horse with win and place odds kept with its shares, and each race joined
// to its result: the winner from the 単勝 payouts, the second from the 馬連
// pair, the third from the 複勝 horse left. What cannot be studied is left
// out and counted.
#pragma once

#include "base/status.h"
#include "model/signal_study.h"
#include "platform/byte_stream.h"
#include "settlement/result_index.h"

namespace zoltea {

struct ModelSeasonCounts {
  long long read = 0;        // every race of the odds file
  long long no_result = 0;   // no HR record found for it
  long long cancelled = 0;   // its HR record says 中止
  long long undated = 0;     // its header gives no date to order it by
  long long no_winner = 0;   // the winner has no odds, or 単勝 paid none
  long long horses_left_out = 0;  // of the races kept, horses without odds
  long long places_not_whole = 0; // kept, but out of the places' fits
};

// Reads the odds file race by race (a broken block is kestramo's failure; a
// race the file holds twice is a failure) and keeps the races that the
// study can use, in date order, their days numbered.
Status read_model_season(ByteSource& odds_source, const ResultIndex& results,
                         StudySeason& season, ModelSeasonCounts& counts);

}  // namespace zoltea
