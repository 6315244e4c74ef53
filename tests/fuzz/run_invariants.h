// The invariants of a whole run on any input, for the fuzzer and for the
// regression test over its corpus: the run ends with status 0 or 1, the report
// is the banner followed by whole race sections (each with one row per runner
// and only number text in its number fields), and every LF of the report and
// of the error stream follows a CR and every CR precedes an LF.
#pragma once

#include <string>
#include <string_view>

namespace zoltea::fuzzing {

// An empty string when every invariant holds, else what broke.
std::string check_run(std::string_view odds);

}  // namespace zoltea::fuzzing
