#include "screen/run.h"

#include <cstring>

#include "analysis/race_chain.h"
#include "platform/line_reader.h"
#include "platform/shift_jis.h"
#include "platform/text_writer.h"
#include "race/foreign_files.h"
#include "race/odds_file_texts.h"
#include "race/race_block_reader.h"
#include "report/race_section.h"
#include "report/screening_line.h"
#include "screen/messages.h"
#include "shell/program_shell.h"
#include "text/banner.h"
#include "text/family_texts.h"

namespace zoltea {

namespace {

constexpr OptionSpec KESTRAMO_OPTIONS[] = {{"--quiet", false},
                                           {"--index-line", true},
                                           {"--pair-band", true},
                                           {"--third-above", true},
                                           {REPLACE_OPTION, false}};

constexpr ProgramInfo KESTRAMO_PROGRAM = {
    "kestramo",
    "kestramo [--quiet] [--index-line X] [--pair-band LOW,HIGH] "
    "[--third-above X] [--replace] ODDS-FILE REPORT-FILE\n"
    "Screens every race of ODDS-FILE on its win and place odds and writes the\n"
    "races that pass to REPORT-FILE, which must not exist; it is created\n"
    "new. With --replace, it takes the place of a kestramo report at its\n"
    "path once the run has succeeded, and of nothing else. --quiet leaves\n"
    "out the echo of every race header. The lines: a\n"
    "race is reported when an index is below X (50.0); the first two picks\n"
    "are paired with runners whose win share is above LOW and below HIGH\n"
    "(3.0,14.0), the third with runners above X (8.0).\n",
    {KESTRAMO_OPTIONS, 2, 2, OptionPlace::before_paths},
    false};

// What the line loop says on the error stream as it goes.
struct Echo {
  bool headers;  // every race header line, unless --quiet
  ProgressLine& progress;
};

// The lines of the command line; the method's own where none is given.
Status lines_of(const CommandLine& line, ScreeningLines& lines) {
  for (const auto& [option, value] :
       {std::pair{"--index-line", &lines.index_line},
        std::pair{"--third-above", &lines.third_above}}) {
    const char* given = line.value(option);
    if (given != nullptr && !read_screening_value(given, *value))
      return wrong_option_value(option, given);
  }
  const char* band = line.value("--pair-band");
  if (band == nullptr) return Status::ok();
  const std::string_view text = band;
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos ||
      !read_screening_value(text.substr(0, comma), lines.pair_low) ||
      !read_screening_value(text.substr(comma + 1), lines.pair_high) ||
      !(lines.pair_low < lines.pair_high)) {
    return wrong_option_value("--pair-band", text);
  }
  return Status::ok();
}

Status read_failure(int error) {
  return Status::failure_with_errno(ODDS_READ_FAILED_MESSAGE, error);
}

Status block_failure(const BlockRead& read) {
  if (read.status == BlockStatus::read_failed) return read_failure(read.error);
  return Status::failure(ODDS_STRUCTURE_MESSAGE);
}

// What the line loop has seen and written.
struct ScanCounts {
  long long races = 0;
  long long sections = 0;  // of the races reported
};

// The line loop: every race header line's race through the race chain, each
// reported race's section into the report. Counts the races and sections in
// `counts`, and keeps the file's first line.
Status scan_races(LineReader& odds, TextWriter& report, TextWriter& errors,
                  const Echo& echo, const ScreeningLines& lines,
                  ScanCounts& counts, OddsFileLook& look) {
  write_report_banner(report);
  if (lines != ScreeningLines{}) {
    report.put(screening_line(lines));
    report.put('\n');
    report.flush();
  }
  if (report.error() != 0) return output_write_status(report);

  RaceTable table{};
  Line line;
  for (;;) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    const ReadStatus read = odds.read_line(line);
    if (read == ReadStatus::end_of_file) return Status::ok();
    if (read == ReadStatus::read_error) return read_failure(odds.error());
    look.take(line.text());
    if (!is_race_header(line.text())) continue;
    if (echo.headers) errors.put(line.text());
    std::memcpy(table.header_line, line.bytes, line.length + 1);

    const BlockRead block = read_race_block(odds, table);
    if (block.status != BlockStatus::complete) return block_failure(block);
    if (analyse_race(table, lines)) {
      write_race_section(report, table, lines);
      if (report.error() != 0) return output_write_status(report);
      ++counts.sections;
    }
    ++counts.races;
    echo.progress.tick(counts.races);
  }
}

