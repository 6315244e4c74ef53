// Runs the real kestramo binary in a child process and collects what it left:
// exit status, standard output, error stream.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zoltea::testing {

struct CommandResult {
  int status = -1;  // exit status, or -1 when the child did not exit normally
  std::string output;
  std::string errors;
};

struct CommandOptions {
  // RLIMIT_FSIZE for the child, with SIGXFSZ ignored, so that a write past
  // it fails with EFBIG instead of killing the process.
  long long file_size_limit = -1;
  // Run as an ordinary user (nobody) when the tests run as root, so that
  // file permissions apply to the child.
  bool without_root = false;
  // The binary to run, when not the one the build made.
  std::string program = KESTRAMO_BINARY;
};

CommandResult run_kestramo(const std::vector<std::string>& arguments,
                           const CommandOptions& options = {});

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

}  // namespace zoltea::testing
