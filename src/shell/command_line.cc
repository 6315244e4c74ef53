/*
 * Reads the arguments in one pass, options before paths, into a CommandLine that then answers by
 * option name or by path role. It keeps pointers into the arguments and views of the option names,
 * so both must outlive it.
 */
#include "shell/command_line.h"

namespace zoltea {

namespace {

const OptionSpec* find_option(const CommandSpec& command,
                              std::string_view name) {
  for (const OptionSpec& option : command.options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace

bool CommandLine::has(std::string_view option) const {
  for (const Given& given : given_) {
    if (given.option == option) return true;
  }
  return false;
}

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

std::vector<const char*> CommandLine::paths_of(PathRole role) const {
  std::vector<const char*> named;
  for (const Given& given : given_) {
    if (given.path == role) named.push_back(given.value);
  }
  // Leaves before back() and end() - 1, which need at least one path.
  if (paths_.empty() || role == PathRole::none) return named;
  if (role == PathRole::output) {
    named.push_back(paths_.back());
  } else {
    // Of the paths a, b and c, the inputs are a and b; a single path is the output and gives no
    // input.
    named.insert(named.end(), paths_.begin(), paths_.end() - 1);
  }
  return named;
}

bool read_command_line(int argument_count, const char* const* arguments,
                       const CommandSpec& command, CommandLine& line) {
  line = CommandLine();
  int at = 0;
  while (!command.options.empty() && at < argument_count) {
    const std::string_view argument = arguments[at];
    if (argument == "--") {
      ++at;
      break;
    }
    // The first argument without "--" begins the paths, so an option's name after it is read as a
    // path.
    if (!argument.starts_with("--")) break;
    const OptionSpec* option = find_option(command, argument);
    if (option == nullptr) return false;
    if (!option->repeatable && line.has(option->name)) return false;
    const char* value = nullptr;
    if (option->takes_value) {
      if (at + 1 == argument_count) return false;
      // The next argument is taken whatever it looks like, even "--" or another option's name.
      value = arguments[++at];
    }
    line.given_.push_back({option->name, value, option->path});
    ++at;
  }
  const int path_count = argument_count - at;
  if (path_count < command.least_paths) return false;
  // ANY_NUMBER is -1, which every count exceeds, so it has to be ruled out before the comparison.
  if (command.most_paths != ANY_NUMBER && path_count > command.most_paths)
    return false;
  for (; at < argument_count; ++at) line.paths_.push_back(arguments[at]);
  return true;
}

}  // namespace zoltea
