#include "import/import_run.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "import/csv_odds.h"
#include "import/import_texts.h"
#include "import/o1_conversion.h"
#include "platform/text_writer.h"
#include "shell/program_shell.h"
#include "text/family_texts.h"

namespace zoltea {

namespace {

// Given twice, an option stands as given last.
constexpr OptionSpec IMPORT_OPTIONS[] = {{"--format", true, true},
                                         {"--skip-malformed", false, true},
                                         {"--column", true, true},
                                         {"--snapshot", true, true},
                                         {REPLACE_OPTION, false, true}};

constexpr ProgramInfo IMPORT_PROGRAM = {
    "kestramo-import",
    "kestramo-import [--format o1|csv] [--skip-malformed] "
    "[--column NAME=HEADER]... [--snapshot WHICH] [--replace] INPUT-FILE... "
    "ODDS-FILE\n"
    "Turns JV-Data O1 records or odds tables (CSV) into one odds file for\n"
    "kestramo, the races of every input in the order given, one block a\n"
    "race: WHICH is latest (the default), final, last-interim,\n"
    "before=MMDDhhmm, before=hh:mm or all (every record its own block).\n"
    "ODDS-FILE must not exist; it is created new. With --replace, it takes\n"
    "the place of the file at its path once the run has succeeded.\n",
    {IMPORT_OPTIONS, 2, ANY_NUMBER}};

// The input's first line, read ahead; then the whole input as if nothing had
// been read.
class PeekedSource final : public ByteSource {
 public:
  explicit PeekedSource(ByteSource& source) : source_(source) {}

  // Reads up to the first LF (or Ctrl-Z, or the end), but no more than
  // PEEK_LIMIT bytes: a file that is neither format need not be held whole
  // to say so. 0, or the error number of a failed read.
  int peek_first_line() {
    char buffer[4096];
    while (ahead_.find_first_of(LINE_STOPS) == std::string::npos &&
           ahead_.size() < PEEK_LIMIT) {
      const ReadResult result = source_.read_some(buffer, sizeof buffer);
      if (result.error != 0) return result.error;
      if (result.count == 0) break;
      ahead_.append(buffer, result.count);
    }
    return 0;
  }

  std::string_view first_line() const {
    std::string_view line = ahead_;
    line = line.substr(0, line.find_first_of(LINE_STOPS));
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
  }

  ReadResult read_some(char* buffer, std::size_t capacity) override {
    if (delivered_ == ahead_.size()) return source_.read_some(buffer, capacity);
    const std::size_t count = std::min(capacity, ahead_.size() - delivered_);
    std::memcpy(buffer, ahead_.data() + delivered_, count);
    delivered_ += count;
    return {count, 0};
  }

 private:
  static constexpr std::string_view LINE_STOPS{"\n\x1A", 2};
  // Far more than a JV-Data record's opening or any table's header line.
  static constexpr std::size_t PEEK_LIMIT = 64 * 1024;

