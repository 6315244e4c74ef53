#include "sweep/sweep_run.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/shift_jis.h"
#include "platform/text_writer.h"
#include "race/odds_file_texts.h"
#include "report/screening_line.h"
#include "settlement/result_files.h"
#include "settlement/settle_texts.h"
#include "settlement/totals.h"
#include "shell/program_shell.h"
#include "sweep/sweep_figures.h"
#include "sweep/sweep_grid.h"
#include "sweep/sweep_races.h"
#include "text/banner.h"
#include "text/columns.h"
#include "text/family_texts.h"
#include "text/number_format.h"

namespace zoltea {

namespace {

constexpr OptionSpec SWEEP_OPTIONS[] = {
    {"--index-line", true},  {"--pair-low", true},    {"--pair-high", true},
    {"--third-above", true}, {"--train-until", true}, {"--walk-forward", true},
    {"--bet-types", true},   {"--min-bets", true},    output_option("--csv"),
    {REPLACE_OPTION}};

constexpr ProgramInfo SWEEP_PROGRAM = {
    "kestramo-sweep",
    "kestramo-sweep [--index-line FROM:TO:STEP] [--pair-low FROM:TO:STEP] "
    "[--pair-high FROM:TO:STEP] [--third-above FROM:TO:STEP] "
    "[--train-until DATE | --walk-forward year|month] [--bet-types TYPES] "
    "[--min-bets N] [--csv CSV-FILE] [--replace] ODDS-FILE HR-FILE... "
    "OUTPUT-FILE\n"
    "Tries every setting of a grid of kestramo's screening lines on the odds\n"
    "file and its HR files: the figures that kestramo with those lines and\n"
    "kestramo-backtest would give, the best settings by return rate of the\n"
    "bet types chosen (win,place,quinella,bracket_quinella; all by default)\n"
    "among those with at least N bets (100), and, with --train-until or\n"
    "--walk-forward, the best chosen on earlier races tried on later ones.\n"
    "A line not given holds the method's own value. The outputs must not\n"
    "exist; they are created new. With --replace, each takes the place of\n"
    "the file at its path once the run has succeeded.\n",
    {SWEEP_OPTIONS, 3, ANY_NUMBER}};

// The best settings the output lists.
constexpr std::size_t BEST_LISTED = 10;
// Settings handed to the threads at a time, their rows then written in
// order: memory stays the same whatever the grid.
constexpr std::uint64_t SETTINGS_A_BATCH = 512;

// The output's texts, in UTF-8 here and written in Shift_JIS.
std::string sjis(std::string_view utf8) { return shift_jis_from_utf8(utf8); }

enum class Split { none, train_until, by_year, by_month };

struct SweepOptions {
  SweepGrid grid;
  Split split = Split::none;
  int train_until = 0;  // yyyymmdd
  BetTypeMask chosen = ALL_BET_TYPES;
  long long min_bets = 100;
};

// yyyymmdd or yyyy-mm-dd.
bool read_date(std::string_view text, int& date) {
  std::string digits;
  for (char byte : text) {
    if (byte != '-') digits += byte;
  }
  if (digits.size() != 8 || (text.size() != 8 && text.size() != 10) ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  date = std::stoi(digits);
  const int month = date / 100 % 100, day = date % 100;
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool read_bet_types(std::string_view text, BetTypeMask& chosen) {
  chosen = 0;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view word = text.substr(0, comma);
    bool known = false;
    for (BetType type : BET_TYPES_IN_ORDER) {
      if (word == words_of(type).csv) {
        chosen |= 1u << type;
        known = true;
      }
    }
    if (!known) return false;
    text = comma == std::string_view::npos ? std::string_view{}
                                           : text.substr(comma + 1);
  }
  return chosen != 0;
}

Status read_options(const CommandLine& line, SweepOptions& options) {
  const double defaults[GRID_LINES] = {DEFAULT_INDEX_LINE, DEFAULT_PAIR_LOW,
                                       DEFAULT_PAIR_HIGH, DEFAULT_THIRD_ABOVE};
  for (int at = 0; at < GRID_LINES; ++at) {
    GridAxis& axis = options.grid.axes[at];
    const char* given = line.value(GRID_OPTIONS[at]);
    if (given == nullptr) {
      axis.values = {defaults[at]};
    } else if (!read_grid_axis(given, axis)) {
      return wrong_option_value(GRID_OPTIONS[at], given);
    }
  }
  if (!count_settings(options.grid))
    return Status::failure(sjis("基準の組み合わせが1,000,000通りを超えます。"));
  if (options.grid.settings == 0)
    return Status::failure(
        sjis("◎○相手の下限が上限より小さい組み合わせがありません。"));
  const char* until = line.value("--train-until");
  const char* walk = line.value("--walk-forward");
  if (until != nullptr && walk != nullptr)
    return Status::failure(WRONG_ARGUMENTS_MESSAGE);
  if (until != nullptr) {
    if (!read_date(until, options.train_until))
      return wrong_option_value("--train-until", until);
    options.split = Split::train_until;
  }
  if (walk != nullptr) {
    const std::string_view period = walk;
    if (period != "year" && period != "month")
      return wrong_option_value("--walk-forward", walk);
    options.split = period == "year" ? Split::by_year : Split::by_month;
  }
  if (const char* types = line.value("--bet-types");
      types != nullptr && !read_bet_types(types, options.chosen)) {
    return wrong_option_value("--bet-types", types);
  }
  if (const char* bets = line.value("--min-bets"); bets != nullptr) {
    const std::string_view text = bets;
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string_view::npos) {
      return wrong_option_value("--min-bets", bets);
    }
    options.min_bets = std::stoll(std::string(text));
  }
  return Status::ok();
}

// 回収率 of figures, for choosing; none below the fewest bets.
std::optional<double> choice_rate(const GroupFigures& figures,
                                  long long min_bets) {
  if (figures.bets < min_bets || figures.stake == 0) return std::nullopt;
  return percent(figures.paid, figures.stake);
}

// A setting with what it is chosen by.
struct Ranked {
  std::uint64_t number;
  ScreeningLines lines;
  SettingFigures figures;
  double rate;
};

// Keeps the `most` best by rate; of equal rates, the earlier setting.
void keep_best(std::vector<Ranked>& best, const Ranked& candidate,
               std::size_t most) {
  const auto place = std::find_if(
      best.begin(), best.end(),
      [&](const Ranked& kept) { return candidate.rate > kept.rate; });
  if (place == best.end() && best.size() >= most) return;
  best.insert(place, candidate);
  if (best.size() > most) best.pop_back();
}

// The periods of a walk-forward, in time order: years (yyyy) or months
// (yyyymm) of the dated races.
std::vector<int> periods_of(const SweepRaces& races, Split split) {
  std::vector<int> periods;
  for (const SweepRace& race : races.races) {
    if (race.date == 0) continue;
    periods.push_back(split == Split::by_year ? race.date / 10000
                                              : race.date / 100);
  }
  std::sort(periods.begin(), periods.end());
  periods.erase(std::unique(periods.begin(), periods.end()), periods.end());
  return periods;
}

int period_of(const SweepRace& race, Split split) {
  if (race.date == 0) return 0;
  return split == Split::by_year ? race.date / 10000 : race.date / 100;
}

// What one setting brings to the choices of a walk-forward: per period, the
// chosen bet types' bets, stake and return.
struct PeriodSums {
  long long bets = 0, stake = 0, paid = 0;
};

// The whole grid's pass: every setting's figures, each setting on one
// thread, batch after batch so that rows are written in order.
class GridPass {
 public:
  GridPass(const SweepRaces& races, const SweepOptions& options,
           const std::vector<int>& periods)
      : races_(races), options_(options), periods_(periods) {
    for (const SweepRace& race : races.races) {
      period_at_.push_back(
          static_cast<int>(std::lower_bound(periods.begin(), periods.end(),
                                            period_of(race, options.split)) -
                           periods.begin()));
    }
  }

