#include "backtest/backtest_run.h"

#include <optional>
#include <string>
#include <string_view>

#include "backtest/backtest_output.h"
#include "backtest/backtest_texts.h"
#include "platform/text_writer.h"
#include "settlement/settle_step.h"
#include "settlement/settle_texts.h"
#include "shell/program_shell.h"
#include "text/banner.h"
#include "text/family_texts.h"

namespace zoltea {

namespace {

constexpr OptionSpec BACKTEST_OPTIONS[] = {{"--csv", true}};

constexpr ProgramInfo BACKTEST_PROGRAM = {
    "kestramo-backtest",
    "kestramo-backtest [--csv CSV-FILE] REPORT-FILE HR-FILE OUTPUT-FILE\n"
    "Settles the picks of a kestramo report against JV-Data HR payout\n"
    "records, 100 yen a bet. OUTPUT-FILE (and CSV-FILE) must not exist; they\n"
    "are created new.\n",
    {BACKTEST_OPTIONS, 3, 3}};

Status csv_write_status(const TextWriter& csv) {
  if (csv.error() == 0) return Status::ok();
  return Status::failure_with_errno(CSV_WRITE_FAILED_MESSAGE, csv.error());
}

// What the messages call each file (Shift_JIS); none where empty.
struct FileNames {
  std::string report, hr, output, csv;
};

// The run once every file is open. The outputs are closed before the summary,
// so that a failed close is reported in its place.
Status backtest(ByteSource& report_source, ByteSource& hr_source,
                ByteSink& output_sink, ByteSink* csv_sink, TextWriter& errors,
                ProgressLine& progress, const FileNames& names = {}) {
  TextWriter out(output_sink);
  std::optional<TextWriter> csv;
  if (csv_sink != nullptr) csv.emplace(*csv_sink);
  write_report_banner(out);
  if (csv) write_csv_header(*csv);

  ResultIndex index;
  Totals totals;
  SettleCounts counts;
  Status status = read_result_file(hr_source, index).about(names.hr);
  if (status.is_ok()) {
    status =
        settle_report(report_source, &index, totals, counts,
                      [&](const SettledRace& race) {
                        if (race.settled == Settled::settled) {
                          write_settled_race(out, race.race, race.bets);
                          if (csv) write_csv_rows(*csv, race.race, race.bets);
                        } else {
                          write_unsettled_race(out, race.race, race.settled);
                        }
                        progress.tick(counts.races);
                        return output_write_status(out).about(names.output);
                      })
            .about(names.report);
  }
  // Results of other days than the report's: a table of zeros would look
  // like a screening that never pays.
  if (status.is_ok() && counts.races > 0 &&
      counts.settled + counts.cancelled == 0) {
    status = Status::failure(NOTHING_SETTLED_MESSAGE);
  }
  if (status.is_ok()) write_totals(out, totals);
  out.close();
  if (csv) csv->close();
  if (!status.is_ok()) return status;
  status = output_write_status(out).about(names.output);
  if (status.is_ok() && csv) status = csv_write_status(*csv).about(names.csv);
  if (!status.is_ok()) return status;

  write_summary_line(errors, counts.settled, SETTLED_TAIL);
  if (counts.no_result > 0)
    write_summary_line(errors, counts.no_result, NO_RESULT_TAIL);
  if (counts.ambiguous > 0)
    write_summary_line(errors, counts.ambiguous, AMBIGUOUS_TAIL);
  return Status::ok();
}

Status backtest_files(Run& run) {
  const CommandLine& line = run.line;
  RunFiles& files = run.files;
  ByteSource *report = nullptr, *hr = nullptr;
  Status status =
      files.open_input(line.paths()[0], REPORT_MISSING_MESSAGE, report);
  if (status.is_ok())
    status = files.open_input(line.paths()[1], HR_MISSING_MESSAGE, hr);
  if (!status.is_ok()) return status;
  ByteSink *output = nullptr, *csv = nullptr;
  status = files.create_output(line.paths()[2], OnFailure::remove, output);
  if (status.is_ok() && line.has("--csv")) {
    status =
        files.create_output(line.value("--csv"), CSV_EXISTS_MESSAGE,
                            CSV_CREATE_FAILED_MESSAGE, OnFailure::remove, csv);
  }
  if (!status.is_ok()) return status;
  const FileNames names = {
      files.name_of(line.paths()[0]), files.name_of(line.paths()[1]),
      files.name_of(line.paths()[2]),
      line.has("--csv") ? files.name_of(line.value("--csv")) : std::string()};
  return backtest(*report, *hr, *output, csv, run.errors, run.progress, names);
}

}  // namespace

int backtest_on_streams(ByteSource& report_source, ByteSource& hr_source,
                        ByteSink& output_sink, ByteSink* csv_sink,
                        ByteSink& error_sink) {
  ProgressLine hidden(error_sink, false, nullptr);
  return run_program(error_sink, [&](TextWriter& errors) {
    return backtest(report_source, hr_source, output_sink, csv_sink, errors,
                    hidden);
  });
}

int run_backtest(int argument_count, const char* const* arguments,
                 ByteSink& output_sink, ByteSink& error_sink) {
  return run_command_line(argument_count, arguments, BACKTEST_PROGRAM,
                          output_sink, error_sink, backtest_files);
}

}  // namespace zoltea