  ByteSource& source_;
  std::string ahead_;
  std::size_t delivered_ = 0;
};

bool is_upper_or_digit(char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
}

// Two record-type letters (or a letter and a digit), the data kind and the
// creation date: the opening of every JV-Data record.
bool is_jv_data_record(std::string_view line) {
  if (line.size() < 11 || line[0] < 'A' || line[0] > 'Z' ||
      !is_upper_or_digit(line[1])) {
    return false;
  }
  return std::all_of(line.begin() + 2, line.begin() + 11,
                     [](char byte) { return byte >= '0' && byte <= '9'; });
}

Status read_whole(ByteSource& input, std::string& bytes) {
  char buffer[64 * 1024];
  for (;;) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    const ReadResult result = input.read_some(buffer, sizeof buffer);
    if (result.error != 0)
      return Status::failure_with_errno(INPUT_READ_FAILED_MESSAGE,
                                        result.error);
    if (result.count == 0) return Status::ok();
    bytes.append(buffer, result.count);
  }
}

// A table ends where a Ctrl-Z stands, as every text file of the family does.
std::string_view before_ctrl_z(std::string_view bytes) {
  return bytes.substr(0, bytes.find(CTRL_Z));
}

Status convert_by_format(ByteSource& input, TextWriter& out, TextWriter& errors,
                         const ImportOptions& options, ProgressLine& progress,
                         ImportCounts& counts, SnapshotChoice* choice) {
  PeekedSource peeked(input);
  InputFormat format = options.format;
  if (format == InputFormat::detect) {
    const int error = peeked.peek_first_line();
    if (error != 0)
      return Status::failure_with_errno(INPUT_READ_FAILED_MESSAGE, error);
    if (is_jv_data_record(peeked.first_line())) {
      format = InputFormat::o1;
    } else if (names_odds_columns(peeked.first_line(), options.columns)) {
      format = InputFormat::csv;
    } else {
      return Status::failure(NEITHER_FORMAT_MESSAGE);
    }
  }
  if (format == InputFormat::o1) {
    return convert_o1_records(peeked, out, errors, options.skip_malformed,
                              options.input_name, progress, counts, choice);
  }
  std::string table;
  const Status read = read_whole(peeked, table);
  if (!read.is_ok()) return read;
  return convert_odds_table(before_ctrl_z(table), options.columns, out,
                            progress, counts, choice);
}

void write_import_summary(TextWriter& errors, const ImportCounts& counts) {
  write_summary_line(errors, counts.races, CONVERTED_TAIL);
  if (counts.skipped > 0)
    write_summary_line(errors, counts.skipped, SKIPPED_TAIL);
  if (counts.no_odds > 0)
    write_summary_line(errors, counts.no_odds, NO_ODDS_TAIL);
  if (counts.passed_over > 0)
    write_summary_line(errors, counts.passed_over, PASSED_OVER_TAIL);
}

// Opens input `at` of a conversion, and says what its messages call it.
using InputOpener = std::function<Status(std::size_t at, ByteSource*& source,
                                         std::string& name)>;

// The conversion of every input, in order, into one odds file; each input's
// form is found on its own, and each is closed once read. Unless every
// snapshot is its own block, the blocks are written once every input is
// read. The output is closed before the summary, so that a failed close is
// reported in its place.
Status convert(std::size_t input_count, const InputOpener& open,
               ByteSink& odds_sink, TextWriter& errors, ImportOptions options,
               ProgressLine& progress) {
  TextWriter out(odds_sink);
  ImportCounts counts;
  std::optional<SnapshotChoice> choice;
  if (options.snapshot.rule != SnapshotRule::all)
    choice.emplace(options.snapshot);
  SnapshotChoice* chosen = choice ? &*choice : nullptr;
  Status status = Status::ok();
  for (std::size_t at = 0; at < input_count && status.is_ok(); ++at) {
    ByteSource* input = nullptr;
    status = open(at, input, options.input_name);
    if (!status.is_ok()) break;
    status = convert_by_format(*input, out, errors, options, progress, counts,
                               chosen)
                 .about(options.input_name);
    input->close();
  }
  if (status.is_ok() && choice) {
    status = choice->write(out, progress, counts.races, counts.passed_over);
  }
  out.close();
  if (!status.is_ok()) return status;
  const Status closed = output_write_status(out);
  if (!closed.is_ok()) return closed.about(options.output_name);
  write_import_summary(errors, counts);
  return Status::ok();
}

// The options as the conversion takes them; false for a format it does not
// know or a --column that names no column.
bool read_options(const CommandLine& line, ImportOptions& options) {
  options.skip_malformed = line.has("--skip-malformed");
  for (const char* given : line.values("--column")) {
    const std::string_view column = given;
    const std::size_t equals = column.find('=');
    if (equals == std::string_view::npos || equals + 1 == column.size() ||
        !is_column_name(column.substr(0, equals))) {
      return false;
    }
    options.columns.push_back({std::string(column.substr(0, equals)),
                               std::string(column.substr(equals + 1))});
  }
  if (line.has("--snapshot") &&
      !read_snapshot_rule(line.value("--snapshot"), options.snapshot)) {
    return false;
  }
  if (!line.has("--format")) return true;
  const std::string_view format = line.value("--format");
  if (format == "o1") {
    options.format = InputFormat::o1;
  } else if (format == "csv") {
    options.format = InputFormat::csv;
  } else {
    return false;
  }
  return true;
}

Status import_files(Run& run) {
  const CommandLine& line = run.line;
  RunFiles& files = run.files;
  ImportOptions options;
  if (!read_options(line, options))
    return Status::failure(WRONG_ARGUMENTS_MESSAGE);
  const std::vector<const char*>& paths = line.paths();
  const char* output = paths.back();
  options.output_name = files.name_of(output);
  InputSequence inputs(
      files, expanded_inputs(std::span(paths).first(paths.size() - 1)),
      INPUT_MISSING_MESSAGE);
  Status status = inputs.open_first();
  if (!status.is_ok()) return status;
  ByteSink* odds = nullptr;
  status = files.create_output(output, OnFailure::remove, odds);
  if (!status.is_ok()) return status;
  return convert(
      inputs.count(),
      [&](std::size_t at, ByteSource*& source, std::string& name) {
        return inputs.open(at, source, name);
      },
      *odds, run.errors, options, run.progress);
}

}  // namespace

int import_on_streams(ByteSource& input, ByteSink& odds_sink,
                      ByteSink& error_sink, const ImportOptions& options) {
  ProgressLine hidden(error_sink, false, nullptr);
  const auto only = [&](std::size_t, ByteSource*& source, std::string& name) {
    source = &input;
    name = options.input_name;
    return Status::ok();
  };
  return run_program(error_sink, [&](TextWriter& errors) {
    return convert(1, only, odds_sink, errors, options, hidden);
  });
}

int run_import(int argument_count, const char* const* arguments,
               ByteSink& output_sink, ByteSink& error_sink) {
  return run_command_line(argument_count, arguments, IMPORT_PROGRAM,
                          output_sink, error_sink, import_files);
}

}  // namespace zoltea
