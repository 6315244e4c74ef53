// Properties of a whole run on any input, for the fuzzer and for the
// regression test over its corpus. None of them comes from re-running the
// program's own steps:
// - the run ends with status 0 and the summary, or status 1 and one message;
// - every LF of the report and of the error stream follows a CR, and every CR
//   precedes an LF;
// - the report is the banner followed by whole race sections, each of the
//   section layout (rule lines in place, one row of number text and a mark per
//   runner, the index line, the pick lines);
// - the section headers stand on the error stream, in the report's order;
// - report, error stream and status are the same whatever the size of the
//   reads of the odds file, from 1 byte to 64 KiB;
// - a report that cannot grow past N bytes ends the run with the write
//   message, and holds the whole report cut at the last section boundary at
//   or before N.
#pragma once

#include <string>
#include <string_view>

namespace zoltea::fuzzing {

// An empty string when every property holds, else what broke.
std::string check_run(std::string_view odds);

}  // namespace zoltea::fuzzing
