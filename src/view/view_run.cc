#include "view/view_run.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/shift_jis.h"
#include "platform/text_writer.h"
#include "settlement/result_files.h"
#include "settlement/season_tables.h"
#include "settlement/settle_step.h"
#include "settlement/settle_texts.h"
#include "settlement/totals.h"
#include "shell/program_shell.h"
#include "shell/run_files.h"
#include "text/family_texts.h"
#include "text/number_format.h"
#include "view/page_writer.h"
#include "view/season_pages.h"
#include "view/sweep_page.h"

namespace zoltea {

namespace {

constexpr OptionSpec VIEW_OPTIONS[] = {input_option("--results", true),
                                       {"--small-field-pairs", true},
                                       input_option("--sweep"),
                                       {REPLACE_OPTION}};

constexpr ProgramInfo VIEW_PROGRAM = {
    "kestramo-view",
    "kestramo-view [--results HR-FILE]... [--small-field-pairs "
    "quinella|not-sold] [--replace] "
    "REPORT-FILE HTML-FILE | [--replace] --sweep CSV-FILE HTML-FILE\n"
    "Turns a kestramo report into one self-contained web page; with\n"
    "--results, settles its picks against JV-Data HR payout records. With\n"
    "--sweep, draws a kestramo-sweep CSV as heat maps of the return rate.\n"
    "HTML-FILE must not exist; it is created new. With --replace, it takes\n"
    "the place of the file at its path, and the folder of day pages the\n"
    "place of the one the view made before, once the run has succeeded.\n",
    {VIEW_OPTIONS, 1, 2}};

// レースをﾍﾟｰｼﾞにしました。\n
constexpr std::string_view VIEWED_TAIL =
    "\x83\x8C\x81\x5B\x83\x58\x82\xF0\xCD\xDF\xB0\xBC\xDE\x82\xC9\x82\xB5"
    "\x82\xDC\x82\xB5\x82\xBD\x81\x42\n";

// What the messages call each file (Shift_JIS); none where empty.
struct FileNames {
  std::string report, page;
};

// Whether `name` is a day page's as day_of names it: yyyymmdd.html, or
// cCC-kK-dD.html for a header without a date. A folder of such pages only
// is the view's own, which --replace may replace.
bool is_day_page_name(std::string_view name) {
  constexpr std::string_view PAGE_END = ".html";
  if (!name.ends_with(PAGE_END)) return false;
  name.remove_suffix(PAGE_END.size());
  const auto digits = [](std::string_view text) {
    return !text.empty() &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (name.size() == 8 && digits(name)) return true;
  const std::size_t kai = name.find("-k");
  const std::size_t day = name.find("-d");
  return name.size() > 3 && name[0] == 'c' && kai == 3 &&
         digits(name.substr(1, 2)) && day != std::string_view::npos &&
         day > kai && digits(name.substr(kai + 2, day - kai - 2)) &&
         digits(name.substr(day + 2));
}

// Where the pages of the race days go when the report holds more than one:
// a folder beside the page, named after it, created when the second day
// begins; each day page created new in it.
class DayPages {
 public:
  DayPages(RunFiles& files, const std::string& page_path) : files_(files) {
    const std::size_t leaf = page_path.find_last_of("/\\") + 1;
    const std::size_t dot = page_path.rfind('.');
    const bool html =
        dot != std::string::npos && dot > leaf &&
        (page_path.substr(dot) == ".html" || page_path.substr(dot) == ".htm");
    folder_ = html ? page_path.substr(0, dot) : page_path + ".days";
    folder_name_ = folder_.substr(leaf);
    index_name_ = page_path.substr(leaf);
  }
  const std::string& folder_name() const { return folder_name_; }
  const std::string& index_name() const { return index_name_; }
  Status open(const std::string& file, ByteSink*& sink, std::string& name) {
    if (!folder_made_) {
      const Status made = files_.create_output_folder(
          folder_.c_str(), REPORT_CREATE_FAILED_MESSAGE, is_day_page_name);
      if (!made.is_ok()) return made;
      folder_made_ = true;
    }
    const std::string path = folder_ + "/" + file;
    name = files_.name_of(path.c_str());
    return files_.create_output(path.c_str(), OnFailure::remove, sink);
  }

 private:
  RunFiles& files_;
  std::string folder_, folder_name_, index_name_;
  bool folder_made_ = false;
};

// A race's day: its date, or its meeting's day where the header has none;
// the day page's file name and the day's label.
struct RaceDay {
  std::string file;
  std::string label;
};

RaceDay day_of(const ReportRace& race) {
  const RaceKeyOfHeader& key = race.key;
  RaceDay day;
  if (!key.date.empty()) {
    day.file.append(key.date).append(".html");
    day.label.append(key.date, 0, 4).append(1, '-');
    day.label.append(key.date, 4, 2).append(1, '-');
    day.label.append(key.date, 6, 2);
    return day;
  }
  day.file.append(1, 'c').append(
      integer_text(key.course_code, 2, Padding::zeros));
  day.file.append("-k").append(integer_text(key.kai));
  day.file.append("-d").append(integer_text(key.day)).append(".html");
  day.label = utf8_from_shift_jis(race.header.substr(0, race.header.find(' ')));
  return day;
}

std::string month_of(const ReportRace& race, const RaceDay& day) {
  return race.key.date.empty() ? day.label : day.label.substr(0, 7);
}

// The run once every file is open. A report of one race day is one page,
// written once every race is settled; a longer one gives a page a day,
// each written as its day ends, and the index at the page's path last.
// The page is closed before the summary, so that a failed close is
// reported in its place. With no HR files (`hr_count` 0), the page shows no
// results; with no `days`, every race goes on the one page.
Status view(ByteSource& report_source, std::size_t hr_count,
            const ResultFileOpener& open_hr, const SettleOptions& settling,
            ByteSink& page_sink, TextWriter& errors, ProgressLine& progress,
            const FileNames& names = {}, DayPages* days = nullptr) {
  TextWriter page(page_sink);
  ResultIndex index;
  Status status = Status::ok();
  const bool with_results = hr_count > 0;
  if (with_results) status = read_result_files(hr_count, open_hr, index);

  Totals totals;
  SettleCounts counts;
  SeasonTables tables;
  std::vector<PageRace> day_races;
  RaceDay day;
  std::vector<DayLink> links;
  std::vector<MonthFigures> months;
  long long balance = 0;
  ScreeningLines lines;  // the report's
  const auto write_day = [&]() {
    ByteSink* sink = nullptr;
    std::string name;
    Status written = days->open(day.file, sink, name);
    if (!written.is_ok()) return written;
    TextWriter out(*sink);
    written = write_day_page(out, days->index_name(), day.label, day_races,
                             with_results);
    out.close();
    if (written.is_ok()) written = output_write_status(out).about(name);
    links.push_back({day.file, day.label,
                     static_cast<long long>(day_races.size()), balance});
    day_races.clear();
    return written;
  };
  if (status.is_ok()) {
    status = settle_report(
                 report_source, with_results ? &index : nullptr, totals, counts,
                 [&](const SettledRace& settled) {
                   const RaceDay race_day = day_of(settled.race);
                   if (days != nullptr && !day_races.empty() &&
                       race_day.file != day.file) {
                     const Status written = write_day();
                     if (!written.is_ok()) return written;
                   }
                   day = race_day;
                   lines = settled.race.lines;
                   PageRace& page = day_races.emplace_back();
                   page.race = settled.race;
                   page.settlement = settled.settled;
                   if (settled.record != nullptr) {
                     page.bets = settled.bets;
                     page.record = *settled.record;
                     tables.add_race(settled.race, settled.bets);
                     const std::string month = month_of(settled.race, day);
                     if (months.empty() || months.back().month != month)
                       months.push_back({month});
                     for (int at = 0; at < settled.bets.count; ++at) {
                       const Bet& bet = settled.bets.bets[at];
                       months.back().stake[bet.type] += bet.stake;
                       months.back().paid[bet.type] += bet.paid;
                     }
                     const RaceMoney money = race_money(settled.bets);
                     balance += money.paid - money.stake;
                   }
                   progress.tick(counts.races);
                   return Status::ok();
                 },
                 settling)
                 .about(names.report);
  }
  if (status.is_ok()) {
    if (links.empty()) {
      status = write_page(page, day_races, with_results, totals);
    } else {
      status = write_day();
      if (status.is_ok()) {
        write_index_page(page, days->folder_name(), links, with_results, totals,
                         tables, months, lines);
      }
    }
  }
  page.close();
  if (!status.is_ok()) return status;
  status = output_write_status(page).about(names.page);
  if (!status.is_ok()) return status;
  write_summary_line(errors, counts.races, VIEWED_TAIL);
  return Status::ok();
}

// --sweep: the CSV read whole, then the page written.
Status sweep_page_files(Run& run) {
  const std::vector<const char*>& paths = run.line.paths();
  if (paths.size() != 1 || !run.line.values("--results").empty() ||
      run.line.has("--small-field-pairs")) {
    return Status::failure(WRONG_ARGUMENTS_MESSAGE);
  }
  const char* csv_path = run.line.value("--sweep");
  RunFiles& files = run.files;
  ByteSource* csv = nullptr;
  Status status = files.open_input(
      csv_path, shift_jis_from_utf8("指定されたCSVﾌｧｲﾙは存在しません。"), csv);
  if (!status.is_ok()) return status;
  ByteSink* page_sink = nullptr;
  status = files.create_output(paths[0], OnFailure::remove, page_sink);
  if (!status.is_ok()) return status;
  std::vector<SweepCsvSetting> table;
  status = read_sweep_csv(*csv, table).about(files.name_of(csv_path));
  csv->close();
  if (!status.is_ok()) return status;
  TextWriter page(*page_sink);
  status = write_sweep_page(page, table);
  page.close();
  if (!status.is_ok()) return status;
  status = output_write_status(page).about(files.name_of(paths[0]));
  if (!status.is_ok()) return status;
  write_summary_line(run.errors, static_cast<long long>(table.size()),
                     shift_jis_from_utf8("通りの基準をﾍﾟｰｼﾞにしました。\n"));
  return Status::ok();
}

Status view_files(Run& run) {
  if (run.line.has("--sweep")) return sweep_page_files(run);
  if (run.line.paths().size() != 2)
    return Status::failure(WRONG_ARGUMENTS_MESSAGE);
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
  DayPages days(files, paths[1]);
  return view(
      *report, results.count(),
      [&](std::size_t at, OpenedResultFile& file) {
        file.shared = results.is_standard_input(at);
        return results.open(at, file.source, file.name);
      },
      settling, *page, run.errors, run.progress, names,
      is_standard_stream(paths[1]) ? nullptr : &days);
}

}  // namespace

int view_on_streams(ByteSource& report_source, ByteSource* hr_source,
                    ByteSink& page_sink, ByteSink& error_sink) {
  ProgressLine hidden(error_sink, false, nullptr);
  const auto only = [&](std::size_t, OpenedResultFile& file) {
    file.source = hr_source;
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