  struct Result {
    bool valid = false;  // an empty band is no setting
    ScreeningLines lines;
    SettingFigures figures;
    GroupFigures train;              // races up to --train-until
    std::vector<PeriodSums> period;  // walk-forward
  };

  // Settings [first, first + results.size()).
  void run(std::uint64_t first, std::vector<Result>& results) const {
    std::atomic<std::size_t> next = 0;
    const auto work = [&]() {
      for (std::size_t at; (at = next.fetch_add(1)) < results.size();)
        evaluate(first + at, results[at]);
    };
    const unsigned threads =
        std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(),
                                        static_cast<unsigned>(results.size())));
    std::vector<std::jthread> others;
    for (unsigned started = 1; started < threads; ++started)
      others.emplace_back(work);
    work();
  }

 private:
  void evaluate(std::uint64_t number, Result& result) const {
    result.valid = setting_lines(options_.grid, number, result.lines);
    if (!result.valid) return;
    result.figures = {};
    result.train = {};
    result.period.assign(
        options_.split == Split::by_year || options_.split == Split::by_month
            ? periods_.size()
            : 0,
        {});
    for (std::size_t at = 0; at < races_.races.size(); ++at) {
      const SweepRace& race = races_.races[at];
      const GroupFigures before = result.figures.chosen;
      add_race(races_, race, result.lines, options_.chosen, result.figures);
      const GroupFigures& after = result.figures.chosen;
      if (after.races == before.races) continue;
      const PeriodSums added = {after.bets - before.bets,
                                after.stake - before.stake,
                                after.paid - before.paid};
      if (options_.split == Split::train_until && race.date != 0 &&
          race.date <= options_.train_until) {
        result.train.bets += added.bets;
        result.train.stake += added.stake;
        result.train.paid += added.paid;
      }
      if (!result.period.empty() && race.date != 0) {
        PeriodSums& sums = result.period[period_at_[at]];
        sums.bets += added.bets;
        sums.stake += added.stake;
        sums.paid += added.paid;
      }
    }
  }

