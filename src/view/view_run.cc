#include "view/view_run.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/text_writer.h"
#include "settlement/settle_step.h"
#include "settlement/settle_texts.h"
#include "shell/program_shell.h"
#include "text/family_texts.h"
#include "view/page_writer.h"

namespace zoltea {

namespace {

constexpr OptionSpec VIEW_OPTIONS[] = {{"--results", true, true},
                                       {"--small-field-pairs", true}};

constexpr ProgramInfo VIEW_PROGRAM = {
    "kestramo-view",
    "kestramo-view [--results HR-FILE]... [--small-field-pairs "
    "quinella|not-sold] "
    "REPORT-FILE HTML-FILE\n"
    "Turns a kestramo report into one self-contained web page; with\n"
    "--results, settles its picks against JV-Data HR payout records.\n"
    "HTML-FILE must not exist; it is created new.\n",
    {VIEW_OPTIONS, 2, 2}};

// レースをﾍﾟｰｼﾞにしました。\n
constexpr std::string_view VIEWED_TAIL =
    "\x83\x8C\x81\x5B\x83\x58\x82\xF0\xCD\xDF\xB0\xBC\xDE\x82\xC9\x82\xB5"
    "\x82\xDC\x82\xB5\x82\xBD\x81\x42\n";

Status read_races(ByteSource& report_source, const ResultIndex* index,
                  const SettleOptions& settling, ProgressLine& progress,
                  std::vector<PageRace>& races, Totals& totals) {
  SettleCounts counts;
  return settle_report(
      report_source, index, totals, counts,
      [&](const SettledRace& settled) {
        PageRace& page = races.emplace_back();
        page.race = settled.race;
        page.settlement = settled.settled;
        if (settled.record != nullptr) {
          page.bets = settled.bets;
          page.record = *settled.record;
        }
        progress.tick(counts.races);
        return Status::ok();
      },
      settling);
}

// What the messages call each file (Shift_JIS); none where empty.
struct FileNames {
  std::string report, page;
};

// The run once every file is open; the page is closed before the summary,
// so that a failed close is reported in its place.
// With no HR files (`hr_count` 0), the page shows no results.
Status view(ByteSource& report_source, std::size_t hr_count,
            const ResultFileOpener& open_hr, const SettleOptions& settling,
            ByteSink& page_sink, TextWriter& errors, ProgressLine& progress,
            const FileNames& names = {}) {
  TextWriter page(page_sink);
  ResultIndex index;
  Status status = Status::ok();
  const bool with_results = hr_count > 0;
  if (with_results) status = read_result_files(hr_count, open_hr, index);
  std::vector<PageRace> races;
  Totals totals;
  if (status.is_ok()) {
    status = read_races(report_source, with_results ? &index : nullptr,
                        settling, progress, races, totals)
                 .about(names.report);
  }
  if (status.is_ok()) status = write_page(page, races, with_results, totals);
  page.close();
  if (!status.is_ok()) return status;
  status = output_write_status(page).about(names.page);
  if (!status.is_ok()) return status;
  write_summary_line(errors, static_cast<long long>(races.size()), VIEWED_TAIL);
  return Status::ok();
}

Status view_files(Run& run) {
  SettleOptions settling;
  if (!small_field_pairs_named(run.line.value("--small-field-pairs"),
                               settling.small_fields)) {
    return Status::failure(WRONG_ARGUMENTS_MESSAGE);
  }
  const std::vector<const char*>& paths = run.line.paths();
  RunFiles& files = run.files;
  ByteSource* report = nullptr;
  Status status = files.open_input(paths[0], REPORT_MISSING_MESSAGE, report);
  InputSequence results(files, expanded_inputs(run.line.values("--results")),
                        HR_MISSING_MESSAGE);
  if (status.is_ok() && results.count() > 0) status = results.open_first();
  if (!status.is_ok()) return status;
  ByteSink* page = nullptr;
  status = files.create_output(paths[1], OnFailure::remove, page);
  if (!status.is_ok()) return status;
  const FileNames names = {files.name_of(paths[0]), files.name_of(paths[1])};
  return view(
      *report, results.count(),
      [&](std::size_t at, ByteSource*& source, std::string& name) {
        return results.open(at, source, name);
      },
      settling, *page, run.errors, run.progress, names);
}

}  // namespace

int view_on_streams(ByteSource& report_source, ByteSource* hr_source,
                    ByteSink& page_sink, ByteSink& error_sink) {
  ProgressLine hidden(error_sink, false, nullptr);
  const auto only = [&](std::size_t, ByteSource*& source, std::string& name) {
    source = hr_source;
    name.clear();
    return Status::ok();
  };
  return run_program(error_sink, [&](TextWriter& errors) {
    return view(report_source, hr_source != nullptr ? 1 : 0, only, {},
                page_sink, errors, hidden);
  });
}

int run_view(int argument_count, const char* const* arguments,
             ByteSink& output_sink, ByteSink& error_sink) {
  return run_command_line(argument_count, arguments, VIEW_PROGRAM, output_sink,
                          error_sink, view_files);
}

}  // namespace zoltea
