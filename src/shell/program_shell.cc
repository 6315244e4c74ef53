#include "shell/program_shell.h"

#include "text/family_texts.h"
#include "text/number_format.h"

namespace zoltea {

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

bool read_command_line(int argument_count, const char* const* arguments,
                       std::string_view option, const char*& option_value,
                       int path_count, const char** paths) {
  int at = 0;
  if (at + 1 < argument_count && arguments[at] == option) {
    option_value = arguments[at + 1];
    at += 2;
  } else if (at < argument_count && std::string_view(arguments[at]) == "--") {
    ++at;
  }
  if (argument_count - at != path_count) return false;
  for (int path = 0; path < path_count; ++path)
    paths[path] = arguments[at + path];
  return true;
}

void write_status_message(TextWriter& errors, const Status& status) {
  switch (status.form()) {
    case Status::Form::none:
      return;
    case Status::Form::plain:
    case Status::Form::interrupt:
      errors.put(MESSAGE_HEAD);
      errors.put(status.form() == Status::Form::plain ? status.message()
                                                      : INTERRUPTED_MESSAGE);
      errors.put('\n');
      return;
    case Status::Form::with_errno:
      break;
  }
  errors.put(ERRNO_MESSAGE_HEAD);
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

int finish_run(TextWriter& errors, const Status& status) {
  write_status_message(errors, status);
  errors.flush();
  if (status.signal() != 0) end_by_signal(status.signal());
  return status.is_ok() ? EXIT_STATUS_SUCCESS : EXIT_STATUS_FAILURE;
}

Status InputFile::open(const char* path, std::string_view missing_message) {
  const OpenResult opened = open_for_reading(path);
  if (opened.fd < 0)
    return Status::failure_with_errno(missing_message, opened.error);
  file_.emplace(opened.fd);
  return Status::ok();
}

Status NewOutput::create(const char* path) {
  return create(path, REPORT_EXISTS_MESSAGE, REPORT_CREATE_FAILED_MESSAGE);
}

Status NewOutput::create(const char* path, std::string_view exists_message,
                         std::string_view create_failed_message) {
  if (path_exists(path)) return Status::failure(exists_message);
  const OpenResult created = create_new_file(path);
  if (created.fd < 0)
    return Status::failure_with_errno(create_failed_message, created.error);
  path_ = path;
  file_.emplace(created.fd, true);
  return Status::ok();
}

void NewOutput::remove() {
  if (!file_) return;
  file_.reset();
  remove_file(path_.c_str());
}

void write_summary_line(TextWriter& errors, long long count,
                        std::string_view tail) {
  errors.put(SUMMARY_HEAD);
  errors.put(format_integer(count, 5, Padding::blanks).view());
  errors.put(tail);
}

Status output_write_status(const TextWriter& output) {
  if (output.error() == 0) return Status::ok();
  return Status::failure_with_errno(REPORT_WRITE_FAILED_MESSAGE,
                                    output.error());
}

int run_command_line(int argument_count, const char* const* arguments,
                     const ProgramInfo& program, ByteSink& output_sink,
                     ByteSink& error_sink, RunOnFiles run_on_files) {
  if (answered_help_or_version(argument_count, arguments, program,
                               output_sink)) {
    return EXIT_STATUS_SUCCESS;
  }
  catch_interrupts();
  return run_program(error_sink, [&](TextWriter& errors) {
    return run_on_files(argument_count, arguments, errors);
  });
}

}  // namespace zoltea
