// What every program of the family does around its own run, written once: the
// error stream from its banner to the exit status, the input file opened,
// the output file created new (never over anything at its path) and removed
// again where a failed run must not leave it, and the summary line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/status.h"
#include "platform/byte_stream.h"
#include "platform/files.h"
#include "platform/interrupt.h"
#include "platform/text_writer.h"
#include "text/banner.h"

namespace zoltea {

inline constexpr int EXIT_STATUS_SUCCESS = 0;
inline constexpr int EXIT_STATUS_FAILURE = 1;

// What a program says for --help and --version.
struct ProgramInfo {
  std::string_view name;   // the command
  std::string_view usage;  // the lines after "Usage: "
};

// When the first argument is --help or --version: writes the usage, or the
// name and the version, to `output_sink` and answers true. Nothing else of
// the family writes to standard output.
bool answered_help_or_version(int argument_count, const char* const* arguments,
                              const ProgramInfo& program,
                              ByteSink& output_sink);

// A command line of one optional `option VALUE` (or a "--" that ends the
// options) before exactly `path_count` paths, put into `option_value` (left
// alone when the option is not given) and `paths`. False for anything else.
bool read_command_line(int argument_count, const char* const* arguments,
                       std::string_view option, const char*& option_value,
                       int path_count, const char** paths);

// Writes the message of a failed status, flushes the error stream, and
// answers the exit status: the one place that decides it. A run that an
// interrupt stopped ends here as the signal would have ended it.
int finish_run(TextWriter& errors, const Status& status);

// The message line of a failed status: "ゾルテア: <message>", the interrupt
// message in the same form, or "KESTRAMO: <message> (<error>; <text>)",
// without "; <text>" when the error is 0 or below or the platform has no text
// for it. Nothing for ok.
void write_status_message(TextWriter& errors, const Status& status);

// Runs `run`, a Status(TextWriter& errors), with the error stream over
// `error_sink`, opened by the family's banner before anything else, and ends
// it through finish_run.
template <typename Run>
int run_program(ByteSink& error_sink, Run&& run) {
  TextWriter errors(error_sink);
  write_report_banner(errors);
  const Status status = std::forward<Run>(run)(errors);
  return finish_run(errors, status);
}

// A run of one program on the files its command line names, a Status over
// the arguments and the error stream.
using RunOnFiles = Status (*)(int argument_count, const char* const* arguments,
                              TextWriter& errors);

// A program's whole command: --help and --version answered on
// `output_sink`; otherwise interrupts caught and `run_on_files` run as
// run_program runs it. Answers the exit status.
int run_command_line(int argument_count, const char* const* arguments,
                     const ProgramInfo& program, ByteSink& output_sink,
                     ByteSink& error_sink, RunOnFiles run_on_files);

// An input file, open for reading from a successful open() to close() or
// the end of the object.
class InputFile {
 public:
  // Opens the file at `path`; on failure, `missing_message` with the error
  // number of the failed open.
  Status open(const char* path, std::string_view missing_message);
  // REQUIRES: open() succeeded.
  ByteSource& source() { return *file_; }

 private:
  std::optional<FileSource> file_;
};

// An output file that the run creates new.
class NewOutput {
 public:
  // Creates the file at `path`. When anything stands there already (a file,
  // a folder, a symbolic link), it is left as it is and the answer is the
  // output-exists message; when the file cannot be created, the create-failed
  // message with its error number.
  Status create(const char* path);
  // The same, with messages of its own for an output of another kind.
  Status create(const char* path, std::string_view exists_message,
                std::string_view create_failed_message);
  // REQUIRES: create() succeeded.
  ByteSink& sink() { return *file_; }
  // Closes the file and removes it: what a failed run wrote there is of no
  // use to anyone. Nothing when the file was not created.
  void remove();

 private:
  std::string path_;
  std::optional<FileSink> file_;
};

// "ゾルテア:  <count><tail>", the count in "%5d".
void write_summary_line(TextWriter& errors, long long count,
                        std::string_view tail);

// The output-write-failed message with the error of `output`, or ok when no
// write, flush or close of it has failed.
Status output_write_status(const TextWriter& output);

}  // namespace zoltea
