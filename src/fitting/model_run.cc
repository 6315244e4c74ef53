/*
 * Runs the kestramo-model command from its option table to its summary lines. The shell hands the
 * parsed command line to model_files, which settles options, inputs and outputs before it reads
 * anything at length. The HR results are indexed first, because both the payout check and the
 * season of races are built against that index. The season then goes through the study and the
 * value tables, and the writers get the finished figures. Each stage returns a Status, and the
 * first failure or interrupt ends the run.
 */
#include "fitting/model_run.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fitting/h1_records.h"
#include "fitting/model_output.h"
#include "fitting/model_season.h"
#include "fitting/model_values.h"
#include "fitting/payout_check.h"
#include "model/signal_study.h"
#include "platform/interrupt.h"
#include "platform/shift_jis.h"
#include "platform/text_writer.h"
#include "race/odds_file_texts.h"
#include "settlement/result_files.h"
#include "settlement/settle_step.h"
#include "settlement/settle_texts.h"
#include "shell/program_shell.h"

namespace zoltea {

namespace {

// The flag after a name says that the option takes a value; --all-horses has none and is only
// asked for with has(). --stakes may be given several times and is read with values().
constexpr OptionSpec MODEL_OPTIONS[] = {
    {"--market", true}, {"--walk-forward", true},      {"--resamples", true},
    {"--seed", true},   output_option("--fit-csv"),    {REPLACE_OPTION},
    {"--all-horses"},   input_option("--stakes", true)};

// The 3 is the fewest paths taken: the odds file, one HR file or folder, and the output.
// model_files relies on it when it takes paths[0], paths.back() and the size() - 2 paths between
// them.
constexpr ProgramInfo MODEL_PROGRAM = {
    "kestramo-model",
    "kestramo-model [--market multiplicative|power|shin] "
    "[--walk-forward year|month] [--fit-csv CSV-FILE] [--all-horses] "
    "[--stakes H1-FILE|FOLDER]... [--resamples N] [--seed S] [--replace] "
    "ODDS-FILE HR-FILE|FOLDER... OUTPUT-FILE\n"
    "Asks whether a horse's divergence, the log of its place share over its\n"
    "win share, knows more about the winner than the market's chance: a\n"
    "conditional logit of the winner on log(market chance) and the\n"
    "divergence, each year (or month) predicted by a fit on every race\n"
    "before it. The market's chance is the win share (multiplicative, the\n"
    "default), or the power method's or Shin's, their parameter fitted on\n"
    "earlier races. The text gives the coefficients with 95 % intervals, the\n"
    "log loss, Brier score and pseudo-R2 of market and model out of sample,\n"
    "the gain delta_r2 with an interval from N resamples of the race days\n"
    "(2000; 0 for none) drawn by seed S, the calibration split by whether\n"
    "the model rates a horse above the market, and the place log loss of\n"
    "Harville and discounted Harville. Each bet's expected value out of\n"
    "sample, the model's chance times the payout per 100 yen (a win bet's\n"
    "odds; for a place bet the low end of its odds, a lower bound), puts\n"
    "the picks' win and place bets of the races the method reports (every\n"
    "horse's with --all-horses) in bands, each with its realized return\n"
    "and interval; quinella and wide bets are left out and counted.\n"
    "--fit-csv writes every figure as CSV. --stakes reads JV-Data H1\n"
    "records (the pools' closing stakes) and checks the payout rule: the\n"
    "share of the 単勝 and 複勝 payouts it reproduces within 10 yen.\n"
    "The outputs must not exist; they are created new. With --replace, each\n"
    "takes the place of an output of its kind that kestramo-model wrote at\n"
    "its path once the run has succeeded.\n"
    "An HR-FILE may be a folder: its HR files, in the order of their names.\n"
    "Options may stand before, among and after the files; -- ends them.\n",
    {MODEL_OPTIONS, 3, ANY_NUMBER}};

// Messages are written as UTF-8 literals here and turned into Shift_JIS on their way out.
std::string sjis(std::string_view utf8) { return shift_jis_from_utf8(utf8); }

// Given to the study and the value tables as their stop callback, so that long work can be told to
// end.
bool stop_on_interrupt() { return interrupt_signal() != 0; }

// Looks the value up by its text and turns its place in `names` into the enum, so each name table
// must keep the order of its enum's values. For example, "shin" stands at 2 in MARKET_METHOD_NAMES
// and gives the MarketMethod whose value is 2.
template <typename Enum, std::size_t N>
bool named(const char* value, const std::string_view (&names)[N],
           Enum& into) {
  // Null means the option was not given: `into` keeps the default it came with.
  if (value == nullptr) return true;
  for (std::size_t at = 0; at < N; ++at) {
    if (names[at] == value) {
      into = static_cast<Enum>(at);
      return true;
    }
  }
  // An unknown name leaves `into` unchanged, and the caller reports the value.
  return false;
}

// Fills the options from the command line alone, so a wrong value ends the run before a file is
// opened.
Status read_model_options(const CommandLine& line, StudyOptions& options) {
  if (!named(line.value("--market"), MARKET_METHOD_NAMES, options.market)) {
    return wrong_option_value("--market", line.value("--market"),
                              sjis("multiplicative、power、shinのどれかです。"));
  }
  if (!named(line.value("--walk-forward"), STUDY_PERIOD_NAMES,
             options.period)) {
    return wrong_option_value("--walk-forward", line.value("--walk-forward"),
                              sjis("yearかmonthです。"));
  }
  // --resamples and --seed go through the reader of the settling options, which names the wrong
  // option and what it allows. Only these two values are carried over into the study's options.
  SettleOptions settling;
  std::string_view wrong;
  std::string allowed;
  if (!read_settle_options([&](std::string_view option) {
        return line.value(option);
      }, false, settling, wrong, allowed)) {
    return wrong_option_value(wrong, line.value(wrong), allowed);
  }
  options.resamples = settling.resamples;
  options.seed = settling.seed;
  options.stop = stop_on_interrupt;
  return Status::ok();
}

// Each race's H1 stakes, null where none; the last record of a race
// given counts, as the last HR record does.
std::vector<const H1Stakes*> stakes_of_races(
    const StudySeason& season, const std::vector<H1Stakes>& stakes) {
  // The map and the result hold pointers into `stakes`, so that vector must outlive them and must
  // not grow while they are in use.
  std::map<RaceIdentity, const H1Stakes*> by_race;
  for (const H1Stakes& race : stakes) by_race[identity_of(race.key)] = &race;
  // Entry i belongs to season.races[i], so this runs only once the races have their final order.
  std::vector<const H1Stakes*> of_races;
  of_races.reserve(season.races.size());
  for (const StudyRace& race : season.races) {
    const auto found = by_race.find(identity_of(race.key));
    of_races.push_back(found == by_race.end() ? nullptr : found->second);
  }
  return of_races;
}

// Every H1 record of the files and folders of --stakes, in their order.
Status read_stakes(RunFiles& files, const std::vector<const char*>& given,
                   std::vector<H1Stakes>& stakes) {
  std::vector<std::string> paths;
  Status status = files.inputs_of_kind(given, FileKind::h1_records, paths);
  for (const std::string& path : paths) {
    // This also catches a failure of inputs_of_kind above; after the first failure no further file
    // is opened.
    if (!status.is_ok()) break;
    ByteSource* source = nullptr;
    status = files.open_input(path.c_str(), sjis("H1ﾌｧｲﾙが見つかりません。"),
                              source);
    if (!status.is_ok()) break;
    status = read_h1_file(*source, stakes).about(files.name_of(path.c_str()));
    // Closed before the status is looked at, so a file that failed to read is closed too.
    source->close();
  }
  return status;
}

// The work of one run, called by run_command_line; the Status it returns is the run's outcome.
Status model_files(Run& run) {
  StudyOptions options;
  Status status = read_model_options(run.line, options);
  if (!status.is_ok()) return status;

  const std::vector<const char*>& paths = run.line.paths();
  RunFiles& files = run.files;
  ByteSource* odds = nullptr;
  status = files.open_input(paths[0], ODDS_FILE_MISSING_MESSAGE, odds);
  std::vector<std::string> hr_paths;
  if (status.is_ok()) {
    // Everything between the first and the last path is HR input: with five paths, subspan(1, 3)
    // gives the second to the fourth.
    status = files.inputs_of_kind(std::span(paths).subspan(1, paths.size() - 2),
                                  FileKind::hr_records, hr_paths);
  }
  // The first HR file is opened here, so that one that cannot be opened ends the run before an
  // output is created.
  InputSequence results(files, std::move(hr_paths), HR_MISSING_MESSAGE);
  if (status.is_ok()) status = results.open_first();
  if (!status.is_ok()) return status;
  ByteSink *output = nullptr, *csv_sink = nullptr;
  // Created before the long reading and fitting, so an output path that cannot be used shows at
  // once instead of after the study.
  status = files.create_output(paths.back(), FileKind::model_text,
                               OnFailure::remove, output);
  const char* csv_path = run.line.value("--fit-csv");
  // Without --fit-csv csv_sink stays null, which is what skips the CSV at the end.
  if (status.is_ok() && csv_path != nullptr) {
    status = files.create_output(csv_path, FileKind::model_csv,
                                 CSV_EXISTS_MESSAGE, CSV_CREATE_FAILED_MESSAGE,
                                 OnFailure::remove, csv_sink);
  }
  if (!status.is_ok()) return status;

  ResultIndex index;
  status = read_result_files(results.count(), results.opener(), index);
  if (!status.is_ok()) return status;
  // Set only when --stakes was given, even if its files held no record; the calls below use it as
  // the sign that stakes were asked for. `stakes` stays in this scope because the value tables are
  // given pointers into it.
  std::optional<PayoutCheck> payouts;
  std::vector<H1Stakes> stakes;
  if (const std::vector<const char*> given = run.line.values("--stakes");
      !given.empty()) {
    status = read_stakes(files, given, stakes);
    if (!status.is_ok()) return status;
    payouts = check_payouts(stakes, index);
  }
  const std::string odds_name = files.name_of(paths[0]);
  StudySeason season;
  ModelSeasonCounts counts;
  status = read_model_season(*odds, index, season, counts).about(odds_name);
  // Closed on success and on failure alike, as nothing reads the odds after this.
  odds->close();
  if (!status.is_ok()) return status;
  // Before the study, which may fail for want of the races these leave out.
  if (counts.no_result > 0) {
    write_summary_line(run.errors, counts.no_result,
                       words_of(Settled::no_result).summary_tail);
  }
  // With no race kept there is nothing to fit. counts.read tells a file without races from one
  // whose races were all turned away.
  if (season.races.empty()) {
    return Status::failure(
               sjis(counts.read > 0
                        ? "ｵｯｽﾞﾌｧｲﾙのどのﾚｰｽも払戻ﾃﾞｰﾀで勝ち馬が決まりません。"
                        : "ｵｯｽﾞﾌｧｲﾙにﾚｰｽがありません。"))
        .about(odds_name);
  }
  run.progress.count(0, 1, sjis("当てはめ"));
  SignalStudy study;
  status = study_signal(season, options, study);
  // Asked before the study's own status, so that a run cut short is reported as interrupted and
  // not as a failed study.
  if (interrupt_signal() != 0) return stopped_by_interrupt();
  if (!status.is_ok()) return status;

  // With --stakes the tables get one entry per race, null where a race has no record; without it
  // they get an empty vector.
  const ValueTables values = value_tables(
      season, study, run.line.has("--all-horses"),
      payouts ? stakes_of_races(season, stakes)
              : std::vector<const H1Stakes*>(),
      {options.resamples, options.seed, options.threads, options.stop});
  // value_tables returns no status, so the signal is asked here, before tables that may be cut
  // short are written.
  if (interrupt_signal() != 0) return stopped_by_interrupt();

  const ModelRunFacts facts = {options.market, options.period};
  TextWriter out(*output);
  write_model_text(out, facts, season, counts, study, values,
                   payouts ? &*payouts : nullptr);
  // The writer is closed before its status is asked, so that the status can take in the closing as
  // well.
  out.close();
  status = output_write_status(out).about(files.name_of(paths.back()));
  if (!status.is_ok()) return status;
  if (csv_sink != nullptr) {
    TextWriter csv(*csv_sink);
    write_model_csv(csv, facts, study, values, payouts ? &*payouts : nullptr);
    csv.close();
    status = csv_write_status(csv).about(files.name_of(csv_path));
    if (!status.is_ok()) return status;
  }
  // The summary goes to the error stream, and only after every output was written. The two counts
  // differ by the races turned away: 100 read with 3 lacking a result and 2 cancelled leave 95
  // fitted.
  write_summary_line(run.errors, counts.read, sjis("レースを読みました。\n"));
  write_summary_line(run.errors, static_cast<long long>(season.races.size()),
                     sjis("レースでモデルを当てはめました。\n"));
  return Status::ok();
}

}  // namespace

const ProgramInfo& model_program() { return MODEL_PROGRAM; }

int run_model(int argument_count, const char* const* arguments,
              ByteSink& output_sink, ByteSink& error_sink) {
  return run_command_line(argument_count, arguments, MODEL_PROGRAM, output_sink,
                          error_sink, model_files);
}

}  // namespace zoltea