  const SweepRaces& races_;
  const SweepOptions& options_;
  const std::vector<int>& periods_;
  std::vector<int> period_at_;  // by race
};

// --- The outputs -----------------------------------------------------------

void put_rate(TextWriter& out, long long part, long long whole, int width) {
  if (whole == 0) {
    put_right(out, "-", width);
    return;
  }
  out.put(format_one_decimal(percent(part, whole), width).view());
}

// The column headings of a row of figures, after a label of `label_width`.
void put_figure_headings(TextWriter& out, std::string_view label,
                         int label_width) {
  put_left(out, label, label_width);
  out.put(
      sjis("  ﾚｰｽ数    点数  的中      購入額      払戻額  回収率  的中率  "
           "最大ﾄﾞﾛｰﾀﾞｳﾝ\n"));
}

void put_figures(TextWriter& out, const GroupFigures& figures) {
  put_right(out, integer_text(figures.races), 8);
  put_right(out, integer_text(figures.bets), 8);
  put_right(out, integer_text(figures.hits), 6);
  put_right(out, integer_text(figures.stake), 12);
  put_right(out, integer_text(figures.paid), 12);
  put_rate(out, figures.paid, figures.stake, 8);
  put_rate(out, figures.hits, figures.bets, 8);
  put_right(out, integer_text(figures.max_drawdown), 14);
  out.put('\n');
}

// Per bet type, then the chosen types together.
void write_setting_figures(TextWriter& out, const SettingFigures& figures,
                           BetTypeMask chosen) {
  put_figure_headings(out, sjis("券種"), 12);
  for (BetType type : BET_TYPES_IN_ORDER) {
    put_left(out, words_of(type).name.shift_jis, 12);
    put_figures(out, figures.by_type[type]);
  }
  put_left(out, sjis(chosen == ALL_BET_TYPES ? "合計" : "選んだ券種"), 12);
  put_figures(out, figures.chosen);
}

