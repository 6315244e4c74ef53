/*
 * Gives the tests a way to start the built binaries through run_child, and scratch folders and
 * whole-file access around those runs. Names travel as UTF-8 strings and become filesystem paths
 * in utf8_path, so the same test text works on every platform.
 */
#include "support/command_runner.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace zoltea::testing {

CommandResult run_kestramo(const std::vector<std::string>& arguments,
                           const CommandOptions& options) {
  return run_child(options.program, arguments, options);
}

CommandResult run_program(const std::string& program,
                          const std::vector<std::string>& arguments,
                          CommandOptions options) {
  // `options` came by value, so the caller's own program choice is untouched.
  options.program = program;
  return run_kestramo(arguments, options);
}

std::filesystem::path utf8_path(const std::string& utf8) {
  // A char8_t string tells the path constructor that the text is UTF-8; plain char would be read
  // in the native narrow encoding, which on Windows is a code page.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

TemporaryFolder::TemporaryFolder() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = std::filesystem::temp_directory_path() /
            ("kestramo-test-" + std::to_string(random()));
    // False means that the name is already taken, so another random one is tried; other failures
    // throw.
    if (std::filesystem::create_directory(path_)) return;
  }
  throw std::runtime_error("no temporary folder");
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // Owner rights are put back first, because a folder that a test made unreadable or read-only
  // would resist remove_all. Errors are ignored, as a destructor must not throw.
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(path_, ignored)) {
    std::filesystem::permissions(entry.path(),
                                 std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::file(const std::string& name) const {
  const std::u8string text = (path_ / utf8_path(name)).u8string();
  return std::string(text.begin(), text.end());
}

std::string read_file(const std::string& path) {
  std::ifstream in(utf8_path(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(utf8_path(path), std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace zoltea::testing
