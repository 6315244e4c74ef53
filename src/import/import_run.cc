/*
 * Takes the kestramo-import command from its parsed arguments to the summary lines. Options are
 * checked first, then the first input is opened and the odds file created, and the inputs are
 * converted in order. One SnapshotChoice and one ImportCounts serve the whole run, so races from
 * different inputs meet in the same choice and add to the same totals. Failures travel up as a
 * Status, and the first one ends the run before the summary. The stream entry point joins the same
 * path at convert with files that are already open.
 */
#include "import/import_run.h"

#include <new>
#include <span>
#include <string>
#include <string_view>

#include "import/csv_odds.h"
#include "import/import_counts.h"
#include "import/import_texts.h"
#include "import/o1_conversion.h"
#include "platform/input_opener.h"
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

// The snapshot rules listed from their table.
const std::string IMPORT_USAGE =
    "kestramo-import [--format o1|csv] [--skip-malformed] "
    "[--column NAME=HEADER]... [--snapshot WHICH] [--replace] INPUT-FILE... "
    "ODDS-FILE\n"
    "Turns JV-Data O1 records or odds tables (CSV) into one odds file for\n"
    "kestramo, the races of every input in the order given, one block a\n"
    "race of the snapshot that WHICH names (latest by default; all: every\n"
    "record its own block):\n  " +
    snapshot_rule_words(", ") +
    "\n"
    "ODDS-FILE must not exist; it is created new. With --replace, it takes\n"
    "the place of an odds file that kestramo-import wrote at its path once\n"
    "the run has succeeded, and of nothing else.\n"
    "Options may stand before, among and after the files; -- ends them.\n";

// Must stay below IMPORT_USAGE: objects of one file are initialised in the order of their
// definitions, and this one is built from that string.
const ProgramInfo IMPORT_PROGRAM = {
    "kestramo-import", IMPORT_USAGE, {IMPORT_OPTIONS, 2, ANY_NUMBER}};

Status convert_by_format(ByteSource& input, TextWriter& errors,
                         const ImportOptions& options, SnapshotChoice& choice,
                         ImportCounts& counts) {
  // Recognition reads ahead, so the converters below must read from `peeked` and not from `input`,
  // or the bytes already taken would be lost to them.
  PeekedSource peeked(input);
  // A copy for this input: what is detected here must not settle the format of the next input,
  // which is judged by its own first line.
  InputFormat format = options.format;
  if (format == InputFormat::detect) {
    const Status recognised = recognise_format(peeked, options.columns, format);
    if (!recognised.is_ok()) return recognised;
  }
  if (format == InputFormat::o1) {
    return convert_o1_records(peeked, errors, options.skip_malformed,
                              options.input_name, choice, counts);
  }
  // Neither skip_malformed nor the error stream goes to the table route; they serve O1 records.
  return convert_odds_table(peeked, options.columns, choice);
}

// The count of races is written even when it is 0; the lines after it appear only for a count
// above 0.
void write_import_summary(TextWriter& errors, const ImportCounts& counts) {
  write_summary_line(errors, counts.races, CONVERTED_TAIL);
  const std::pair<long long, std::string_view> lines[] = {
      {counts.skipped, SKIPPED_TAIL},
      {counts.no_odds, NO_ODDS_TAIL},
      {counts.passed_over, PASSED_OVER_TAIL},
      {counts.without_win, WITHOUT_WIN_TAIL},
      {counts.without_place, WITHOUT_PLACE_TAIL}};
  for (const auto& [count, tail] : lines) {
    if (count > 0) write_summary_line(errors, count, tail);
  }
}

// The conversion of every input, in order, into one odds file; each input's
// form is found on its own, and each is closed once read.
Status convert_inputs(std::size_t input_count, const InputOpener& open,
                      TextWriter& out, TextWriter& errors,
                      ImportOptions& options, ProgressLine& progress,
                      ImportCounts& counts) {
  // Built once, outside the loop, so that snapshots of one race may come from several inputs and
  // still be weighed together.
  SnapshotChoice choice(options.snapshot, out, progress, counts);
  for (std::size_t at = 0; at < input_count; ++at) {
    OpenedInput input;
    Status status = open(at, input);
    // The O1 route and the about() below both take the current input's name from the options, so
    // it has to change with each input.
    options.input_name = input.name;
    if (!status.is_ok()) return status;
    status = convert_by_format(*input.source, errors, options, choice, counts)
                 .about(options.input_name);
    // Closed before the status is looked at, so that an input whose conversion failed is closed as
    // well.
    input.source->close();
    if (!status.is_ok()) return status;
  }
  // Reached once the last input has been converted; after a failure the choice is left unfinished.
  return choice.finish();
}