void write_section_head(TextWriter& out, std::string_view utf8_title) {
  out.put('\n');
  write_rule_line(out);
  out.put(sjis(utf8_title));
  out.put('\n');
  write_rule_line(out);
}

std::string types_text(BetTypeMask chosen) {
  std::string text;
  for (BetType type : BET_TYPES_IN_ORDER) {
    if ((chosen & (1u << type)) == 0) continue;
    if (!text.empty()) text += sjis("・");
    text += words_of(type).name.shift_jis;
  }
  return text;
}

void write_grid(TextWriter& out, const SweepOptions& options) {
  write_section_head(out, "【基準の格子】");
  const char* names[GRID_LINES] = {"指数", "◎○相手の下限", "◎○相手の上限",
                                   "▲相手の下限"};
  for (int at = 0; at < GRID_LINES; ++at) {
    const GridAxis& axis = options.grid.axes[at];
    put_left(out, sjis(names[at]), 16);
    put_left(out,
             axis.given.empty()
                 ? sjis("既定 ") + screening_value_text(axis.values[0])
                 : axis.given,
             24);
    put_right(out, integer_text(static_cast<long long>(axis.values.size())), 8);
    out.put(sjis("通り\n"));
  }
  out.put(sjis("組み合わせ ") +
          integer_text(static_cast<long long>(options.grid.settings)) +
          sjis("通り  券種 ") + types_text(options.chosen) +
          sjis("  最少点数 ") + integer_text(options.min_bets) + "\n");
}

void write_ranked(TextWriter& out, const std::vector<Ranked>& best,
                  BetTypeMask chosen) {
  if (best.empty()) {
    out.put(sjis("最少点数に届く基準がありません。\n"));
    return;
  }
  int rank = 0;
  for (const Ranked& ranked : best) {
    out.put(integer_text(++rank, 3) + "  " +
            screening_values_text(ranked.lines) + "\n");
    write_setting_figures(out, ranked.figures, chosen);
  }
}

// The CSV's rows of one setting: each bet type, then "chosen".
void write_csv_rows(TextWriter& csv, const ScreeningLines& lines,
                    const SettingFigures& figures) {
  std::string head;
  for (double value :
       {lines.index_line, lines.pair_low, lines.pair_high, lines.third_above}) {
    head += screening_value_text(value);
    head += ',';
  }
  const auto row = [&](std::string_view type, const GroupFigures& f) {
    csv.put(head);
    csv.put(type);
    for (long long value : {f.races, f.bets, f.hits, f.stake, f.paid}) {
      csv.put(",");
      csv.put(integer_text(value));
    }
    csv.put(",");
    if (f.stake != 0)
      csv.put(format_one_decimal(percent(f.paid, f.stake), 1).view());
    csv.put(",");
    if (f.bets != 0)
      csv.put(format_one_decimal(percent(f.hits, f.bets), 1).view());
    csv.put(",");
    csv.put(integer_text(f.max_drawdown));
    csv.put("\n");
  };
  for (BetType type : BET_TYPES_IN_ORDER)
    row(words_of(type).csv, figures.by_type[type]);
  row("chosen", figures.chosen);
}

Status csv_write_status(const TextWriter& csv) {
  if (csv.error() == 0) return Status::ok();
  return Status::failure_with_errno(CSV_WRITE_FAILED_MESSAGE, csv.error());
}

