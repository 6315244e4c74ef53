// The one command-line reader, a row a command line: what it reads of it,
// or that it refuses it.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/test_names.h"

namespace zoltea {
namespace {

// The two booleans after each name say whether the option takes a value and whether it may be
// given again. Only --results may repeat, and --quiet is a plain flag.
constexpr OptionSpec OPTIONS[] = {{"--csv", true, false},
                                  {"--results", true, true},
                                  {"--quiet", false, false}};
// The numbers are the fewest and the most paths accepted, counted after the options and their
// values are taken out: {"--csv", "c", "a"} leaves one path and is refused, and so are four.
constexpr CommandSpec SOME_OPTIONS = {OPTIONS, 2, 3};
// With an empty option list nothing is special, not even "--", so {"--", "--csv"} is exactly the
// two paths required.
constexpr CommandSpec NO_OPTIONS = {{}, 2, 2};
constexpr CommandSpec MANY_PATHS = {OPTIONS, 1, ANY_NUMBER};

// One command line and the outcome expected of it. A refused row leaves the fields after `read`
// empty, since the test returns before comparing them.
struct LineRow {
  const char* name;
  CommandSpec command;
  // These start at the first real argument, without a program name. The empty row passes a count
  // of 0, and data() may then be null.
  std::vector<const char*> arguments;
  bool read;
  const char* csv;                   // the --csv value, or null
  std::vector<std::string> results;  // every --results value
  bool quiet;
  std::vector<std::string> paths;
};

// googletest finds this by argument-dependent lookup, so it must stay in LineRow's namespace; a
// failure then shows the row's name instead of its raw bytes.
void PrintTo(const LineRow& row, std::ostream* out) { *out << row.name; }

class ReadCommandLine : public ::testing::TestWithParam<LineRow> {};

TEST_P(ReadCommandLine, ReadsTheOptionsAndPathsOrRefusesTheLine) {
  const LineRow& row = GetParam();
  CommandLine line;
  ASSERT_EQ(read_command_line(static_cast<int>(row.arguments.size()),
                              row.arguments.data(), row.command, line),
            row.read);
  if (!row.read) return;
  // Both sides must agree on whether there is a value at all; the text is compared only when the
  // row expects one.
  EXPECT_EQ(line.value("--csv") == nullptr, row.csv == nullptr);
  if (row.csv != nullptr) {
    EXPECT_STREQ(line.value("--csv"), row.csv);
  }
  // The values are copied into strings because comparing vectors of const char* would compare
  // addresses, not text.
  const std::vector<const char*> results = line.values("--results");
  EXPECT_EQ(std::vector<std::string>(results.begin(), results.end()),
            row.results);
  EXPECT_EQ(line.has("--quiet"), row.quiet);
  EXPECT_EQ(std::vector<std::string>(line.paths().begin(), line.paths().end()),
            row.paths);
}

// clang-format off
const LineRow LINE_ROWS[] = {
    {"paths alone", SOME_OPTIONS, {"a", "b"}, true, nullptr, {}, false, {"a", "b"}},
    {"an option with its value", SOME_OPTIONS, {"--csv", "c", "a", "b", "d"}, true, "c", {}, false, {"a", "b", "d"}},
    {"a flag and a repeated option in order", SOME_OPTIONS,
     {"--results", "r1", "--quiet", "--results", "r2", "a", "b"}, true, nullptr, {"r1", "r2"}, true, {"a", "b"}},
    {"-- ends the options", SOME_OPTIONS, {"--", "--csv", "b"}, true, nullptr, {}, false, {"--csv", "b"}},
    {"an option after a path is a path", SOME_OPTIONS, {"a", "--csv", "c"}, true, nullptr, {}, false, {"a", "--csv", "c"}},
    {"any number of paths", MANY_PATHS, {"a", "b", "c", "d", "e"}, true, nullptr, {}, false, {"a", "b", "c", "d", "e"}},
    {"without options every argument is a path", NO_OPTIONS, {"--", "--csv"}, true, nullptr, {}, false, {"--", "--csv"}},
    {"too few paths", SOME_OPTIONS, {"--csv", "c", "a"}, false, nullptr, {}, false, {}},
    {"too many paths", SOME_OPTIONS, {"a", "b", "c", "d"}, false, nullptr, {}, false, {}},
    {"no paths where one is needed", MANY_PATHS, {"--quiet"}, false, nullptr, {}, false, {}},
    {"an option the command does not know", SOME_OPTIONS, {"--cvs", "a", "b"}, false, nullptr, {}, false, {}},
    {"an option without its value", SOME_OPTIONS, {"a", "b", "--csv"}, true, nullptr, {}, false, {"a", "b", "--csv"}},
    {"the value missing at the end", MANY_PATHS, {"--csv"}, false, nullptr, {}, false, {}},
    {"an option given twice that may not be", SOME_OPTIONS, {"--csv", "x", "--csv", "y", "a", "b"}, false, nullptr, {}, false, {}},
    {"a flag given twice that may not be", SOME_OPTIONS, {"--quiet", "--quiet", "a", "b"}, false, nullptr, {}, false, {}},
    {"an empty command line", NO_OPTIONS, {}, false, nullptr, {}, false, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Lines, ReadCommandLine, ::testing::ValuesIn(LINE_ROWS),
                         testing::RowName());

// Inputs and outputs by role: the options' values in the order given, then
// the paths, the last of them the output.
TEST(CommandLinePaths, NameTheInputsAndTheOutputsOfTheRun) {
  // --stake is given no role, so its value 200 must turn up in neither list below.
  constexpr OptionSpec ROLES[] = {input_option("--results", true),
                                  output_option("--csv"),
                                  {"--stake", true}};
  const char* const arguments[] = {"--results", "r1",  "--csv",     "c",
                                   "--stake",   "200", "--results", "r2",
                                   "report",    "hr",  "out"};
  CommandLine line;
  // The count 11 is written by hand and must follow the array above. At least two paths are
  // required, which leaves an input besides the output.
  ASSERT_TRUE(read_command_line(11, arguments, {ROLES, 2, ANY_NUMBER}, line));
  const auto texts = [](const std::vector<const char*>& paths) {
    return std::vector<std::string>(paths.begin(), paths.end());
  };
  // Both --results values come first although --csv and --stake stand between them; then come all
  // the paths but the last.
  EXPECT_EQ(texts(line.paths_of(PathRole::input)),
            (std::vector<std::string>{"r1", "r2", "report", "hr"}));
  EXPECT_EQ(texts(line.paths_of(PathRole::output)),
            (std::vector<std::string>{"c", "out"}));
}

}  // namespace
}  // namespace zoltea
