#include "shell/program_shell.h"

#include <cerrno>
#include <cstddef>
#include <new>

#include "platform/files.h"
#include "platform/shift_jis.h"
#include "text/family_texts.h"
#include "text/number_format.h"

namespace zoltea {

namespace {

// When the first argument is --help or --version: writes the usage, or the
// name and the version, to `output_sink` and answers true. Nothing else of
// the family writes to standard output.
bool answered_help_or_version(int argument_count, const char* const* arguments,
                              const ProgramInfo& program,
                              ByteSink& output_sink) {
  if (argument_count < 1) return false;
  const std::string_view first = arguments[0];
  if (first != "--help" && first != "--version") return false;
  TextWriter output(output_sink);
  output.put(program.name);
  if (first == "--version") {
    output.put(" " ZOLTEA_VERSION "\n");
  } else {
    output.put(": ");
    output.put(program.usage);
  }
  output.flush();
  return true;
}

void write_subject(TextWriter& errors, const Status& status) {
  if (status.subject().empty()) return;
  errors.put(status.subject());
  errors.put(": ");
}

// "使い方: <the usage's first line>" and "詳しくは <name> --help を見てく
// ださい。", after the message about a wrong command line.
void write_usage_pointer(TextWriter& errors, const ProgramInfo& program) {
  errors.put(USAGE_HEAD);
  errors.put(program.usage.substr(0, program.usage.find('\n') + 1));
  errors.put(MORE_IN_HEAD);
  errors.put(program.name);
  errors.put(MORE_IN_TAIL);
}

RunPaths run_paths(const CommandLine& line, const ProgramInfo& program) {
  return {expanded_inputs(line.paths_of(PathRole::input)),
          line.paths_of(PathRole::output), line.has(REPLACE_OPTION),
          program.output_folder != nullptr ? program.output_folder(line)
                                           : std::string()};
}

}  // namespace

Status line_fault_status(const LineProblem& problem, bool helpful) {
  const std::string subject = shift_jis_from_utf8(problem.option);
  switch (helpful ? problem.fault : LineFault::path_count) {
    case LineFault::unknown_option: {
      std::string message(UNKNOWN_OPTION_MESSAGE);
      if (!problem.nearest.empty()) {
        message += problem.nearest;
        message += NEAREST_OPTION_TAIL;
      }
      return Status::failure(message).about(subject);
    }
    case LineFault::value_missing:
      return Status::failure(VALUE_MISSING_MESSAGE).about(subject);
    case LineFault::given_twice:
      return Status::failure(GIVEN_TWICE_MESSAGE).about(subject);
    case LineFault::value_given:
      return Status::failure(VALUE_GIVEN_MESSAGE).about(subject);
    case LineFault::none:
    case LineFault::path_count:
      break;
  }
  return Status::failure(WRONG_ARGUMENTS_MESSAGE);
}

// A run that an interrupt asked to stop has stopped, however its steps
// ended: a read or an open that the signal cut short failed with EINTR, and
// a run that the signal came to after its last look at the flag has done
// its work, but the user asked it to stop all the same. A failure of its
// own is said as it is.
Status seen_interrupt(const Status& status) {
  if (interrupt_signal() == 0) return status;
  const bool cut_short =
      status.form() == Status::Form::with_errno && status.error() == EINTR;
  return status.is_ok() || cut_short ? stopped_by_interrupt() : status;
}

void write_status_message(TextWriter& errors, const Status& status) {
  switch (status.form()) {
    case Status::Form::none:
      return;
    case Status::Form::plain:
    case Status::Form::interrupt:
      errors.put(MESSAGE_HEAD);
      write_subject(errors, status);
      errors.put(status.form() == Status::Form::plain ? status.message()
                                                      : INTERRUPTED_MESSAGE);
      errors.put('\n');
      return;
    case Status::Form::with_errno:
      break;
  }
  errors.put(ERRNO_MESSAGE_HEAD);
  write_subject(errors, status);
  errors.put(status.message());
  errors.put(" (");
  errors.put(format_integer(status.error(), 0, Padding::blanks).view());
  const char* text = status.error() > 0 ? error_text(status.error()) : nullptr;
  if (text != nullptr) {
    errors.put("; ");
    errors.put(text);
  }
  errors.put(")\n");
}

namespace {

// finish_run without the message, once the caller has written it and what
// follows it.
int end_run(TextWriter& errors, const Status& status) {
  errors.flush();
  if (status.signal() != 0) end_by_signal(status.signal());
  return status.is_ok() ? EXIT_STATUS_SUCCESS : EXIT_STATUS_FAILURE;
}

}  // namespace

int finish_run(TextWriter& errors, const Status& status) {
  write_status_message(errors, status);
  return end_run(errors, status);
}

void write_summary_line(TextWriter& errors, long long count,
                        std::string_view tail) {
  errors.put(SUMMARY_HEAD);
  errors.put(format_integer(count, 5, Padding::blanks).view());
  errors.put(tail);
}

Status wrong_option_value(std::string_view option, std::string_view value,
                          std::string_view allowed) {
  return Status::failure(std::string(VALUE_WRONG_MESSAGE) +
                         std::string(allowed))
      .about(std::string(option) + " " + shift_jis_from_utf8(value));
}

Status output_write_status(const TextWriter& output) {
  if (output.error() == 0) return Status::ok();
  return Status::failure_with_errno(REPORT_WRITE_FAILED_MESSAGE,
                                    output.error());
}

Status csv_write_status(const TextWriter& csv) {
  if (csv.error() == 0) return Status::ok();
  return Status::failure_with_errno(CSV_WRITE_FAILED_MESSAGE, csv.error());
}

namespace {

// More stack than a failed allocation's unwinding and its message take.
constexpr std::size_t STACK_ROOM = 256 * 1024;
constexpr std::size_t PAGE_SIZE = 4096;

void touch_pages(volatile char* bytes, std::size_t size) {
  for (std::size_t at = size; at >= PAGE_SIZE; at -= PAGE_SIZE)
    bytes[at - 1] = 0;
}

// Called through a pointer that the compiler cannot see through, so that
// the room is laid out whole where it stands, not only the bytes touched.
void (*volatile touch_room)(volatile char*, std::size_t) = touch_pages;

// Touches the stack below the run's, so that those pages are the run's
// before its inputs take the memory there is: under an address-space
// limit, a stack that had to grow when an allocation failed would have no
// room left, and the run would end on a fault instead of its message.
[[gnu::noinline]] void claim_stack_room() {
  volatile char room[STACK_ROOM];
  touch_room(room, STACK_ROOM);
}

// The program's run, an allocation that fails anywhere in it (a memory
// limit, inputs of more than memory holds) a failure like any other, whose
// half-written outputs go with it.
Status run_in_the_memory_there_is(RunOnFiles run_on_files, Run& run) {
  claim_stack_room();
  try {
    return run_on_files(run);
  } catch (const std::bad_alloc&) {
    return Status::failure(OUT_OF_MEMORY_MESSAGE);
  }
}

}  // namespace

int run_command_line(int argument_count, const char* const* arguments,
                     const ProgramInfo& program, ByteSink& output_sink,
                     ByteSink& error_sink, RunOnFiles run_on_files) {
  if (answered_help_or_version(argument_count, arguments, program,
                               output_sink)) {
    return EXIT_STATUS_SUCCESS;
  }
  catch_interrupts();
  ignore_output_signals();
  CommandLine line;
  RunFiles files(program.helpful_messages);
  const bool on_terminal =
      &error_sink == &standard_error_sink() && error_stream_is_terminal();
  ProgressLine progress(error_sink, on_terminal, &files,
                        on_terminal ? &standard_error_drawing_sink() : nullptr);
  TextWriter errors(progress);
  write_report_banner(errors);
  Run run = {line, files, errors, progress};
  LineProblem problem;
  Status status = read_command_line(argument_count, arguments, program.command,
                                    line, &problem)
                      ? Status::ok()
                      : line_fault_status(problem, program.helpful_messages);
  if (status.is_ok() && program.check_line != nullptr)
    status = program.check_line(line);
  const bool line_refused = !status.is_ok();
  if (status.is_ok()) status = files.take_paths(run_paths(line, program));
  if (status.is_ok()) status = run_in_the_memory_there_is(run_on_files, run);
  status = seen_interrupt(status);
  std::vector<Status> notices;
  if (status.is_ok()) status = files.commit_outputs(notices);
  for (const Status& notice : notices) write_status_message(errors, notice);
  const bool output_kept = !status.is_ok() && files.remove_failed_outputs();
  write_status_message(errors, status);
  if (output_kept) {
    errors.put(MESSAGE_HEAD);
    errors.put(STANDARD_OUTPUT_KEPT_MESSAGE);
    errors.put('\n');
  }
  if (program.helpful_messages &&
      (line_refused || status.message() == WRONG_ARGUMENTS_MESSAGE))
    write_usage_pointer(errors, program);
  return end_run(errors, status);
}

}  // namespace zoltea
