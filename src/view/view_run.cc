#include "view/view_run.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/shift_jis.h"
#include "platform/text_writer.h"
#include "settlement/figures.h"
#include "settlement/result_files.h"
#include "settlement/season_study.h"
#include "settlement/season_tables.h"
#include "settlement/settle_step.h"
#include "settlement/settle_texts.h"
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
                                       {"--refunds", true},
                                       {"--pairs-as", true},
                                       {"--buy", true},
                                       {"--marks", true},
                                       {"--resamples", true},
                                       {"--seed", true},
                                       input_option("--versus"),
                                       input_option("--sweep"),
                                       {REPLACE_OPTION}};

// The folder of a page's day pages: beside it, named after it.
std::string day_folder_of(const std::string& page_path) {
  const std::size_t leaf = page_path.find_last_of("/\\") + 1;
  const std::size_t dot = page_path.rfind('.');
  const bool html =
      dot != std::string::npos && dot > leaf &&
      (page_path.substr(dot) == ".html" || page_path.substr(dot) == ".htm");
  return html ? page_path.substr(0, dot) : page_path + ".days";
}

// The folder of day pages that a command line's run may replace: none for
// the sweep's page and for a page on standard output.
std::string day_folder_of_line(const CommandLine& line) {
  const std::vector<const char*>& paths = line.paths();
  if (line.has("--sweep") || paths.size() != 2 || is_standard_stream(paths[1]))
    return std::string();
  return day_folder_of(paths[1]);
}

// A page's command line holds the report and the page, and no more: an HR
// file among more paths was given without its --results, and the message
// says how to give it. The sweep's page has a check of its own.
Status check_view_line(const CommandLine& line) {
  const std::vector<const char*>& paths = line.paths();
  if (line.has("--sweep") || paths.size() == 2) return Status::ok();
  // Only a regular file is looked into: a pipe's bytes are not to be taken
  // before its run.
  const auto hr_file = [](const char* path) {
    return path_kind(path) == PathKind::file &&
           file_kind_at(path) == FileKind::hr_records;
  };
  const auto given = paths.size() > 2
                         ? std::find_if(paths.begin(), paths.end(), hr_file)
                         : paths.end();
  if (given == paths.end()) return Status::failure(WRONG_ARGUMENTS_MESSAGE);
  return Status::failure(
             shift_jis_from_utf8("HRﾌｧｲﾙは--results FOLDERか、ﾌｧｲﾙごとの"
                                 "--results HR-FILEで指定してください。"))
      .about(shift_jis_from_utf8(*given));
}

constexpr ProgramInfo VIEW_PROGRAM = {
    "kestramo-view",
    "kestramo-view [--results HR-FILE|FOLDER]... [--small-field-pairs "
    "quinella|not-sold] [--refunds leave-out|count] "
    "[--pairs-as quinella|wide|both] [--buy TYPES] [--marks MARKS] "
    "[--resamples N] [--seed S] [--versus OTHER-REPORT] [--replace] "
    "REPORT-FILE HTML-FILE | "
    "[--replace] --sweep CSV-FILE "
    "HTML-FILE\n"
    "Turns a kestramo report into one self-contained web page; with\n"
    "--results, settles its picks against JV-Data HR payout records, as\n"
    "kestramo-backtest does: every return rate with its 95 % interval, the\n"
    "calibration tables, and with --versus the report against another. With\n"
    "--sweep, draws a kestramo-sweep CSV as heat maps of the return rate.\n"
    "HTML-FILE must not exist; it is created new. With --replace, it takes\n"
    "the place of a page the view made at its path, and the folder of day\n"
    "pages the place of the one the view made before, once the run has\n"
    "succeeded. --results takes an HR file, or a folder of them (read in\n"
    "the order of their names), each time it is given. Options may stand\n"
    "before, among and after the files; -- ends them.\n",
    {VIEW_OPTIONS, 1, ANY_NUMBER},
    true,
    day_folder_of_line,
    check_view_line};