// The run once every file is open.
Status sweep(ByteSource& odds_source, InputSequence& results,
             const SweepOptions& options, ByteSink& output_sink,
             ByteSink* csv_sink, TextWriter& errors, ProgressLine& progress,
             const std::string& odds_name, const std::string& output_name,
             const std::string& csv_name) {
  SweepRaces races;
  {
    ResultIndex index;
    Status status = read_result_files(
        results.count(),
        [&](std::size_t at, OpenedResultFile& file) {
          file.shared = results.is_standard_input(at);
          return results.open(at, file.source, file.name);
        },
        index);
    if (!status.is_ok()) return status;
    status = read_sweep_races(odds_source, index, races).about(odds_name);
    odds_source.close();
    if (!status.is_ok()) return status;
  }
  std::vector<int> periods;
  if (options.split == Split::by_year || options.split == Split::by_month)
    periods = periods_of(races, options.split);

  TextWriter out(output_sink);
  std::optional<TextWriter> csv;
  if (csv_sink != nullptr) csv.emplace(*csv_sink);
  if (csv) {
    csv->put(
        "index_line,pair_low,pair_high,third_above,bet_type,races,bets,hits,"
        "stake,return,return_rate,hit_rate,max_drawdown\n");
  }

  GridPass pass(races, options, periods);
  std::vector<Ranked> best, best_trained;
  // Walk-forward: per period, the best setting on all periods before it.
  std::vector<std::optional<Ranked>> chosen_for(periods.size());
  std::vector<GridPass::Result> batch;
  const std::uint64_t all = combinations(options.grid);
  for (std::uint64_t first = 0; first < all; first += SETTINGS_A_BATCH) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    batch.resize(std::min(SETTINGS_A_BATCH, all - first));
    pass.run(first, batch);
    for (std::size_t at = 0; at < batch.size(); ++at) {
      const GridPass::Result& result = batch[at];
      if (!result.valid) continue;
      if (csv) write_csv_rows(*csv, result.lines, result.figures);
      const std::uint64_t number = first + at;
      if (const auto rate =
              choice_rate(result.figures.chosen, options.min_bets)) {
        keep_best(best, {number, result.lines, result.figures, *rate},
                  BEST_LISTED);
      }
      if (const auto rate = choice_rate(result.train, options.min_bets)) {
        keep_best(best_trained, {number, result.lines, {}, *rate}, 1);
      }
      GroupFigures earlier;
      for (std::size_t period = 0; period < result.period.size(); ++period) {
        if (period > 0) {
          if (const auto rate = choice_rate(earlier, options.min_bets);
              rate &&
              (!chosen_for[period] || *rate > chosen_for[period]->rate)) {
            chosen_for[period] = Ranked{number, result.lines, {}, *rate};
          }
        }
        earlier.bets += result.period[period].bets;
        earlier.stake += result.period[period].stake;
        earlier.paid += result.period[period].paid;
      }
    }
    progress.tick(static_cast<long long>(first + batch.size()));
  }

  write_report_banner(out);
  write_grid(out, options);
  const ScreeningLines seed;
  const auto every = [](const SweepRace&) { return true; };
  write_section_head(out, "【既定の基準】 " +
                              utf8_from_shift_jis(screening_values_text(seed)));
  write_setting_figures(out, figures_of(races, seed, options.chosen, every),
                        options.chosen);
  write_section_head(
      out, "【回収率上位】 標本内: 選んだのと同じレースで測った値です");
  write_ranked(out, best, options.chosen);

  if (options.split == Split::train_until) {
    const int until = options.train_until;
    const auto after = [until](const SweepRace& race) {
      return race.date > until;
    };
    const std::string date =
        integer_text(until / 10000) + "/" +
        integer_text(until / 100 % 100, 2, Padding::zeros) + "/" +
        integer_text(until % 100, 2, Padding::zeros);
    write_section_head(out,
                       "【標本外】 " + date +
                           "までのレースで選び、その後のレースで試した値です");
    if (best_trained.empty()) {
      out.put(sjis("最少点数に届く基準がありません。\n"));
    } else {
      const ScreeningLines& chosen = best_trained.front().lines;
      out.put(sjis("選んだ基準  ") + screening_values_text(chosen) + "\n");
      write_setting_figures(out,
                            figures_of(races, chosen, options.chosen, after),
                            options.chosen);
    }
    out.put(sjis("既定の基準  ") + screening_values_text(seed) + "\n");
    write_setting_figures(out, figures_of(races, seed, options.chosen, after),
                          options.chosen);
  }

  if (!periods.empty()) {
    write_section_head(
        out, options.split == Split::by_year
                 ? "【ウォークフォワード】 "
                   "年ごとに、それまでの年で選んだ基準で試した値です"
                 : "【ウォークフォワード】 "
                   "月ごとに、それまでの月で選んだ基準で試した値です");
    SettingFigures path, seed_path;
    for (std::size_t period = 1; period < periods.size(); ++period) {
      const int label = periods[period];
      const std::string name =
          options.split == Split::by_year
              ? integer_text(label)
              : integer_text(label / 100) + "-" +
                    integer_text(label % 100, 2, Padding::zeros);
      const auto in_period = [&](const SweepRace& race) {
        return race.date != 0 && period_of(race, options.split) == label;
      };
      out.put(name + "\n");
      if (chosen_for[period]) {
        const ScreeningLines& chosen = chosen_for[period]->lines;
        out.put(sjis("選んだ基準  ") + screening_values_text(chosen) + "\n");
        write_setting_figures(
            out, figures_of(races, chosen, options.chosen, in_period),
            options.chosen);
      } else {
        out.put(sjis("最少点数に届く基準がありません。\n"));
      }
      out.put(sjis("既定の基準  ") + screening_values_text(seed) + "\n");
      write_setting_figures(out,
                            figures_of(races, seed, options.chosen, in_period),
                            options.chosen);
    }
    // The two runs over every tried period, in race order: the chosen
    // setting of each race's period, and the method's own.
    for (const SweepRace& race : races.races) {
      if (race.date == 0) continue;
      const std::size_t period = static_cast<std::size_t>(
          std::lower_bound(periods.begin(), periods.end(),
                           period_of(race, options.split)) -
          periods.begin());
      if (period == 0) continue;
      if (chosen_for[period])
        add_race(races, race, chosen_for[period]->lines, options.chosen, path);
      add_race(races, race, seed, options.chosen, seed_path);
    }
    out.put(sjis("計 選んだ基準\n"));
    write_setting_figures(out, path, options.chosen);
    out.put(sjis("計 既定の基準\n"));
    write_setting_figures(out, seed_path, options.chosen);
  }
  write_rule_line(out);

  out.close();
  if (csv) csv->close();
  Status status = output_write_status(out).about(output_name);
  if (status.is_ok() && csv) status = csv_write_status(*csv).about(csv_name);
  if (!status.is_ok()) return status;
  write_summary_line(errors, races.read, sjis("レースを読みました。\n"));
  write_summary_line(errors, static_cast<long long>(options.grid.settings),
                     sjis("通りの基準を試しました。\n"));
  return Status::ok();
}

Status sweep_files(Run& run) {
  SweepOptions options;
  Status status = read_options(run.line, options);
  if (!status.is_ok()) return status;
  write_summary_line(run.errors, static_cast<long long>(options.grid.settings),
                     sjis("通りの基準を試します。\n"));
  run.errors.flush();

  const std::vector<const char*>& paths = run.line.paths();
  RunFiles& files = run.files;
  ByteSource* odds = nullptr;
  status = files.open_input(paths[0], ODDS_FILE_MISSING_MESSAGE, odds);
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
  return sweep(*odds, results, options, *output, csv, run.errors, run.progress,
               files.name_of(paths[0]), files.name_of(paths.back()),
               csv_path != nullptr ? files.name_of(csv_path) : std::string());
}

}  // namespace

int run_sweep(int argument_count, const char* const* arguments,
              ByteSink& output_sink, ByteSink& error_sink) {
  return run_command_line(argument_count, arguments, SWEEP_PROGRAM, output_sink,
                          error_sink, sweep_files);
}

}  // namespace zoltea
