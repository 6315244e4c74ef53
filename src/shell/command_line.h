// The one reader of the family's command lines: options first, each a flag
// or an option with its value, some of them repeatable, then the paths; "--"
// ends the options, so that a path may begin with "--". A command without
// options takes every argument as a path, "--" included.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace zoltea {

struct OptionSpec {
  std::string_view name;  // "--csv"
  bool takes_value = false;
  bool repeatable = false;
};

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

 private:
  friend bool read_command_line(int, const char* const*, const CommandSpec&,
                                CommandLine&);
  struct Given {
    std::string_view option;
    const char* value;  // null for a flag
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
