// Running another program and collecting what it leaves: exit status,
// standard output and error stream. The end-to-end tests run the real
// binaries through this, on every platform.
#pragma once

#include <string>
#include <vector>

namespace zoltea {

struct ChildOptions {
  // RLIMIT_FSIZE for the child, SIGXFSZ at its default action (ending the
  // process), as under a shell's ulimit -f. Negative: no limit.
  long long file_size_limit = -1;
  // RLIMIT_AS for the child in bytes, as under a shell's ulimit -v.
  // Negative: no limit.
  long long address_space_limit = -1;
  // Run as an ordinary user (nobody) when the caller is root, so that file
  // permissions apply to the child.
  bool without_root = false;
  // The child's error stream a terminal (a pseudo-terminal in raw mode, so
  // that it passes the bytes unchanged) instead of a pipe.
  bool error_terminal = false;
  // A program of the machine itself (the browser), not one this build made:
  // a cross build's emulator does not run it.
  bool host_program = false;
  // When not empty: the child's standard input is this file, not empty.
  std::string input_file;
  // When not empty: the folder the child runs in, for paths given as a
  // user gives them, relative to it.
  std::string working_folder;
  // NAME=value pairs set in the child's environment over the inherited one.
  std::vector<std::string> environment;
  // When not 0: this signal is sent to the child after `signal_after_us`
  // microseconds, if it still runs.
  int signal = 0;
  long long signal_after_us = 0;
  // When not empty: `signal` is sent instead once the file at this path
  // holds `written_at_least` bytes (the child has begun to write an output,
  // or got as far as the test means it to), if the child still runs.
  std::string signal_once_written;
  long long written_at_least = 1;
  // When not empty: `signal` is sent instead once the child's error stream
  // holds these bytes (it has got where the test means to stop it).
  // Either way, it is sent again every few milliseconds until the child
  // ends: a signal that lands between the child's look at its interrupt
  // flag and a wait for input is only seen once a later one cuts the wait
  // short.
  std::string signal_once_errors_hold;
  // When not negative: the error stream's pipe is closed once this many
  // bytes have come through it, as `2>&1 | head -c N` closes it; the child
  // writes on into a pipe without a reader.
  long long close_errors_after = -1;
};

struct ChildResult {
  int status = -1;  // exit status, or -1 when the child did not exit normally
  int signal = 0;   // the signal that ended the child, or 0
  std::string output;
  std::string errors;
};

// Whether ChildOptions' file size limit, ordinary user, terminal and
// environment can be had here.
bool child_limits_supported();

// Whether a child can be held to an address-space limit and still start:
// not under a sanitizer, whose shadow memory takes more than any limit, nor
// under an emulator.
bool memory_limits_supported();

// How many threads of a test may start children side by side: as many as
// there are cores, at most 8; one under an emulator, whose user-mode fork
// from a process of several threads can hang the child for good.
int child_workers();

// Runs `program` (a path, UTF-8) with `arguments`, standard input empty.
ChildResult run_child(const std::string& program,
                      const std::vector<std::string>& arguments,
                      const ChildOptions& options);

}  // namespace zoltea
