// Runs the real kestramo binaries, and the files around them: temporary
// folders and whole-file reads and writes, paths in UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace zoltea::testing {

using CommandResult = ChildResult;

struct CommandOptions : ChildOptions {
  // The binary to run, when not the kestramo the build made.
  std::string program = KESTRAMO_BINARY;
};

CommandResult run_kestramo(const std::vector<std::string>& arguments,
                           const CommandOptions& options = {});

// The same for `program`, one of the family's binaries (KESTRAMO_*_BINARY).
CommandResult run_program(const std::string& program,
                          const std::vector<std::string>& arguments,
                          CommandOptions options = {});

// The path of a UTF-8 file name, on every platform.
std::filesystem::path utf8_path(const std::string& utf8);

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The UTF-8 path of `name` in the folder.
  std::string file(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

}  // namespace zoltea::testing
