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

// The two flags are whether the option takes a value and whether it may be given again: --csv a b
// is refused for want of a second path, --results r1 --results r2 keeps both values in order, and
// --quiet takes none and may stand once.
constexpr OptionSpec OPTIONS[] = {{"--csv", true, false},
                                  {"--results", true, true},
                                  {"--quiet", false, false}};
// The numbers are the fewest and the most paths, both allowed: two or three paths are read, one or
// four refused.
constexpr CommandSpec SOME_OPTIONS = {OPTIONS, 2, 3};
// With an empty table even -- is no marker, so the line "-- --csv" counts as two paths and meets
// the exact two asked for.
constexpr CommandSpec NO_OPTIONS = {{}, 2, 2};
constexpr CommandSpec MANY_PATHS = {OPTIONS, 1, ANY_NUMBER};

// Rows are filled by position, so a member added here in the middle shifts the values of each row
// below.
struct LineRow {
  const char* name;
  CommandSpec command;
  // Without the program's own name in front, unlike main's argv: the first element is already the
  // first argument.
  std::vector<const char*> arguments;
  bool read;
  // Null means the option was not given, which differs from a value given empty.
  const char* csv;                   // the --csv value, or null
  std::vector<std::string> results;  // every --results value
  bool quiet;
  std::vector<std::string> paths;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineRow; a failure then shows the row's name instead of the raw bytes.
void PrintTo(const LineRow& row, std::ostream* out) { *out << row.name; }

class ReadCommandLine : public ::testing::TestWithParam<LineRow> {};

TEST_P(ReadCommandLine, ReadsTheOptionsAndPathsOrRefusesTheLine) {
  const LineRow& row = GetParam();
  CommandLine line;
  // An assertion, not an expectation: if the reader's verdict differs from the row's, the checks
  // of options and paths below would say nothing useful.
  ASSERT_EQ(read_command_line(static_cast<int>(row.arguments.size()),
                              row.arguments.data(), row.command, line),
            row.read);
  if (!row.read) return;
  // Presence is compared on its own first, so that the text is compared only where the row expects
  // one.
  EXPECT_EQ(line.value("--csv") == nullptr, row.csv == nullptr);
  if (row.csv != nullptr) {
    EXPECT_STREQ(line.value("--csv"), row.csv);
  }
  const std::vector<const char*> results = line.values("--results");
  // Copied into strings because comparing vectors of const char* would compare addresses, not
  // text. For --results= the list holds one empty string, not nothing.
  EXPECT_EQ(std::vector<std::string>(results.begin(), results.end()),
            row.results);
  EXPECT_EQ(line.has("--quiet"), row.quiet);
  EXPECT_EQ(std::vector<std::string>(line.paths().begin(), line.paths().end()),
            row.paths);
}

// The same options and path counts as SOME_OPTIONS, but the first path ends the options: "--quiet
// a --csv c" gives the flag and three paths. The form with = is not split here either, so --csv=c
// is looked up whole and is unknown.
constexpr CommandSpec OPTIONS_FIRST = {OPTIONS, 2, 3,
                                       OptionPlace::before_paths};

// clang-format off
const LineRow LINE_ROWS[] = {
    {"paths alone", SOME_OPTIONS, {"a", "b"}, true, nullptr, {}, false, {"a", "b"}},
    {"an option with its value", SOME_OPTIONS, {"--csv", "c", "a", "b", "d"}, true, "c", {}, false, {"a", "b", "d"}},
    {"a flag and a repeated option in order", SOME_OPTIONS,
     {"--results", "r1", "--quiet", "--results", "r2", "a", "b"}, true, nullptr, {"r1", "r2"}, true, {"a", "b"}},
    {"-- ends the options", SOME_OPTIONS, {"--", "--csv", "b"}, true, nullptr, {}, false, {"--csv", "b"}},
    {"options among the paths and after them", SOME_OPTIONS,
     {"a", "--results", "r1", "b", "--quiet", "--csv", "c", "d", "--results", "r2"}, true, "c", {"r1", "r2"}, true, {"a", "b", "d"}},
    {"-- among the paths ends the options", SOME_OPTIONS, {"a", "--", "--csv", "c"}, true, nullptr, {}, false, {"a", "--csv", "c"}},
    {"a value that looks like an option is the value", SOME_OPTIONS, {"--csv", "--quiet", "a", "b"}, true, "--quiet", {}, false, {"a", "b"}},
    {"a value after =", SOME_OPTIONS, {"a", "--csv=c", "--results=", "b"}, true, "c", {""}, false, {"a", "b"}},
    {"a value after = that holds =", SOME_OPTIONS, {"--csv=x=y", "a", "b"}, true, "x=y", {}, false, {"a", "b"}},
    {"options first: no value after =", OPTIONS_FIRST, {"--", "--csv=c", "b"}, true, nullptr, {}, false, {"--csv=c", "b"}},
    {"- is a path", SOME_OPTIONS, {"-", "--quiet", "b"}, true, nullptr, {}, true, {"-", "b"}},
    {"options first: an option after a path is a path", OPTIONS_FIRST, {"--quiet", "a", "--csv", "c"}, true, nullptr, {}, true, {"a", "--csv", "c"}},
    {"options first: -- after a path is a path", OPTIONS_FIRST, {"a", "--", "b"}, true, nullptr, {}, false, {"a", "--", "b"}},
    {"options first: -- ends the options", OPTIONS_FIRST, {"--", "--quiet", "b"}, true, nullptr, {}, false, {"--quiet", "b"}},
    {"any number of paths", MANY_PATHS, {"a", "b", "c", "d", "e"}, true, nullptr, {}, false, {"a", "b", "c", "d", "e"}},
    {"without options every argument is a path", NO_OPTIONS, {"--", "--csv"}, true, nullptr, {}, false, {"--", "--csv"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Lines, ReadCommandLine, ::testing::ValuesIn(LINE_ROWS),
                         testing::RowName());

struct RefusedRow {
  const char* name;
  CommandSpec command;
  std::vector<const char*> arguments;
  // One fault a line, even where two would fit: a lone --csv under MANY_PATHS lacks both its value
  // and a path, and is reported as value_missing.
  LineFault fault;
  // Empty for path_count, which no single argument causes. Where = is split off, only the name is
  // kept: --quiet=yes gives --quiet.
  std::string option;   // the argument at fault
  // Filled only for unknown_option, and empty there too when nothing is near, as for --verbose.
  std::string nearest;  // the option it likely meant
};

void PrintTo(const RefusedRow& row, std::ostream* out) { *out << row.name; }

class RefusedCommandLine : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(RefusedCommandLine, SaysWhatIsWrongWithTheLine) {
  const RefusedRow& row = GetParam();
  CommandLine line;
  LineProblem problem;
  // For the empty command line the count is 0 and data() may be null, so the reader must not look
  // at the array before the count.
  EXPECT_FALSE(read_command_line(static_cast<int>(row.arguments.size()),
                                 row.arguments.data(), row.command, line,
                                 &problem));
  EXPECT_EQ(problem.fault, row.fault);
  EXPECT_EQ(problem.option, row.option);
  EXPECT_EQ(problem.nearest, row.nearest);
}

// clang-format off
const RefusedRow REFUSED_ROWS[] = {
    {"too few paths", SOME_OPTIONS, {"--csv", "c", "a"}, LineFault::path_count, "", ""},
    {"too many paths", SOME_OPTIONS, {"a", "b", "c", "d"}, LineFault::path_count, "", ""},
    {"too many paths, options first", OPTIONS_FIRST, {"a", "b", "--quiet", "d"}, LineFault::path_count, "", ""},
    {"no paths where one is needed", MANY_PATHS, {"--quiet"}, LineFault::path_count, "", ""},
    {"an empty command line", NO_OPTIONS, {}, LineFault::path_count, "", ""},
    {"an option the command does not know", SOME_OPTIONS, {"--cvs", "a", "b"}, LineFault::unknown_option, "--cvs", "--csv"},
    {"an unknown option after the paths", SOME_OPTIONS, {"a", "b", "--result", "r"}, LineFault::unknown_option, "--result", "--results"},
    {"an unknown option near none", SOME_OPTIONS, {"--verbose", "a", "b"}, LineFault::unknown_option, "--verbose", ""},
    {"a flag given a value", SOME_OPTIONS, {"a", "b", "--quiet=yes"}, LineFault::value_given, "--quiet", ""},
    {"an unknown option with a value", SOME_OPTIONS, {"--result=r", "a", "b"}, LineFault::unknown_option, "--result", "--results"},
    {"options first: an option with = is unknown", OPTIONS_FIRST, {"--csv=c", "a", "b"}, LineFault::unknown_option, "--csv=c", "--csv"},
    {"an option without its value at the end", SOME_OPTIONS, {"a", "b", "--csv"}, LineFault::value_missing, "--csv", ""},
    {"the value missing, no paths", MANY_PATHS, {"--csv"}, LineFault::value_missing, "--csv", ""},
    {"an option given twice that may not be", SOME_OPTIONS, {"--csv", "x", "a", "--csv", "y", "b"}, LineFault::given_twice, "--csv", ""},
    {"a flag given twice that may not be", SOME_OPTIONS, {"--quiet", "a", "b", "--quiet"}, LineFault::given_twice, "--quiet", ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Lines, RefusedCommandLine,
                         ::testing::ValuesIn(REFUSED_ROWS), testing::RowName());

// The option meant: the one the argument begins alone, else the one within
// two letters where no other is as near.
TEST(NearestOption, IsTheOneOptionCloseEnoughToTell) {
  // --resamples and --results share the beginning --res, which makes a prefix that fits two
  // options and so names neither.
  constexpr OptionSpec KNOWN[] = {
      {"--resamples", true}, {"--results", true}, {"--seed", true},
      {"--stake", true},     {"--csv", true},     {"--summary-csv", true}};
  const struct {
    std::string_view unknown, nearest;
  } rows[] = {
      {"--resample", "--resamples"},  // begun alone
      {"--resu", "--results"},        // begun alone
      {"--res", ""},                  // begun by two
      {"--result", "--results"},      // begun alone
      {"--seeds", "--seed"},          // a letter added
      {"--sed", "--seed"},            // a letter left out
      {"--cvs", "--csv"},             // two changed
      {"--stak", "--stake"},          // begun alone
      {"--summary-vsc", "--summary-csv"},
      {"--quiet", ""},  // far from all
      {"--sxxd", "--seed"},
      {"--cs", "--csv"},
  };
  for (const auto& row : rows) {
    // An empty answer means no suggestion. The argument is streamed because all rows run in one
    // test and a failure would not otherwise tell which.
    EXPECT_EQ(nearest_option(KNOWN, row.unknown), row.nearest) << row.unknown;
  }
}

// Inputs and outputs by role: the options' values in the order given, then
// the paths, the last of them the output.
TEST(CommandLinePaths, NameTheInputsAndTheOutputsOfTheRun) {
  // --results may repeat and is an input, --csv an output; --stake has no role, so its value 200
  // must turn up in neither list.
  constexpr OptionSpec ROLES[] = {input_option("--results", true),
                                  output_option("--csv"),
                                  {"--stake", true}};
  const char* const arguments[] = {"--results", "r1",  "--csv",     "c",
                                   "--stake",   "200", "--results", "r2",
                                   "report",    "hr",  "out"};
  CommandLine line;
  // The 11 is the length of the array above and has to change with it. Three paths remain after
  // the options, within the least of two.
  ASSERT_TRUE(read_command_line(11, arguments, {ROLES, 2, ANY_NUMBER}, line));
  const auto texts = [](const std::vector<const char*>& paths) {
    return std::vector<std::string>(paths.begin(), paths.end());
  };
  // Both --results values come before the paths although --csv and --stake stand between them; of
  // the three paths, report and hr are inputs.
  EXPECT_EQ(texts(line.paths_of(PathRole::input)),
            (std::vector<std::string>{"r1", "r2", "report", "hr"}));
  // The same order holds here: c from --csv, then out, the last path.
  EXPECT_EQ(texts(line.paths_of(PathRole::output)),
            (std::vector<std::string>{"c", "out"}));
}

}  // namespace
}  // namespace zoltea