// レースをﾍﾟｰｼﾞにしました。\n
constexpr std::string_view VIEWED_TAIL =
    "\x83\x8C\x81\x5B\x83\x58\x82\xF0\xCD\xDF\xB0\xBC\xDE\x82\xC9\x82\xB5"
    "\x82\xDC\x82\xB5\x82\xBD\x81\x42\n";

// What the messages call each file (Shift_JIS); none where empty.
struct FileNames {
  std::string report, page, versus;
};

// Whether `name` is a day page's as day_of names it: yyyymmdd.html, or
// cCC-kK-dD.html for a header without a date. A folder of such pages only
// is the view's own, which --replace may replace.
bool is_day_page_name(std::string_view name) {
  constexpr std::string_view PAGE_END = ".html";
  if (!name.ends_with(PAGE_END)) return false;
  name.remove_suffix(PAGE_END.size());
  // Empty text is refused, so a name with a missing number, such as c05-k-d8.html, is not taken
  // for a day page.
  const auto digits = [](std::string_view text) {
    return !text.empty() &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (name.size() == 8 && digits(name)) return true;
  const std::size_t kai = name.find("-k");
  const std::size_t day = name.find("-d");
  // c05-k3-d8 has "-k" at 3 and "-d" at 6, which leaves 05, 3 and 8 to be tested as digits. With
  // "-k" at 3, a later "-d" is at 5 or beyond, so the length day - kai - 2 cannot wrap below zero.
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
  DayPages(RunFiles& files, const std::string& page_path)
      : files_(files), folder_(day_folder_of(page_path)) {
    const std::size_t leaf = page_path.find_last_of("/\\") + 1;
    folder_name_ = folder_.substr(leaf);
    index_name_ = page_path.substr(leaf);
  }
  const std::string& folder_name() const { return folder_name_; }
  const std::string& index_name() const { return index_name_; }
  Status open(const std::string& file, ByteSink*& sink, std::string& name) {
    if (!folder_made_) {
      const Status made = files_.create_output_folder(
          folder_.c_str(), REPORT_CREATE_FAILED_MESSAGE, is_day_page_name,
          FileKind::page);
      if (!made.is_ok()) return made;
      folder_made_ = true;
    }
    const std::string path = folder_ + "/" + file;
    name = files_.name_of(path.c_str());
    return files_.create_output(path.c_str(), FileKind::page, OnFailure::remove,
                                sink);
  }

 private:
  // Held by reference: the run's files must outlive this object.
  RunFiles& files_;
  std::string folder_, folder_name_, index_name_;
  bool folder_made_ = false;
};

// A race's day (race_key.h): the day page's file name and the day's label.
struct PageDay {
  // put_in_days also groups undated races by this name, so it must be the same for all races of a
  // meeting day.
  std::string file;
  std::string label;
};

PageDay page_day_of(const ReportRace& race) {
  const RaceKey& key = race.key;
  PageDay day;
  if (has_date(key)) {
    day.file = date_text(date_number(key), "") + ".html";
    day.label = date_text(date_number(key), "-");
    return day;
  }
  day.file.append(1, 'c').append(
      integer_text(key.course_code, 2, Padding::zeros));
  day.file.append("-k").append(integer_text(key.kai));
  day.file.append("-d").append(integer_text(key.meeting_day)).append(".html");
  day.label = utf8_from_shift_jis(race.header.substr(0, race.header.find(' ')));
  return day;
}

// The report's races put day by day: dated days in date order, then the
// undated ones in the order of their first race; a day's races in the
// report's order. Returns where each day begins, and its end last.
std::vector<std::size_t> put_in_days(std::vector<PageRace>& races) {
  // The index of the first race seen for each day, by the day's file name.
  std::map<std::string, std::size_t> first_of_day;
  std::vector<std::pair<std::pair<int, std::size_t>, std::size_t>> order;
  for (std::size_t at = 0; at < races.size(); ++at) {
    const RaceKey& key = races[at].race.key;
    // try_emplace leaves an existing entry alone, so later races of a day get the index of its
    // first race.
    const std::size_t first =
        first_of_day.try_emplace(page_day_of(races[at].race).file, at)
            .first->second;
    // Dated races use 0, so their date alone decides. Undated races of days A, B, A at 0, 1, 2 get
    // 0, 1, 0; with equal order_date they sort as 0, 2, 1 and the starts are 0, 2, 3.
    order.push_back({{order_date(key), has_date(key) ? 0 : first}, at});
  }
  // Only the day is compared; the stable sort is what keeps a day's races in the report's order.
  std::stable_sort(
      order.begin(), order.end(),
      [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<PageRace> sorted;
  sorted.reserve(races.size());
  std::vector<std::size_t> starts;
  // A day is a date, or an undated meeting day by its first race.
  for (std::size_t at = 0; at < order.size(); ++at) {
    if (at == 0 || order[at].first != order[at - 1].first) starts.push_back(at);
    // Each index occurs once in `order`, so no race is moved from twice, and the emptied vector is
    // replaced below.
    sorted.push_back(std::move(races[order[at].second]));
  }
  // The closing entry makes the size one more than the number of days; an empty report gives just
  // {0}.
  starts.push_back(sorted.size());
  races = std::move(sorted);
  return starts;
}

// A race day as the first reading of a report in a file finds it: its link
// on the index, where it comes among the days (as put_in_days orders them),
// and where its races stand in the file, in the report's order.
struct ReportDay {
  DayLink link;
  std::pair<int, std::size_t> order;
  std::vector<ByteRun> runs;
};

// The report's days as its races come: a day's figures added up and its
// sections' places kept, so that its races can be read again for its page.
class ReportDays {
 public:
  void add_race(const SettledRace& settled, const ByteRun& run) {
    const ReportRace& race = settled.race;
    const PageDay named = page_day_of(race);
    const auto [found, added] = ids_.try_emplace(named.file, days_.size());
    if (added) {
      ReportDay& day = days_.emplace_back();
      day.link.file = named.file;
      day.link.label = named.label;
      day.link.year = year_group(race).utf8;
      day.link.month = month_group(race).utf8;
      day.order = {order_date(race.key), has_date(race.key) ? 0 : races_};
    }
    ++races_;
    ReportDay& day = days_[found->second];
    ++day.link.races;
    if (settled.settled == Settled::by_result)
      add_race_figures(day.link.figures, settled.bets);
    if (!day.runs.empty() && day.runs.back().end == run.start) {
      day.runs.back().end = run.end;
    } else {
      day.runs.push_back(run);
    }
  }
  // The days in order, taken out.
  std::vector<ReportDay> take_in_order() {
    std::stable_sort(days_.begin(), days_.end(),
                     [](const ReportDay& a, const ReportDay& b) {
                       return a.order < b.order;
                     });
    ids_.clear();
    return std::move(days_);
  }

 private:
  static void add_race_figures(TypeFigures& figures, const RaceBets& bets) {
    zoltea::add_race(figures, race_figures(bets.bets, bets.count));
  }
  std::map<std::string, std::size_t> ids_;  // by the day page's file
  std::vector<ReportDay> days_;
  std::size_t races_ = 0;
};

// The page's record of a race once it is settled.
PageRace page_race_of(const SettledRace& settled) {
  PageRace page;
  page.race = settled.race;
  page.settlement = settled.settled;
  if (settled.record != nullptr) {
    page.bets = settled.bets;
    page.record = *settled.record;
  }
  return page;
}

// The races of `day` read again from the report's file and settled as the
// first reading settled them.
Status read_day_again(FileSource& report, const ReportDay& day,
                      const ScreeningLines& lines, const ResultIndex* index,
                      const BuyingRule& buy, const SettleOptions& settling,
                      std::vector<PageRace>& races) {
  races.clear();
  for (const ByteRun& run : day.runs) {
    const Status read = settle_report_part(
        report, run, lines, index, buy,
        [&](const SettledRace& settled) {
          races.push_back(page_race_of(settled));
          return Status::ok();
        },
        settling);
    if (!read.is_ok()) return read;
  }
  return Status::ok();
}

// A page a day in the folder, then the index, once every race is read.
Status write_season_pages(TextWriter& page, DayPages& days,
                          const std::vector<PageRace>& races,
                          const std::vector<std::size_t>& starts,
                          const PageResults& results, const TypeFigures& totals,
                          const SeasonTables& tables,
                          const ScreeningLines& lines) {
  const auto races_of = [&](std::size_t day) {
    return std::span<const PageRace>(races.data() + starts[day],
                                     starts[day + 1] - starts[day]);
  };
  // Every day first: a day's page links to the day after it.
  std::vector<DayLink> links;
  for (std::size_t day = 0; day + 1 < starts.size(); ++day) {
    const std::span<const PageRace> of_day = races_of(day);
    const ReportRace& first = of_day.front().race;
    const PageDay named = page_day_of(first);
    DayLink& link = links.emplace_back();
    link.file = named.file;
    link.label = named.label;
    link.year = year_group(first).utf8;
    link.month = month_group(first).utf8;
    link.races = static_cast<long long>(of_day.size());
    for (const PageRace& race : of_day) {
      if (race.settlement != Settled::by_result) continue;
      add_race(link.figures, race_figures(race.bets.bets, race.bets.count));
    }
  }
  for (std::size_t day = 0; day < links.size(); ++day) {
    ByteSink* sink = nullptr;
    std::string name;
    Status written = days.open(links[day].file, sink, name);
    if (!written.is_ok()) return written;
    TextWriter out(*sink);
    written = write_day_page(out, days.index_name(), links, day, races_of(day),
                             results);
    out.close();
    if (written.is_ok()) written = output_write_status(out).about(name);
    if (!written.is_ok()) return written;
  }
  write_index_page(page, days.folder_name(), links, results, totals, tables,
                   lines);
  return Status::ok();
}

// The same for a report in a file, its days found by the first reading:
// each day's races read again for its page, one day at a time.
Status write_season_pages_again(
    TextWriter& page, DayPages& days, FileSource& report,
    const std::vector<ReportDay>& season, const ResultIndex* index,
    const BuyingRule& buy, const SettleOptions& settling,
    const PageResults& results, const TypeFigures& totals,
    const SeasonTables& tables, const ScreeningLines& lines) {
  std::vector<DayLink> links;
  links.reserve(season.size());
  for (const ReportDay& day : season) links.push_back(day.link);
  std::vector<PageRace> races;
  for (std::size_t day = 0; day < links.size(); ++day) {
    Status written =
        read_day_again(report, season[day], lines, index, buy, settling, races);
    if (!written.is_ok()) return written;
    ByteSink* sink = nullptr;
    std::string name;
    written = days.open(links[day].file, sink, name);
    if (!written.is_ok()) return written;
    TextWriter out(*sink);
    written =
        write_day_page(out, days.index_name(), links, day, races, results);
    out.close();
    if (written.is_ok()) written = output_write_status(out).about(name);
    if (!written.is_ok()) return written;
  }
  write_index_page(page, days.folder_name(), links, results, totals, tables,
                   lines);
  return Status::ok();
}

// The run once every file is open. The report is read whole, its races
// settled; a report of one race day is then one page, a longer one a page
// a day, in date order, and the index at the page's path last. A report in
// a regular file (`report_file`, the file of `report_source`) is not held:
// its days' figures are, and where their races stand, and each day's races
// are read again for its page, so that the view needs no more memory for a
// long season than for a short one. The page is closed before the summary,
// so that a failed close is reported in its place. With no HR files
// (`hr_count` 0), the page shows no results; with no `days`, every race
// goes on the one page.
Status view(ByteSource& report_source, std::size_t hr_count,
            const InputOpener& open_hr, const SettleOptions& settling,
            ByteSink& page_sink, TextWriter& errors, ProgressLine& progress,
            const FileNames& names = {}, DayPages* days = nullptr,
            ByteSource* versus_source = nullptr,
            FileSource* report_file = nullptr) {
  TextWriter page(page_sink);
  const bool read_again = report_file != nullptr && report_file->size() >= 0;
  const BuyingRule buy = picks_rule(settling.buying);
  SeasonStudy study;
  std::vector<PageRace> races;
  ReportDays report_days;
  Status status = study_season(
      {report_source, report_file, names.report, hr_count, open_hr,
       versus_source, names.versus},
      buy, settling,
      [&](const SettledRace& settled, const ByteRun& section) {
        if (read_again) {
          report_days.add_race(settled, section);
        } else {
          races.push_back(page_race_of(settled));
        }
        progress.tick(study.counts.races);
        return Status::ok();
      },
      study);
  PageVersus compared;
  if (status.is_ok()) {
    const bool with_results = study.with_results;
    PageResults results = with_results
                              ? page_results(settling.buying, study.totals)
                              : PageResults{};
    if (with_results) {
      results.tables = &study.tables;
      results.intervals = settling.resamples > 0;
      results.resamples = settling.resamples;
      results.seed = settling.seed;
      results.calibration = &study.calibration;
      results.races = study.counts.races;
      results.no_payouts = study.counts.no_result;
      if (study.compared) {
        compared = {utf8_from_shift_jis(names.versus), study.versus_counts,
                    study.versus_rows, study.versus_day_rows};
        results.versus = &compared;
      }
    }
    const ResultIndex* settling_index = with_results ? &study.results : nullptr;
    const std::vector<ReportDay> season =
        read_again ? report_days.take_in_order() : std::vector<ReportDay>{};
    const std::vector<std::size_t> starts = days != nullptr && !read_again
                                                ? put_in_days(races)
                                                : std::vector<std::size_t>{};
    if (read_again && season.size() > 1) {
      status = write_season_pages_again(
          page, *days, *report_file, season, settling_index, buy, settling,
          results, study.totals, study.tables, study.lines);
    } else if (read_again) {
      if (!season.empty()) {
        status = read_day_again(*report_file, season.front(), study.lines,
                                settling_index, buy, settling, races);
      }
      if (status.is_ok())
        status = write_page(page, races, results, study.totals);
    } else if (starts.size() <= 2) {
      status = write_page(page, races, results, study.totals);
    } else {
      status = write_season_pages(page, *days, races, starts, results,
                                  study.totals, study.tables, study.lines);
    }
  }
  page.close();
  if (!status.is_ok()) return status;
  status = output_write_status(page).about(names.page);
  if (!status.is_ok()) return status;
  // A run with results is a study, and says what the study settled; one
  // without says what went on the page.
  if (!study.with_results) {
    write_summary_line(errors, study.counts.races, VIEWED_TAIL);
    return Status::ok();
  }
  for (const SummaryCount& line : study_summary(study.counts))
    write_summary_line(errors, line.races, line.tail);
  return Status::ok();
}

// --sweep: the CSV read whole, then the page written.
Status sweep_page_files(Run& run) {
  const std::vector<const char*>& paths = run.line.paths();
  bool settling = !run.line.values("--results").empty();
  for (const char* option :
       {"--small-field-pairs", "--refunds", "--pairs-as", "--buy", "--marks",
        "--resamples", "--seed", "--versus"})
    settling = settling || run.line.has(option);
  if (paths.size() != 1 || settling) {
    return Status::failure(WRONG_ARGUMENTS_MESSAGE);
  }
  const char* csv_path = run.line.value("--sweep");
  RunFiles& files = run.files;
  ByteSource* csv = nullptr;
  Status status = files.open_input(csv_path, CSV_MISSING_MESSAGE, csv);
  if (!status.is_ok()) return status;
  ByteSink* page_sink = nullptr;
  status = files.create_output(paths[0], FileKind::page, OnFailure::remove,
                               page_sink);
  if (!status.is_ok()) return status;
  SweepCsv table;
  status = read_sweep_csv(*csv, table).about(files.name_of(csv_path));
  csv->close();
  if (!status.is_ok()) return status;
  TextWriter page(*page_sink);
  status = write_sweep_page(page, table);
  page.close();
  if (!status.is_ok()) return status;
  status = output_write_status(page).about(files.name_of(paths[0]));
  if (!status.is_ok()) return status;
  write_summary_line(run.errors, static_cast<long long>(table.settings.size()),
                     shift_jis_from_utf8("通りの基準をﾍﾟｰｼﾞにしました。\n"));
  return Status::ok();
}

Status view_files(Run& run) {
  if (run.line.has("--sweep")) return sweep_page_files(run);
  SettleOptions settling;
  std::string_view wrong;
  std::string allowed;
  if (!read_settle_options(
          [&](std::string_view option) { return run.line.value(option); }, true,
          settling, wrong, allowed)) {
    return wrong_option_value(wrong, run.line.value(wrong), allowed);
  }
  const std::vector<const char*>& paths = run.line.paths();
  RunFiles& files = run.files;
  FileSource* report = nullptr;
  Status status = files.open_input(paths[0], REPORT_MISSING_MESSAGE, report);
  std::vector<std::string> hr_paths;
  if (status.is_ok()) {
    status = files.inputs_of_kind(run.line.values("--results"),
                                  FileKind::hr_records, hr_paths);
  }
  InputSequence results(files, std::move(hr_paths), HR_MISSING_MESSAGE);
  if (status.is_ok() && results.count() > 0) status = results.open_first();
  if (!status.is_ok()) return status;
  ByteSource* versus = nullptr;
  const char* versus_path = run.line.value("--versus");
  if (versus_path != nullptr && results.count() == 0)
    return Status::failure(WRONG_ARGUMENTS_MESSAGE);
  if (versus_path != nullptr)
    status = files.open_input(versus_path, REPORT_MISSING_MESSAGE, versus);
  if (!status.is_ok()) return status;
  ByteSink* page = nullptr;
  status =
      files.create_output(paths[1], FileKind::page, OnFailure::remove, page);
  if (!status.is_ok()) return status;
  const FileNames names = {
      files.name_of(paths[0]), files.name_of(paths[1]),
      versus_path != nullptr ? files.name_of(versus_path) : std::string()};
  DayPages days(files, paths[1]);
  const bool page_file = !is_standard_stream(paths[1]);
  // A report that cannot be read again where it stands (standard input, a
  // pipe) is copied beside the page first, unless standard input is an HR
  // file's too; the copy goes when the run ends.
  bool hr_from_standard_input = false;
  for (std::size_t at = 0; at < results.count(); ++at)
    hr_from_standard_input |= results.is_standard_input(at);
  const bool copied = page_file && !hr_from_standard_input &&
                      (is_standard_stream(paths[0]) || report->size() < 0);
  std::optional<FileSource> copy;
  ByteSink* copy_sink = nullptr;
  if (copied) {
    const std::string copy_path = std::string(paths[1]).append(REPORT_COPY_END);
    status =
        files.copy_to_scratch(*report, REPORT_READ_FAILED_MESSAGE, names.report,
                              copy_path.c_str(), copy_sink, copy);
    if (!status.is_ok()) return status;
  }
  FileSource* report_file =
      copied ? &*copy
             : (is_standard_stream(paths[0]) || !page_file ? nullptr : report);
  status =
      view(copied ? static_cast<ByteSource&>(*copy) : *report, results.count(),
           results.opener(), settling, *page, run.errors, run.progress, names,
           page_file ? &days : nullptr, versus, report_file);
  if (copied) {
    copy->close();
    if (status.is_ok()) files.remove_scratch(copy_sink);
  }
  return status;
}

}  // namespace

int view_on_streams(ByteSource& report_source, ByteSource* hr_source,
                    ByteSink& page_sink, ByteSink& error_sink) {
  ProgressLine hidden(error_sink, false, nullptr);
  const auto only = [&](std::size_t, OpenedInput& file) {
    file.source = hr_source;
    return Status::ok();
  };
  return run_program(error_sink, [&](TextWriter& errors) {
    return view(report_source, hr_source != nullptr ? 1 : 0, only, {},
                page_sink, errors, hidden);
  });
}

// The command line is handled against VIEW_PROGRAM, and view_files then does the work on the
// resulting Run.
int run_view(int argument_count, const char* const* arguments,
             ByteSink& output_sink, ByteSink& error_sink) {
  return run_command_line(argument_count, arguments, VIEW_PROGRAM, output_sink,
                          error_sink, view_files);
}

const ProgramInfo& view_program() { return VIEW_PROGRAM; }

}  // namespace zoltea
