/*
 * Sorts a program's arguments into options with their values and bare paths, by the rules of a
 * CommandSpec, and answers lookups on the result. read_command_line fills a CommandLine from left
 * to right and stops at the first fault, which it reports through refuse; for an unknown option
 * nearest_option supplies a guess. The lookups then scan what was given in the order it was given.
 * Values and paths stay pointers into the caller's arguments, which must therefore outlive the
 * CommandLine.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace zoltea {

namespace {

const OptionSpec* find_option(const CommandSpec& command,
                              std::string_view name) {
  for (const OptionSpec& option : command.options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// How many letters added, left out or changed turn `from` into `to`.
std::size_t edit_distance(std::string_view from, std::string_view to) {
  // One row of the table is enough: after round i, row[j] is the cost of turning the first i
  // letters of `from` into the first j of `to`. Two swapped letters cost 2, as from "--sede" to
  // "--seed".
  std::vector<std::size_t> row(to.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= from.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= to.size(); ++j) {
      // Kept before it is overwritten, since the next column needs it as its diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                         diagonal + (from[i - 1] == to[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[to.size()];
}

// Farther than this, a guess at the option meant is no help.
constexpr std::size_t MOST_EDITS = 2;

// A refused line: false, and what is wrong with it where asked.
bool refuse(LineProblem* problem, LineFault fault, std::string_view option = {},
            std::string_view nearest = {}) {
  if (problem != nullptr) *problem = {fault, option, nearest};
  return false;
}

}  // namespace

// A name that `unknown` begins wins if it is the only one, however many letters are left out.
// Otherwise the least edit distance decides, up to MOST_EDITS; a tie gives an empty view. With
// "--seed" and "--stake", "--se" finds "--seed", while "--s" begins both, is 3 edits or more from
// either and finds nothing.
std::string_view nearest_option(std::span<const OptionSpec> options,
                                std::string_view unknown) {
  const OptionSpec* begun = nullptr;
  int begun_count = 0;
  for (const OptionSpec& option : options) {
    if (option.name.starts_with(unknown)) {
      begun = &option;
      ++begun_count;
    }
  }
  if (begun_count == 1) return begun->name;
  std::string_view nearest;
  std::size_t least = MOST_EDITS + 1;
  bool tied = false;
  for (const OptionSpec& option : options) {
    const std::size_t distance = edit_distance(unknown, option.name);
    if (distance < least) {
      least = distance;
      nearest = option.name;
      tied = false;
    } else if (distance == least) {
      tied = true;
    }
  }
  return tied ? std::string_view() : nearest;
}

bool CommandLine::has(std::string_view option) const {
  for (const Given& given : given_) {
    if (given.option == option) return true;
  }
  return false;
}

// The last one given wins. Null means either not given or given without a value; has() tells these
// apart.
const char* CommandLine::value(std::string_view option) const {
  const char* last = nullptr;
  for (const Given& given : given_) {
    if (given.option == option) last = given.value;
  }
  return last;
}

std::vector<const char*> CommandLine::values(std::string_view option) const {
  std::vector<const char*> all;
  for (const Given& given : given_) {
    if (given.option == option) all.push_back(given.value);
  }
  return all;
}

// Values of options with this role come first, then bare paths: the last bare path is the output
// and those before it go to the other role. Of a, b and c, the output is c; a lone path is an
// output.
std::vector<const char*> CommandLine::paths_of(PathRole role) const {
  std::vector<const char*> named;
  for (const Given& given : given_) {
    if (given.path == role) named.push_back(given.value);
  }
  if (paths_.empty() || role == PathRole::none) return named;
  if (role == PathRole::output) {
    named.push_back(paths_.back());
  } else {
    named.insert(named.end(), paths_.begin(), paths_.end() - 1);
  }
  return named;
}

// `arguments` must start after the program's name, as the loop reads from 0. After a refusal
// `line` keeps what was read before the fault.
bool read_command_line(int argument_count, const char* const* arguments,
                       const CommandSpec& command, CommandLine& line,
                       LineProblem* problem) {
  line = CommandLine();
  if (problem != nullptr) *problem = {};
  // A command without options takes every argument as a path, even "--".
  bool options_ended = command.options.empty();
  for (int at = 0; at < argument_count; ++at) {
    const std::string_view argument = arguments[at];
    if (!options_ended && argument == "--") {
      options_ended = true;
      continue;
    }
    if (options_ended || !argument.starts_with("--")) {
      line.paths_.push_back(arguments[at]);
      options_ended |= command.place == OptionPlace::before_paths;
      continue;
    }
    // "--name=value", as GNU programs take it; not in kestramo's own form,
    // which never took it.
    const std::size_t equals = command.place == OptionPlace::anywhere
                                   ? argument.find('=')
                                   : std::string_view::npos;
    // Without a split, npos makes this the whole argument.
    const std::string_view name = argument.substr(0, equals);
    const OptionSpec* option = find_option(command, name);
    if (option == nullptr) {
      return refuse(problem, LineFault::unknown_option, name,
                    nearest_option(command.options, name));
    }
    if (!option->repeatable && line.has(option->name))
      return refuse(problem, LineFault::given_twice, option->name);
    const char* value = nullptr;
    if (equals != std::string_view::npos) {
      if (!option->takes_value)
        return refuse(problem, LineFault::value_given, option->name);
      // "--name=" gives an empty value, not null.
      value = arguments[at] + equals + 1;
    } else if (option->takes_value) {
      if (at + 1 == argument_count)
        return refuse(problem, LineFault::value_missing, option->name);
      // Taken as it stands, even if it begins with "--".
      value = arguments[++at];
    }
    line.given_.push_back({option->name, value, option->path});
  }
  // Counted only at the end, so a fault in an option is reported first.
  const int path_count = static_cast<int>(line.paths_.size());
  if (path_count < command.least_paths ||
      (command.most_paths != ANY_NUMBER && path_count > command.most_paths))
    return refuse(problem, LineFault::path_count);
  return true;
}

}  // namespace zoltea
