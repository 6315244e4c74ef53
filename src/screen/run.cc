#include "screen/run.h"

#include <cstring>

#include "analysis/brackets.h"
#include "analysis/screening.h"
#include "analysis/vote_shares.h"
#include "platform/line_reader.h"
#include "platform/text_writer.h"
#include "race/race_block_reader.h"
#include "report/race_section.h"
#include "screen/messages.h"
#include "shell/program_shell.h"
#include "text/banner.h"
#include "text/family_texts.h"

namespace zoltea {

namespace {

constexpr OptionSpec KESTRAMO_OPTIONS[] = {{"--quiet", false}};

constexpr ProgramInfo KESTRAMO_PROGRAM = {
    "kestramo",
    "kestramo [--quiet] ODDS-FILE REPORT-FILE\n"
    "Screens every race of ODDS-FILE on its win and place odds and writes the\n"
    "races that pass to REPORT-FILE, which must not exist; it is created "
    "new. --quiet leaves out the echo of every race header.\n",
    {KESTRAMO_OPTIONS, 2, 2},
    false};

// What the line loop says on the error stream as it goes.
struct Echo {
  bool headers;  // every race header line, unless --quiet
  ProgressLine& progress;
};

Status read_failure(int error) {
  return Status::failure_with_errno(ODDS_READ_FAILED_MESSAGE, error);
}

Status block_failure(const BlockRead& read) {
  if (read.status == BlockStatus::read_failed) return read_failure(read.error);
  return Status::failure(ODDS_STRUCTURE_MESSAGE);
}

// The line loop: every race header line's race through the race chain, each
// reported race's section into the report. Counts the races in `race_count`.
Status scan_races(LineReader& odds, TextWriter& report, TextWriter& errors,
                  const Echo& echo, long long& race_count) {
  write_report_banner(report);
  if (report.error() != 0) return output_write_status(report);

  RaceTable table{};
  Line line;
  for (;;) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    const ReadStatus read = odds.read_line(line);
    if (read == ReadStatus::end_of_file) return Status::ok();
    if (read == ReadStatus::read_error) return read_failure(odds.error());
    if (!is_race_header(line.text())) continue;
    if (echo.headers) errors.put(line.text());
    std::memcpy(table.header_line, line.bytes, line.length + 1);

    const BlockRead block = read_race_block(odds, table);
    if (block.status != BlockStatus::complete) return block_failure(block);
    assign_brackets(table);
    compute_vote_shares(table);
    compute_spread_indices(table);
    if (screen_race(table)) {
      write_race_section(report, table);
      if (report.error() != 0) return output_write_status(report);
    }
    ++race_count;
    echo.progress.tick(race_count);
  }
}

// The run once both files are open. However it ends, the odds file and then
// the report are closed before anything more is said; the report is closed
// before the summary, so that a failed close is reported in its place.
Status scan_odds_file(ByteSource& odds_source, ByteSink& report_sink,
                      TextWriter& errors, const Echo& echo) {
  LineReader odds(odds_source);
  TextWriter report(report_sink);
  long long race_count = 0;
  const Status status = scan_races(odds, report, errors, echo, race_count);
  odds.close();
  report.close();
  if (!status.is_ok()) return status;
  const Status closed = output_write_status(report);
  if (!closed.is_ok()) return closed;
  write_run_summary(errors, race_count);
  return Status::ok();
}

// The report keeps what it holds when the run fails: whole sections.
Status run_on_files(Run& run) {
  ByteSource* odds = nullptr;
  Status status = run.files.open_input(run.line.paths()[0],
                                       ODDS_FILE_MISSING_MESSAGE, odds);
  if (!status.is_ok()) return status;
  ByteSink* report = nullptr;
  status =
      run.files.create_output(run.line.paths()[1], OnFailure::keep, report);
  if (!status.is_ok()) return status;
  return scan_odds_file(*odds, *report, run.errors,
                        {!run.line.has("--quiet"), run.progress});
}

}  // namespace

int run_command(int argument_count, const char* const* arguments,
                ByteSink& output_sink, ByteSink& error_sink) {
  return run_command_line(argument_count, arguments, KESTRAMO_PROGRAM,
                          output_sink, error_sink, run_on_files);
}

int run_on_streams(ByteSource& odds_source, ByteSink& report_sink,
                   ByteSink& error_sink) {
  ProgressLine hidden(error_sink, false, nullptr);
  return run_program(error_sink, [&](TextWriter& errors) {
    return scan_odds_file(odds_source, report_sink, errors, {true, hidden});
  });
}

}  // namespace zoltea