// The run once both files are open. However it ends, the odds file and then
// the report are closed before anything more is said; the report is closed
// before the summary, so that a failed close is reported in its place. A
// file without a race whose first line shows it to be something else than
// an odds file is a failure that says what it looks like (`foreign`), after
// the summary. Counts the report's sections in `sections`.
Status scan_odds_file(ByteSource& odds_source, ByteSink& report_sink,
                      TextWriter& errors, const Echo& echo,
                      const ScreeningLines& lines, ForeignFile& foreign,
                      long long& sections) {
  LineReader odds(odds_source);
  TextWriter report(report_sink);
  ScanCounts counts;
  OddsFileLook look;
  const Status status =
      scan_races(odds, report, errors, echo, lines, counts, look);
  sections = counts.sections;
  odds.close();
  report.close();
  if (!status.is_ok()) return status;
  const Status closed = output_write_status(report);
  if (!closed.is_ok()) return closed;
  write_run_summary(errors, counts.races);
  foreign = counts.races == 0 ? foreign_file_of(look) : ForeignFile::none;
  if (foreign != ForeignFile::none)
    return Status::failure(foreign_file_message(foreign));
  return Status::ok();
}

// The report keeps what it holds when the run fails: whole sections.
Status run_on_files(Run& run) {
  ScreeningLines lines;
  Status status = lines_of(run.line, lines);
  if (!status.is_ok()) return status;
  ByteSource* odds = nullptr;
  status = run.files.open_input(run.line.paths()[0], ODDS_FILE_MISSING_MESSAGE,
                                odds);
  if (!status.is_ok()) return status;
  ByteSink* report = nullptr;
  status = run.files.create_output(run.line.paths()[1], FileKind::report,
                                   OnFailure::keep, report);
  if (!status.is_ok()) return status;
  ForeignFile foreign = ForeignFile::none;
  long long sections = 0;
  status = scan_odds_file(*odds, *report, run.errors,
                          {!run.line.has("--quiet"), run.progress}, lines,
                          foreign, sections);
  // The report of no race holds nothing worth keeping from the slip; one
  // stopped before its first section, nothing but the banner, which would
  // only block the rerun. A run to its end keeps even that: a report of an
  // odds file in which no race passed.
  if (foreign != ForeignFile::none ||
      (sections == 0 &&
       seen_interrupt(status).form() == Status::Form::interrupt)) {
    run.files.remove_on_failure(report);
  }
  return status;
}

}  // namespace

int run_command(int argument_count, const char* const* arguments,
                ByteSink& output_sink, ByteSink& error_sink) {
  return run_command_line(argument_count, arguments, KESTRAMO_PROGRAM,
                          output_sink, error_sink, run_on_files);
}

int run_on_streams(ByteSource& odds_source, ByteSink& report_sink,
                   ByteSink& error_sink, const ScreeningLines& lines) {
  ProgressLine hidden(error_sink, false, nullptr);
  return run_program(error_sink, [&](TextWriter& errors) {
    ForeignFile foreign = ForeignFile::none;
    long long sections = 0;
    return scan_odds_file(odds_source, report_sink, errors, {true, hidden},
                          lines, foreign, sections);
  });
}

const ProgramInfo& kestramo_program() { return KESTRAMO_PROGRAM; }

}  // namespace zoltea