// The conversion, and the odds file closed before the summary, so that a
// failed close is reported in its place.
Status convert(std::size_t input_count, const InputOpener& open,
               ByteSink& odds_sink, TextWriter& errors, ImportOptions options,
               ProgressLine& progress) {
  TextWriter out(odds_sink);
  ImportCounts counts;
  // `options` is this function's own copy, which lets convert_inputs set input_name in it without
  // changing the caller's.
  const Status status =
      convert_inputs(input_count, open, out, errors, options, progress, counts);
  // Closed on success and failure alike. A failed conversion is then returned first, so its
  // message is not replaced by one about writing.
  out.close();
  if (!status.is_ok()) return status;
  const Status closed = output_write_status(out);
  if (!closed.is_ok()) return closed.about(options.output_name);
  write_import_summary(errors, counts);
  return Status::ok();
}

std::string allowed(std::string_view values) {
  return std::string(ALLOWED_HEAD) + std::string(values) +
         std::string(ALLOWED_TAIL);
}

// --column's values, NAME=HEADER each; a NAME given again stands as given
// last.
Status read_columns(const CommandLine& line, ColumnHeaders& columns) {
  for (const char* given : line.values("--column")) {
    const std::string_view value = given;
    // The first = divides the two, so a header may itself hold one: NAME=a=b gives the header a=b.
    // A value without =, or with nothing after it, is refused.
    const std::size_t equals = value.find('=');
    TableColumn column;
    if (equals == std::string_view::npos || equals + 1 == value.size() ||
        !read_column_name(value.substr(0, equals), column)) {
      return wrong_option_value("--column", value,
                                std::string(COLUMN_ALLOWED_HEAD) +
                                    column_names_text() +
                                    std::string(ALLOWED_TAIL));
    }
    // Dropping the earlier entry before adding the new one keeps at most one header for each
    // column in the list.
    std::erase_if(columns, [&](const ColumnHeader& held) {
      return held.column == column;
    });
    columns.push_back({column, std::string(value.substr(equals + 1))});
  }
  return Status::ok();
}

// The options as the conversion takes them; a value an option does not take
// is a message that names it and says what the option takes.
Status read_options(const CommandLine& line, ImportOptions& options) {
  options.skip_malformed = line.has("--skip-malformed");
  const Status columns = read_columns(line, options.columns);
  if (!columns.is_ok()) return columns;
  // A rule is read only if the option was given; otherwise the default in ImportOptions stands.
  // The same holds for --format below.
  if (line.has("--snapshot") &&
      !read_snapshot_rule(line.value("--snapshot"), options.snapshot)) {
    return wrong_option_value("--snapshot", line.value("--snapshot"),
                              allowed(snapshot_rule_words(", ")));
  }
  if (line.has("--format") &&
      !read_input_format(line.value("--format"), options.format)) {
    return wrong_option_value("--format", line.value("--format"),
                              allowed(input_format_names()));
  }
  return Status::ok();
}

Status import_files(Run& run) {
  const CommandLine& line = run.line;
  RunFiles& files = run.files;
  ImportOptions options;
  const Status read = read_options(line, options);
  if (!read.is_ok()) return read;
  const std::vector<const char*>& paths = line.paths();
  // The last path is the odds file and those before it are the inputs, so back() and size() - 1
  // need at least one path here.
  const char* output = paths.back();
  options.output_name = files.name_of(output);
  InputSequence inputs(
      files, expanded_inputs(std::span(paths).first(paths.size() - 1)),
      INPUT_MISSING_MESSAGE);
  // The first input is opened before the output is created, so that an input that cannot be opened
  // does not cost the user a new odds file.
  Status status = inputs.open_first();
  if (!status.is_ok()) return status;
  ByteSink* odds = nullptr;
  status =
      files.create_output(output, FileKind::odds_file, OnFailure::remove, odds);
  if (!status.is_ok()) return status;
  // count() is that of the inputs after wildcard expansion, which can differ from the number of
  // paths on the command line.
  return convert(inputs.count(), inputs.opener(), *odds, run.errors, options,
                 run.progress);
}

}  // namespace

// Presents the one open stream as a sequence of one input, so that convert needs no second form.
// convert_inputs calls close() on `input` when it has been read; the caller must not count on
// reading from it afterwards.
int import_on_streams(ByteSource& input, ByteSink& odds_sink,
                      ByteSink& error_sink, const ImportOptions& options) {
  ProgressLine hidden(error_sink, false, nullptr);
  // The index is ignored, since convert is told of one input. The name handed back is the caller's
  // own, which convert_inputs then stores again in its copy.
  const auto only = [&](std::size_t, OpenedInput& opened) {
    opened.source = &input;
    opened.name = options.input_name;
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

// The object is filled in at program start, so initialisers of static objects in other files must
// not rely on it.
const ProgramInfo& import_program() { return IMPORT_PROGRAM; }

}  // namespace zoltea
