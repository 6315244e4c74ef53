// The one reader of the family's command lines: options first, each a flag
// or an option with its value, some of them repeatable, then the paths; "--"
// ends the options, so that a path may begin with "--". A command without
// options takes every argument as a path, "--" included. Of the paths, the
// last is the output and the others are inputs, in every command of the
// family; an option's value may name an input or an output too.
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

struct CommandSpec {
  std::span<const OptionSpec> options;
  int least_paths = 0;
  int most_paths = 0;  // or ANY_NUMBER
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
                                CommandLine&);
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
// the command's range.
bool read_command_line(int argument_count, const char* const* arguments,
                       const CommandSpec& command, CommandLine& line);

}  // namespace zoltea
