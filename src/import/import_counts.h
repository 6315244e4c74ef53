// What an import counts for its summary lines, over all its inputs.
#pragma once

namespace zoltea {

struct ImportCounts {
  long long races = 0;          // race blocks written
  long long without_win = 0;    // of them, blocks without one win odds
  long long without_place = 0;  // and without one place odds
  long long skipped = 0;        // malformed records passed over
  long long no_odds = 0;      // records of cancelled races and deleted records
  long long offered = 0;      // snapshots offered to the choice of one a race
  long long passed_over = 0;  // races without the snapshot the rule names
};

}  // namespace zoltea
