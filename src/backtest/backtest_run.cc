/*
 * Settles a report's picks against payout records and writes the backtest's text and CSV outputs.
 * From the command line, backtest_files reads the options, opens the inputs, then creates the
 * outputs and passes them to backtest; backtest_on_streams hands ready streams to the same
 * function. There, study_season calls back with each race, which is written at once, while the
 * tables wait until the study has succeeded. The outputs are closed and checked before the summary
 * goes to the error stream.
 */
#include "backtest/backtest_run.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backtest/backtest_output.h"
#include "backtest/backtest_texts.h"
#include "backtest/calibration_output.h"
#include "platform/text_writer.h"
#include "report/screening_line.h"
#include "settlement/bet_kinds.h"
#include "settlement/season_study.h"
#include "settlement/settle_step.h"
#include "settlement/settle_texts.h"
#include "shell/program_shell.h"
#include "text/banner.h"
#include "text/family_texts.h"

namespace zoltea {

namespace {

// The entries with `true` take a value, and --replace stands alone. The names must match those
// that backtest_files and read_settle_options ask for.
constexpr OptionSpec BACKTEST_OPTIONS[] = {output_option("--csv"),
                                           output_option("--summary-csv"),
                                           output_option("--calibration-csv"),
                                           {"--stake", true},
                                           {"--small-field-pairs", true},
                                           {"--refunds", true},
                                           {"--pairs-as", true},
                                           {"--buy", true},
                                           {"--marks", true},
                                           {"--resamples", true},
                                           {"--seed", true},
                                           input_option("--versus"),
                                           {REPLACE_OPTION}};

// The bet types and the marks listed from their tables.
const std::string BACKTEST_USAGE =
    "kestramo-backtest [--csv CSV-FILE] [--summary-csv CSV-FILE] "
    "[--calibration-csv CSV-FILE] [--stake YEN] "
    "[--small-field-pairs quinella|not-sold] [--refunds leave-out|count] "
    "[--pairs-as quinella|wide|both] [--buy TYPES] [--marks MARKS] "
    "[--resamples N] [--seed S] [--versus OTHER-REPORT] [--replace] "
    "REPORT-FILE HR-FILE|FOLDER... OUTPUT-FILE\n"
    "Settles the picks of a kestramo report against JV-Data HR payout\n"
    "records, 100 yen a bet (or YEN, a multiple of 100), with the season's\n"
    "tables by year, month, racecourse, field size, mark and odds, and the\n"
    "calibration of the win and place bets against the market's win shares\n"
    "by mark and by share (--calibration-csv writes it as CSV). Refunded\n"
    "bets are left out of the figures and counted apart (or counted, with\n"
    "--refunds count); --buy and --marks buy only the bets of those types\n"
    "(" +
    bet_type_words(",") + ") or marks (" + mark_numbers(",") +
    ": the three picks).\n"
    "Every return rate has its 95 % interval from a bootstrap of race days\n"
    "(--resamples N, 2000 by default, 0 for none; --seed S), and --versus\n"
    "compares the report with another on the races both hold, and each\n"
    "whole strategy on the race days both cover.\n"
    "The outputs must not exist; they are created new. With --replace, each\n"
    "takes the place of an output of its kind at its path (a backtest's\n"
    "text, not a report; its CSV) once the run has succeeded.\n"
    "An HR-FILE may be a folder: its HR files, in the order of their names.\n"
    "Options may stand before, among and after the files; -- ends them.\n";

// At least three paths: the report, one HR file or folder, and the output. backtest_files relies
// on this when it takes the first, the last and those between without checking. The definition
// must stay below BACKTEST_USAGE, since objects of a file are initialised in the order they are
// defined.
const ProgramInfo BACKTEST_PROGRAM = {
    "kestramo-backtest", BACKTEST_USAGE, {BACKTEST_OPTIONS, 3, ANY_NUMBER}};

// What the messages call each file (Shift_JIS); none where empty.
struct FileNames {
  // Filled by position in backtest_files. All six are strings, so a changed order would still
  // compile and put the wrong file's name in the messages.
  std::string report, output, csv, summary, versus, calibration;
};

// The outputs of a run: the backtest report, and the CSVs asked for.
struct Outputs {
  // The report is a reference because a run cannot do without it; a null pointer means that the
  // CSV was not asked for.
  ByteSink& output;
  ByteSink* csv = nullptr;          // one row a bet
  ByteSink* summary = nullptr;      // one row a group and bet type
  ByteSink* calibration = nullptr;  // one row a calibration row
};

// The run once every file is open; `versus` is the other report of
// --versus, or null. The outputs are closed before the summary, so that a
// failed close is reported in its place.
Status backtest(ByteSource& report_source, ByteSource* versus_source,
                std::size_t hr_count, const InputOpener& open_hr,
                const Outputs& outputs, const SettleOptions& settling,
                TextWriter& errors, ProgressLine& progress,
                const FileNames& names = {},
                FileSource* report_file = nullptr) {
  TextWriter out(outputs.output);
  // A writer exists only where its sink does, so the tests of these optionals below stand for "was
  // asked for".
  std::optional<TextWriter> csv, summary, calibration_csv;
  if (outputs.csv != nullptr) csv.emplace(*outputs.csv);
  if (outputs.summary != nullptr) summary.emplace(*outputs.summary);
  if (outputs.calibration != nullptr)
    calibration_csv.emplace(*outputs.calibration);
  write_report_banner(out);
  if (csv) write_csv_header(*csv);

  // Filled by study_season while the callback runs; the callback already reads its race count for
  // the progress line, but the totals and tables are read only after the study has ended.
  SeasonStudy study;
  bool first_race = true;
  Status status = study_season(
      {report_source, report_file, names.report, hr_count, open_hr,
       versus_source, names.versus},
      picks_rule(settling.buying), settling,
      [&](const SettledRace& race, const ByteRun&) {
        // The lines of a report run on others than the method's own, after
        // the banner, as the report has them.
        if (first_race && race.race.lines != ScreeningLines{}) {
          // Compared on the first race only, so the line appears at most once and before any race.
          // Default lines write nothing.
          out.put(screening_line(race.race.lines));
          out.put('\n');
        }
        // Cleared whether or not the race was settled, so a later race cannot bring the line into
        // the middle of the report.
        first_race = false;
        // Only a race settled by its result has bets to list. Others get their reason in the
        // report and no row in the CSV, and this branch also keeps write_unsettled_race's
        // precondition.
        if (race.settled == Settled::by_result) {
          write_settled_race(out, race.race, race.bets);
          if (csv) write_csv_rows(*csv, race.race, race.bets);
        } else {
          write_unsettled_race(out, race.race, race.settled);
        }
        progress.tick(study.counts.races);
        // Returned after each race, so that a failed write is passed to study_season at once
        // instead of being found at the end.
        return output_write_status(out).about(names.output);
      },
      study);
  // After a failed study the figures would cover only part of the season, so no table is written
  // from them.
  if (status.is_ok()) {
    write_totals(out, study.totals, types_bought(settling.buying), study.tables,
                 study.counts, settling);
    write_season_tables(out, study.tables, settling);
    write_calibration_tables(out, study.calibration);
    if (study.compared) {
      write_versus(out, names.versus, study.versus_counts, study.versus_rows,
                   study.versus_day_rows, settling);
    }
    if (summary) {
      write_summary_csv(*summary, study.tables, study.counts);
      // The comparison's rows go into the same CSV after the season's, under the heading that
      // write_summary_csv wrote.
      if (study.compared) {
        write_versus_csv(*summary, VersusTable::same_races, study.versus_rows);
        write_versus_csv(*summary, VersusTable::same_days,
                         study.versus_day_rows);
      }
    }
    if (calibration_csv)
      write_calibration_csv(*calibration_csv, study.calibration);
  }
  // Closed on failure as well, and before any status is read, because the last buffered bytes can
  // still fail to be written.
  out.close();
  if (csv) csv->close();
  if (summary) summary->close();
  if (calibration_csv) calibration_csv->close();
  // An error of the study comes before those of the outputs. Among the outputs the first failure
  // is kept, in the order report, bets, summary, calibration, and the later ones are not looked
  // at.
  if (!status.is_ok()) return status;
  status = output_write_status(out).about(names.output);
  if (status.is_ok() && csv) status = csv_write_status(*csv).about(names.csv);
  if (status.is_ok() && summary)
    status = csv_write_status(*summary).about(names.summary);
  if (status.is_ok() && calibration_csv)
    status = csv_write_status(*calibration_csv).about(names.calibration);
  if (!status.is_ok()) return status;

  // Goes to the error stream, so it does not mix with a report written to standard output.
  for (const SummaryCount& line : study_summary(study.counts))
    write_summary_line(errors, line.races, line.tail);
  return Status::ok();
}

Status backtest_files(Run& run) {
  SettleOptions settling;
  std::string_view wrong;
  std::string allowed;
  // Read before any file is opened, so a wrong value ends the run with nothing created. On failure
  // `wrong` holds the option's name, with which its value is fetched again for the message.
  if (!read_settle_options(
          [&](std::string_view option) { return run.line.value(option); }, true,
          settling, wrong, allowed)) {
    return wrong_option_value(wrong, run.line.value(wrong), allowed);
  }
  const std::vector<const char*>& paths = run.line.paths();
  RunFiles& files = run.files;
  FileSource* report = nullptr;
  Status status = files.open_input(paths[0], REPORT_MISSING_MESSAGE, report);
  ByteSource* versus = nullptr;
  const char* versus_path = run.line.value("--versus");
  if (status.is_ok() && versus_path != nullptr)
    status = files.open_input(versus_path, REPORT_MISSING_MESSAGE, versus);
  std::vector<std::string> hr_paths;
  if (status.is_ok()) {
    // The paths between the report and the output: of four paths, subspan(1, 2) takes the second
    // and third.
    status = files.inputs_of_kind(std::span(paths).subspan(1, paths.size() - 2),
                                  FileKind::hr_records, hr_paths);
  }
  // Built even after an error, with no paths in it; open_first is then skipped and the status
  // returned below.
  InputSequence results(files, std::move(hr_paths), HR_MISSING_MESSAGE);
  if (status.is_ok()) status = results.open_first();
  // Every input opened so far has to be good before an output is created, so a missing report or
  // HR file leaves no new output behind.
  if (!status.is_ok()) return status;
  ByteSink *output = nullptr, *csv = nullptr, *summary = nullptr,
           *calibration = nullptr;
  status = files.create_output(paths.back(), FileKind::backtest_text,
                               OnFailure::remove, output);
  const char* csv_path = run.line.value("--csv");
  const char* summary_path = run.line.value("--summary-csv");
  const char* calibration_path = run.line.value("--calibration-csv");
  // The three CSVs differ only in path, kind and the pointer to fill. An option not given has a
  // null path and leaves its sink null, which backtest takes as not asked for; after a first
  // failure no further file is created.
  for (const auto& [path, kind, sink] :
       {std::tuple{csv_path, FileKind::bets_csv, &csv},
        std::tuple{summary_path, FileKind::summary_csv, &summary},
        std::tuple{calibration_path, FileKind::calibration_csv,
                   &calibration}}) {
    if (status.is_ok() && path != nullptr) {
      status = files.create_output(path, kind, CSV_EXISTS_MESSAGE,
                                   CSV_CREATE_FAILED_MESSAGE, OnFailure::remove,
                                   *sink);
    }
  }
  if (!status.is_ok()) return status;
  // An option that was not given has no path and gets an empty name.
  const auto name = [&](const char* path) {
    return path != nullptr ? files.name_of(path) : std::string();
  };
  const FileNames names = {name(paths[0]),    name(paths.back()),
                           name(csv_path),    name(summary_path),
                           name(versus_path), name(calibration_path)};
  // A report that cannot be read again where it stands (standard input, a
  // pipe) is copied beside the output first, unless standard input is an
  // HR file's too or the output goes to standard output; the copy goes when
  // the run ends.
  bool hr_from_standard_input = false;
  for (std::size_t at = 0; at < results.count(); ++at)
    hr_from_standard_input |= results.is_standard_input(at);
  // A negative size means that the source has no known length, as with a pipe. The copy's path is
  // built from the output's, which is why an output on a standard stream rules it out.
  const bool copied = !is_standard_stream(paths.back()) &&
                      !hr_from_standard_input &&
                      (is_standard_stream(paths[0]) || report->size() < 0);
  std::optional<FileSource> copy;
  ByteSink* copy_sink = nullptr;
  if (copied) {
    const std::string copy_path =
        std::string(paths.back()).append(REPORT_COPY_END);
    status =
        files.copy_to_scratch(*report, REPORT_READ_FAILED_MESSAGE, names.report,
                              copy_path.c_str(), copy_sink, copy);
    if (!status.is_ok()) return status;
  }
  // The file that can be read again: the copy if there is one, none for a report on standard input
  // without a copy, otherwise the report itself.
  FileSource* report_file =
      copied ? &*copy : (is_standard_stream(paths[0]) ? nullptr : report);
  // With a copy the study reads from that, since copying has already used up the report's stream.
  status = backtest(copied ? static_cast<ByteSource&>(*copy) : *report, versus,
                    results.count(), results.opener(),
                    {*output, csv, summary, calibration}, settling, run.errors,
                    run.progress, names, report_file);
  if (copied) {
    // Closed before it is removed. Only a successful run removes it here.
    copy->close();
    if (status.is_ok()) files.remove_scratch(copy_sink);
  }
  return status;
}

}  // namespace

// Runs on streams that are already open, with one HR source and no comparison. The names stay
// empty and there is no report file to read again; csv_sink may be null, and the summary and
// calibration CSVs are never written.
int backtest_on_streams(ByteSource& report_source, ByteSource& hr_source,
                        ByteSink& output_sink, ByteSink* csv_sink,
                        ByteSink& error_sink, const SettleOptions& settling) {
  // Stands in for the progress line that backtest requires, switched off so that its ticks show
  // nothing.
  ProgressLine hidden(error_sink, false, nullptr);
  // The index is ignored because the count passed below is 1. The source is lent by reference and
  // must outlive the run.
  const auto only = [&](std::size_t, OpenedInput& file) {
    file.source = &hr_source;
    return Status::ok();
  };
  return run_program(error_sink, [&](TextWriter& errors) {
    return backtest(report_source, nullptr, 1, only, {output_sink, csv_sink},
                    settling, errors, hidden);
  });
}

// run_command_line gets the options and path counts from BACKTEST_PROGRAM and calls backtest_files
// with the result, so an option has to be listed there before it can be read here.
int run_backtest(int argument_count, const char* const* arguments,
                 ByteSink& output_sink, ByteSink& error_sink) {
  return run_command_line(argument_count, arguments, BACKTEST_PROGRAM,
                          output_sink, error_sink, backtest_files);
}

// Hands out the same description that run_backtest works with, so its usage and options cannot
// differ from those in force.
const ProgramInfo& backtest_program() { return BACKTEST_PROGRAM; }

}  // namespace zoltea
