// What the importer's and the backtest's fuzzers check on every output, and
// how they stop when a check fails: with the name of what broke on the error
// stream and an abort, which libFuzzer keeps the input of.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zoltea::fuzzing {

[[noreturn]] inline void broken(const char* what) {
  std::fprintf(stderr, "broken invariant: %s\n", what);
  std::abort();
}

// True when every LF of `text` follows a CR, as the family writes its files.
inline bool every_lf_follows_a_cr(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) return false;
  }
  return true;
}

}  // namespace zoltea::fuzzing
