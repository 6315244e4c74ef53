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
    "kestramo-backtest [--csv CSV-FILE] REPORT-FILE HR-FILE... OUTPUT-FILE\n"
    "Settles the picks of a kestramo report against JV-Data HR payout\n"
    "records, 100 yen a bet. OUTPUT-FILE (and CSV-FILE) must not exist; they\n"
    "are created new.\n",
    {BACKTEST_OPTIONS, 3, ANY_NUMBER}};

Status csv_write_status(const TextWriter& csv) {
  if (csv.error() == 0) return Status::ok();
  return Status::failure_with_errno(CSV_WRITE_FAILED_MESSAGE, csv.error());
}

// What the messages call each file (Shift_JIS); none where empty.
struct FileNames {
  std::string report, output, csv;
};

// The run once every file is open. The outputs are closed before the summary,
// so that a failed close is reported in its place.
Status backtest(ByteSource& report_source, std::size_t hr_count,
                const ResultFileOpener& open_hr, ByteSink& output_sink,
                ByteSink* csv_sink, TextWriter& errors, ProgressLine& progress,
                const FileNames& names = {}) {
  TextWriter out(output_sink);
  std::optional<TextWriter> csv;
  if (csv_sink != nullptr) csv.emplace(*csv_sink);
  write_report_banner(out);
  if (csv) write_csv_header(*csv);

  ResultIndex index;
  Totals totals;
  SettleCounts counts;
  Status status = read_result_files(hr_count, open_hr, index);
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
  const std::vector<const char*>& paths = run.line.paths();
  RunFiles& files = run.files;
  ByteSource* report = nullptr;
  Status status = files.open_input(paths[0], REPORT_MISSING_MESSAGE, report);
  InputSequence results(
      files, expanded_inputs(std::span(paths).subspan(1, paths.size() - 2)),
      HR_MISSING_MESSAGE);
  if (status.is_ok()) status = results.open_first();
  if (!status.is_ok()) return status;
  ByteSink *output = nullptr, *csv = nullptr;
  status = files.create_output(paths.back(), OnFailure::remove, output);
  const char* csv_path = run.line.value("--csv");
  if (status.is_ok() && csv_path != nullptr) {
    status =
        files.create_output(csv_path, CSV_EXISTS_MESSAGE,
                            CSV_CREATE_FAILED_MESSAGE, OnFailure::remove, csv);
  }
  if (!status.is_ok()) return status;
  const FileNames names = {
      files.name_of(paths[0]), files.name_of(paths.back()),
      csv_path != nullptr ? files.name_of(csv_path) : std::string()};
  return backtest(
      *report, results.count(),
      [&](std::size_t at, ByteSource*& source, std::string& name) {
        return results.open(at, source, name);
      },
      *output, csv, run.errors, run.progress, names);
}

}  // namespace

int backtest_on_streams(ByteSource& report_source, ByteSource& hr_source,
                        ByteSink& output_sink, ByteSink* csv_sink,
                        ByteSink& error_sink) {
  ProgressLine hidden(error_sink, false, nullptr);
  const auto only = [&](std::size_t, ByteSource*& source, std::string& name) {
    source = &hr_source;
    name.clear();
    return Status::ok();
  };
  return run_program(error_sink, [&](TextWriter& errors) {
    return backtest(report_source, 1, only, output_sink, csv_sink, errors,
                    hidden);
  });
}

int run_backtest(int argument_count, const char* const* arguments,
                 ByteSink& output_sink, ByteSink& error_sink) {
  return run_command_line(argument_count, arguments, BACKTEST_PROGRAM,
                          output_sink, error_sink, backtest_files);
}

}  // namespace zoltea
