/*
 * Drives a run, from two paths or from streams already open, to its exit status. Both entry points
 * write the banner to the error stream and hand a line reader and a report writer to
 * scan_odds_file, which looks for race headers and sends each race through the chain of analysis
 * steps. One RaceTable is reused from race to race. A fatal condition arrives as RunStopped and
 * becomes the returned status.
 */
#include "driver/run.h"

#include <cstring>

#include "analysis/brackets.h"
#include "analysis/screening.h"
#include "analysis/vote_shares.h"
#include "driver/messages.h"
#include "platform/files.h"
#include "platform/line_reader.h"
#include "platform/text_writer.h"
#include "race/race_block_reader.h"
#include "report/race_section.h"

namespace zoltea {

namespace {

void run_race_chain(LineReader& odds, TextWriter& report, TextWriter& errors,
                    RaceTable& table) {
  read_race_block(odds, report, errors, table);
  assign_brackets(table);
  compute_vote_shares(table);
  compute_spread_indices(table);
  // A race that the screen turns down gets no section, yet the caller still counts it in the
  // summary.
  if (screen_race(table)) {
    write_race_section(report, table);
    fail_if_write_failed(report, errors);
  }
}

void scan_odds_file(LineReader& odds, TextWriter& report, TextWriter& errors) {
  write_report_banner(report);
  fail_if_write_failed(report, errors);

  RaceTable table{};
  long long race_count = 0;
  Line line;
  while (read_next_line(odds, errors, line)) {
    // read_race_block reads on from the same `odds`, so this loop resumes wherever that call
    // stopped.
    if (!is_race_header(line.text())) continue;
    errors.put(line.text());
    // Copies one byte more than the text, so header_line needs room for length + 1 bytes.
    std::memcpy(table.header_line, line.bytes, line.length + 1);
    run_race_chain(odds, report, errors, table);
    ++race_count;
  }

  // The report is closed before the summary, so that a failed close is
  // reported in its place.
  odds.close();
  report.close();
  fail_if_write_failed(report, errors);
  write_run_summary(errors, race_count);
}

int stopped_status(TextWriter& errors, const RunStopped& stop) {
  errors.flush();
  return stop.status;
}

}  // namespace

int run_command(int argument_count, const char* const* arguments,
                ByteSink& error_sink) {
  TextWriter errors(error_sink);
  // Written before the arguments are checked, so a wrong call shows the banner too.
  write_report_banner(errors);
  try {
    if (argument_count != 2) fail(errors, WRONG_ARGUMENTS_MESSAGE);
    const char* odds_path = arguments[0];
    const char* report_path = arguments[1];

    // The odds file is opened first, so that a run without one leaves no report file behind.
    const OpenResult odds_file = open_for_reading(odds_path);
    if (odds_file.fd < 0) {
      fail_with_errno(errors, ODDS_FILE_MISSING_MESSAGE, odds_file.error);
    }
    FileSource odds_source(odds_file.fd);
    if (path_exists(report_path)) {
      odds_source.close();
      fail(errors, REPORT_EXISTS_MESSAGE);
    }
    const OpenResult report_file = create_new_file(report_path);
    if (report_file.fd < 0) {
      fail_with_errno(errors, REPORT_CREATE_FAILED_MESSAGE, report_file.error);
    }
    FileSink report_sink(report_file.fd, true);

    LineReader odds(odds_source);
    TextWriter report(report_sink);
    scan_odds_file(odds, report, errors);
  } catch (const RunStopped& stop) {
    return stopped_status(errors, stop);
  }
  errors.flush();
  return EXIT_STATUS_SUCCESS;
}

int run_on_streams(ByteSource& odds_source, ByteSink& report_sink,
                   ByteSink& error_sink) {
  TextWriter errors(error_sink);
  write_report_banner(errors);
  try {
    LineReader odds(odds_source);
    TextWriter report(report_sink);
    scan_odds_file(odds, report, errors);
  } catch (const RunStopped& stop) {
    return stopped_status(errors, stop);
  }
  errors.flush();
  return EXIT_STATUS_SUCCESS;
}

}  // namespace zoltea
