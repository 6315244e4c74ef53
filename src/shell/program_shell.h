// What every program of the family does around its own run, written once: the
// error stream from its banner to the exit status, the command line read,
// the files of the run opened and created (run_files.h) and the failed run's
// outputs removed, and the summary line.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/status.h"
#include "platform/byte_stream.h"
#include "platform/interrupt.h"
#include "platform/text_writer.h"
#include "shell/command_line.h"
#include "shell/progress_line.h"
#include "shell/run_files.h"
#include "text/banner.h"

namespace zoltea {

inline constexpr int EXIT_STATUS_SUCCESS = 0;
inline constexpr int EXIT_STATUS_FAILURE = 1;

// The flag by which a program's outputs replace the files of their kinds at
// their paths (RunFiles::take_paths); a program that has it lists it among
// its options.
inline constexpr std::string_view REPLACE_OPTION = "--replace";

// A program of the family: what it says for --help and --version, and the
// shape of its command line.
struct ProgramInfo {
  std::string_view name;   // the command
  std::string_view usage;  // the lines after "<name>: "
  CommandSpec command;
  // After a wrong command line, the first line of the usage and where to
  // read more; and every message about a file names the file. Not so for
  // kestramo, whose messages are fixed.
  bool helpful_messages = true;
  // The folder that the run may put its outputs in and replace with
  // --replace (RunPaths::output_folder), by the command line; none where
  // null.
  std::string (*output_folder)(const CommandLine& line) = nullptr;
  // What is wrong with a command line that the options read, where the
  // table cannot say it (paths of the wrong kind, options that exclude each
  // other): a failure that the usage follows, or ok. None where null.
  Status (*check_line)(const CommandLine& line) = nullptr;
};

// Writes the message of a failed status, flushes the error stream, and
// answers the exit status: the one place that decides it. A run that an
// interrupt stopped ends here as the signal would have ended it.
int finish_run(TextWriter& errors, const Status& status);

// The message line of a failed status: "ゾルテア: <message>", the interrupt
// message in the same form, or "KESTRAMO: <message> (<error>; <text>)",
// without "; <text>" when the error is 0 or below or the platform has no text
// for it; "<subject>: " before the message where the status names one.
// Nothing for ok.
void write_status_message(TextWriter& errors, const Status& status);

// How a run whose steps ended in `status` ends once an interrupt is taken
// into account: stopped by it when it asked the run to stop, unless the
// run failed of its own accord first (a read or an open that the signal cut
// short is the interrupt's).
Status seen_interrupt(const Status& status);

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

// What the shell gives a program's run: the options and paths read, the
// files that it opens and creates through `files`, the error stream, and
// the progress line that its loops tick.
struct Run {
  const CommandLine& line;
  RunFiles& files;
  TextWriter& errors;
  ProgressLine& progress;
};

using RunOnFiles = Status (*)(Run& run);

// The message about a command line that `command` refuses (read_command_line
// says why): where the program's messages are helpful, what is wrong, its
// subject the argument at fault, with the option nearest to an unknown one;
// else, and for a number of paths out of range, the wrong-arguments message.
Status line_fault_status(const LineProblem& problem, bool helpful);

// A program's whole command: --help and --version answered on
// `output_sink`; a command line that does not fit `program.command` or its
// check_line is that message (line_fault_status), which the first line of
// the usage follows where the program's messages are helpful; otherwise
// interrupts are caught, the paths of the line are checked
// (RunFiles::take_paths), and `run_on_files` runs as run_program runs it. When
// it succeeds, the outputs written to replace others are put in their places;
// when it fails (an interrupt that came while it ran counts as one), the
// outputs it created to be removed on failure are removed before the message is
// written. Answers the exit status.
int run_command_line(int argument_count, const char* const* arguments,
                     const ProgramInfo& program, ByteSink& output_sink,
                     ByteSink& error_sink, RunOnFiles run_on_files);

// The value-wrong message about an option and the value it was given
// (UTF-8, as the command line has it), then `allowed`, what the option
// takes (Shift_JIS), where it says.
Status wrong_option_value(std::string_view option, std::string_view value,
                          std::string_view allowed = {});

// "ゾルテア:  <count><tail>", the count in "%5d".
void write_summary_line(TextWriter& errors, long long count,
                        std::string_view tail);

// The output-write-failed message with the error of `output`, or ok when no
// write, flush or close of it has failed.
Status output_write_status(const TextWriter& output);
// The same for a CSV output, with the CSV-write-failed message.
Status csv_write_status(const TextWriter& csv);

}  // namespace zoltea
