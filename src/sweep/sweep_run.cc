/*
 * Carries one sweep from the command line to closed outputs. The options are read first, then the
 * inputs are opened and the outputs created, and only then are the races read into one SweepRaces
 * that the later steps share by reference. The grid is passed over those races once, feeding the
 * choice of best settings and the rows kept for the test of luck, which the out-of-sample and luck
 * steps then draw on. The first failed Status, or an interrupt seen between steps, ends the run.
 */
#include "sweep/sweep_run.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shift_jis.h"
#include "platform/text_writer.h"
#include "race/odds_file_texts.h"
#include "race/race_key.h"
#include "settlement/bet_kinds.h"
#include "settlement/result_files.h"
#include "settlement/settle_texts.h"
#include "settlement/sweep_csv.h"
#include "shell/program_shell.h"
#include "sweep/grid_pass.h"
#include "sweep/luck.h"
#include "sweep/out_of_sample.h"
#include "sweep/sweep_choice.h"
#include "sweep/sweep_options.h"
#include "sweep/sweep_output.h"
#include "sweep/sweep_races.h"
#include "sweep/walk_forward.h"

namespace zoltea {

namespace {

// The entries marked true are followed by a value on the command line. SWEEP_USAGE spells the
// options out by hand, so a change here needs one there too.
constexpr OptionSpec SWEEP_OPTIONS[] = {
    {"--index-line", true},  {"--pair-low", true},
    {"--pair-high", true},   {"--third-above", true},
    {"--train-until", true}, {"--walk-forward", true},
    {"--bet-types", true},   {"--min-bets", true},
    {"--stake", true},       {"--small-field-pairs", true},
    {"--refunds", true},     {"--pairs-as", true},
    {"--resamples", true},   {"--seed", true},
    output_option("--csv"),  {REPLACE_OPTION}};

// The bet types listed from their table.
const std::string SWEEP_USAGE =
    "kestramo-sweep [--index-line FROM:TO:STEP] [--pair-low FROM:TO:STEP] "
    "[--pair-high FROM:TO:STEP] [--third-above FROM:TO:STEP] "
    "[--train-until DATE | --walk-forward year|month] [--bet-types TYPES] "
    "[--min-bets N] [--stake YEN] [--small-field-pairs quinella|not-sold] "
    "[--refunds leave-out|count] [--pairs-as quinella|wide|both] "
    "[--resamples N] [--seed S] [--csv CSV-FILE] [--replace] ODDS-FILE "
    "HR-FILE|FOLDER... OUTPUT-FILE\n"
    "Tries every setting of a grid of kestramo's screening lines on the odds\n"
    "file and its HR files: the figures that kestramo with those lines and\n"
    "kestramo-backtest would give, the best settings by return rate of the\n"
    "bet types chosen (" +
    bet_type_words(",") +
    "; all by\n"
    "default)\n"
    "among those with at least N bets (100), and, with --train-until or\n"
    "--walk-forward, the best chosen on earlier races tried on later ones.\n"
    "A last section weighs the best setting's lead against luck: Hansen's\n"
    "SPA p-value for no setting beating the method's own, the probability\n"
    "of backtest overfitting, and the interval of the lead out of sample,\n"
    "from N resamples of the race days (2000; 0 for none) drawn by seed S.\n"
    "A line not given holds the method's own value. The outputs must not\n"
    "exist; they are created new. With --replace, each takes the place of\n"
    "an output of its kind that the sweep wrote at its path once the run\n"
    "has succeeded.\n"
    "An HR-FILE may be a folder: its HR files, in the order of their names.\n"
    "Options may stand before, among and after the files; -- ends them.\n";

// At least three paths: the odds file, one HR file or folder, and the output. sweep_files counts
// on this when it takes the first path, the last, and the size() - 2 between them. SWEEP_USAGE has
// to be defined above, as the objects of one file are initialised in order.
const ProgramInfo SWEEP_PROGRAM = {
    "kestramo-sweep", SWEEP_USAGE, {SWEEP_OPTIONS, 3, ANY_NUMBER}};

// Settings handed to the threads at a time, their rows then written in
// order: memory stays the same whatever the grid.
constexpr std::uint64_t SETTINGS_A_BATCH = 512;

// Messages stand in this source as UTF-8 and go out as Shift_JIS.
std::string sjis(std::string_view utf8) { return shift_jis_from_utf8(utf8); }

// What a sweep reads, opened: the odds file and its HR files.
struct SweepInputs {
  // References only: sweep_files holds the files, which must outlive this.
  ByteSource& odds;
  InputSequence& results;
  std::string odds_name;
};

// The races of the odds file, settled by the HR files.
Status read_inputs(SweepInputs& inputs, const SweepOptions& options,
                   SweepRaces& races) {
  // The index goes away on return, so races must not keep references into it; what a later step
  // needs of the payouts has to be settled into races here.
  ResultIndex index;
  Status status =
      read_result_files(inputs.results.count(), inputs.results.opener(), index);
  if (!status.is_ok()) return status;
  status = read_sweep_races(inputs.odds, index, options.settling, races)
               .about(inputs.odds_name);
  // Closed whether or not the reading succeeded, since no later step here reads the odds again.
  inputs.odds.close();
  return status;
}

// What the races read allow the run to ask: some race settled, and for a
// split, races on both sides of it.
Status check_races(const SweepRaces& races, const SweepOptions& options,
                   const WalkForward& walk, const std::string& odds_name) {
  if (races.races.empty() && races.unsettled > 0) {
    return Status::failure(sjis("ｵｯｽﾞﾌｧｲﾙのどのﾚｰｽにも払戻ﾃﾞｰﾀがありません。"))
        .about(odds_name);
  }
  if (options.split == SweepSplit::train_until) {
    bool before = false, after = false;
    for (const SweepRace& race : races.races) {
      // An undated race belongs to neither side; without this, its 0 would pass as a date before
      // the split.
      if (race.date == 0) continue;
      // The split day itself is on the choosing side.
      before = before || race.date <= options.train_until;
      after = after || race.date > options.train_until;
    }
    if (!before || !after) {
      // The message follows `before` alone: when both are false, as when no race is dated, it
      // names the missing earlier races.
      return Status::failure(
          sjis("--train-until ") + date_text(options.train_until, "-") +
          sjis(before ? ": その日より後のﾚｰｽがないため、試すﾚｰｽがありません。"
                      : ": その日までのﾚｰｽがないため、選ぶﾚｰｽがありません。"));
    }
  }
  // The first period is only chosen on, so it takes two to have one to try. The walk is empty
  // without a walk-forward, hence the test of the option first.
  if (walks_forward(options) && walk.periods.size() < 2) {
    return Status::failure(
        sjis(options.split == SweepSplit::walk_forward_year
                 ? "--walk-forward year: 日付のあるﾚｰｽが1年分しかないため、"
                   "前の年で選んで試すことができません。"
                 : "--walk-forward month: 日付のあるﾚｰｽが1か月分しかないため、"
                   "前の月で選んで試すことができません。"));
  }
  return Status::ok();
}

// Every setting of the grid through the pass, batch after batch, each
// offered to the choices and written to the CSV in the grid's order.
Status pass_the_grid(const SweepRaces& races, const SweepOptions& options,
                     const WalkForward& walk, SweepChoice& choice,
                     ConsideredRows& rows, TextWriter* csv,
                     ProgressLine& progress) {
  const GridPass pass(races, options, walk);
  std::vector<SettingResult> batch;
  const std::uint64_t all = combinations(options.grid);
  // With 1200 combinations the batches start at 0, 512 and 1024, and the last one shrinks to 1200
  // - 1024 = 176.
  for (std::uint64_t first = 0; first < all; first += SETTINGS_A_BATCH) {
    // Looked at between batches only, so a batch under way is finished before the run stops.
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    batch.resize(std::min(SETTINGS_A_BATCH, all - first));
    pass.run(first, batch, rows.keeping());
    for (std::size_t at = 0; at < batch.size(); ++at) {
      // A combination that is not valid is left out of the CSV and the choices, but still holds
      // its place in the numbering and the progress.
      if (!batch[at].valid) continue;
      if (csv) {
        write_setting_rows(*csv, batch[at].lines, batch[at].figures,
                           types_bought(options.settling.buying));
      }
      // first + at is the setting's place in the whole grid: entry 5 of the batch from 1024 is
      // 1029.
      choice.offer(first + at, batch[at]);
      rows.offer(batch[at], options.min_bets);
    }
    progress.count(static_cast<long long>(first + batch.size()),
                   static_cast<long long>(all), sjis("基準"));
  }
  return Status::ok();
}

// The run once every file is open.
Status sweep(SweepInputs& inputs, const SweepOptions& options,
             ByteSink& output_sink, ByteSink* csv_sink, TextWriter& errors,
             ProgressLine& progress, const std::string& output_name,
             const std::string& csv_name) {
  SweepRaces races;
  Status status = read_inputs(inputs, options, races);
  if (!status.is_ok()) return status;
  // Left empty without a walk-forward, which gives SweepChoice below a period count of 0.
  const WalkForward walk = walks_forward(options)
                               ? walk_forward_of(races, options.split)
                               : WalkForward{};
  status = check_races(races, options, walk, inputs.odds_name);
  if (!status.is_ok()) return status;

  // Made only after the inputs have been read and checked, so nothing is written to either output
  // for a run refused above.
  TextWriter out(output_sink);
  std::optional<TextWriter> csv;
  if (csv_sink != nullptr) {
    csv.emplace(*csv_sink);
    // The CSV's order is fixed by the calls: header, facts of the run, settings, then periods and
    // luck once these are known.
    write_sweep_csv_header(*csv);
    write_run_rows(*csv, run_facts_of(options));
  }
  SweepChoice choice(options, walk.periods.size());
  // With --resamples 0 the flag is false, as no test of luck is asked for.
  ConsideredRows rows(options.settling.resamples > 0, races.days);
  status = pass_the_grid(races, options, walk, choice, rows,
                         csv ? &*csv : nullptr, progress);
  if (!status.is_ok()) return status;
  // The grid's rows are all there before the test of luck, which may take
  // seconds: one who reads the CSV as it grows sees the pass is done.
  if (csv) csv->flush();
  // Both steps need the finished pass, since they work on what choice and rows gathered from its
  // batches.
  const OutOfSample tried = out_of_sample(races, options, choice, walk);
  const SweepLuckFacts luck = luck_of(races, options, rows, choice, walk);
  // An interrupt during the two steps above ends the run before anything goes to the main output.
  if (interrupt_signal() != 0) return stopped_by_interrupt();
  write_sweep_output(out, options, races, choice, tried, luck);
  if (csv) {
    write_period_csv_rows(*csv, tried, types_bought(options.settling.buying));
    write_luck_rows(*csv, luck);
  }

  // Closed before their status is asked, so that a failure in writing out the last bytes is still
  // found.
  out.close();
  if (csv) csv->close();
  status = output_write_status(out).about(output_name);
  // Asked only if the main output is good, so when both fail the main output is the one reported.
  if (status.is_ok() && csv) status = csv_write_status(*csv).about(csv_name);
  if (!status.is_ok()) return status;
  // The counts come last, so a run whose outputs failed does not give them.
  write_summary_line(errors, races.read, sjis("レースを読みました。\n"));
  if (races.unsettled > 0) {
    write_summary_line(errors, races.unsettled,
                       words_of(Settled::no_result).summary_tail);
  }
  write_summary_line(errors, static_cast<long long>(options.grid.settings),
                     sjis("通りの基準を試しました。\n"));
  return Status::ok();
}

// Inputs are opened before outputs are created, so a missing odds or HR file fails the run with no
// output yet made. The pointers set on the way are followed only once status has been tested.
Status sweep_files(Run& run) {
  SweepOptions options;
  Status status = read_sweep_options(run.line, options);
  if (!status.is_ok()) return status;
  write_summary_line(run.errors, static_cast<long long>(options.grid.settings),
                     sjis("通りの基準を試します。\n"));
  // Flushed now so that the size of the grid shows before a reading and a pass that may take long.
  run.errors.flush();

  const std::vector<const char*>& paths = run.line.paths();
  RunFiles& files = run.files;
  ByteSource* odds = nullptr;
  status = files.open_input(paths[0], ODDS_FILE_MISSING_MESSAGE, odds);
  std::vector<std::string> hr_paths;
  if (status.is_ok()) {
    // Everything between the first and the last path: of five, those at 1, 2 and 3.
    status = files.inputs_of_kind(std::span(paths).subspan(1, paths.size() - 2),
                                  FileKind::hr_records, hr_paths);
  }
  // Built whatever status says, but its first file is opened only when the steps before went well.
  InputSequence results(files, std::move(hr_paths), HR_MISSING_MESSAGE);
  if (status.is_ok()) status = results.open_first();
  if (!status.is_ok()) return status;
  ByteSink *output = nullptr, *csv = nullptr;
  status = files.create_output(paths.back(), FileKind::sweep_text,
                               OnFailure::remove, output);
  // Null when --csv is not given; csv then stays null too, by which sweep knows to write no CSV.
  const char* csv_path = run.line.value("--csv");
  if (status.is_ok() && csv_path != nullptr) {
    status =
        files.create_output(csv_path, FileKind::sweep_csv, CSV_EXISTS_MESSAGE,
                            CSV_CREATE_FAILED_MESSAGE, OnFailure::remove, csv);
  }
  if (!status.is_ok()) return status;
  SweepInputs inputs = {*odds, results, files.name_of(paths[0])};
  return sweep(inputs, options, *output, csv, run.errors, run.progress,
               files.name_of(paths.back()),
               csv_path != nullptr ? files.name_of(csv_path) : std::string());
}

}  // namespace

int run_sweep(int argument_count, const char* const* arguments,
              ByteSink& output_sink, ByteSink& error_sink) {
  return run_command_line(argument_count, arguments, SWEEP_PROGRAM, output_sink,
                          error_sink, sweep_files);
}

// The same object that run_sweep hands to run_command_line, so both go by one table.
const ProgramInfo& sweep_program() { return SWEEP_PROGRAM; }

}  // namespace zoltea
