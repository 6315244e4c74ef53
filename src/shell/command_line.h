// The one reader of the family's command lines, driven by each program's
// table of options: each a flag or an option with its value (the next
// argument, or after "=" in the same one), some of them repeatable, among
// the paths as GNU programs take them (or, for a command that keeps the
// older form, before them, and no value after "="); "--" ends the options, so
// that a path may begin with "--". A command without options takes every
// argument as a path, "--" included. Of the paths, the last is the output and
// the others are inputs, in every command of the family; an option's value may
// name an input or an output too. A line refused is said by what is wrong
// with it, with the known option nearest to an unknown one.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace zoltea {

// What a path of the command line is to the run.
enum class PathRole { none, input, output };

struct OptionSpec {
  std::string_view name;  // "--csv"
  bool takes_value = false;
  bool repeatable = false;
  PathRole path = PathRole::none;  // what the value names
};

// An option whose value is the path of an input, or of an output.
constexpr OptionSpec input_option(std::string_view name,
                                  bool repeatable = false) {
  return {name, true, repeatable, PathRole::input};
}
constexpr OptionSpec output_option(std::string_view name) {
  return {name, true, false, PathRole::output};
}

inline constexpr int ANY_NUMBER = -1;

// Where a command's options stand among its paths.
enum class OptionPlace {
  anywhere,      // before, between and after the paths
  before_paths,  // the first argument that is no option is the first path,
                 // and all after it are paths (kestramo's own form)
};

struct CommandSpec {
  std::span<const OptionSpec> options;
  int least_paths = 0;
  int most_paths = 0;  // or ANY_NUMBER
  OptionPlace place = OptionPlace::anywhere;
};

// What is wrong with a command line that is refused.
enum class LineFault {
  none,
  unknown_option,  // an argument of "--" and more that names no option
  value_missing,   // an option that takes a value, given last
  value_given,     // a flag given a value ("--replace=yes")
  given_twice,     // an option that is not repeatable, given again
  path_count,      // fewer paths or more than the command takes
};

struct LineProblem {
  LineFault fault = LineFault::none;
  std::string_view option;   // the argument at fault, as given
  std::string_view nearest;  // of an unknown option, the known one meant, or
                             // empty where none is close enough to tell
};

class CommandLine {
 public:
  // Whether the option was given.
  bool has(std::string_view option) const;
  // The value the option was given last, or null.
  const char* value(std::string_view option) const;
  // Every value of a repeatable option, in the order given.
  std::vector<const char*> values(std::string_view option) const;
  const std::vector<const char*>& paths() const { return paths_; }
  // Every path that the line names as `role`: the values of the options of
  // that role, in the order given, then of the paths the inputs (all but the
  // last) or the output (the last).
  std::vector<const char*> paths_of(PathRole role) const;

 private:
  friend bool read_command_line(int, const char* const*, const CommandSpec&,
                                CommandLine&, LineProblem*);
  struct Given {
    std::string_view option;
    const char* value;  // null for a flag
    PathRole path;
  };
  std::vector<Given> given_;
  std::vector<const char*> paths_;
};

// False for an option the command does not know, an option without its
// value, a non-repeatable option given twice, or a number of paths out of
// the command's range; then `problem`, where given, says which.
bool read_command_line(int argument_count, const char* const* arguments,
                       const CommandSpec& command, CommandLine& line,
                       LineProblem* problem = nullptr);

// The option of `options` that `unknown` most likely meant: the one that it
// begins alone, or else the one nearest to it by at most two letters
// added, left out or changed, where no other is as near. Empty for none.
std::string_view nearest_option(std::span<const OptionSpec> options,
                                std::string_view unknown);

}  // namespace zoltea
