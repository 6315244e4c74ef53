// The sweep's CSV: what the writer writes the reader reads back, the test
// of luck's facts and why it was not run included, a CSV of an older sweep
// without them still reads, the chosen setting is the sweep's by the run's
// fewest bets, and a row damaged anywhere is named by its line.
#include "settlement/sweep_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "support/memory_stream.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::sjis;

// The figures are filled by position, so their order here follows the member order of Figures. The
// 30 is the max_drawdown that is checked after reading back. Win is the only type with bets, so
// the row for all types together equals it.
TypeFigures figures_of(long long bets, long long stake, long long paid) {
  TypeFigures figures;
  figures.of(BetType::win) = {1, bets, 1, stake, paid, 0, 30};
  figures.together = figures.of(BetType::win);
  return figures;
}

SweepLuckFacts luck_facts() {
  SweepLuckFacts luck;
  luck.given = true;
  luck.resamples = 2000;
  luck.seed = 18446744073709551615u;
  luck.block_length = 2.5;
  luck.days = 96;
  luck.compared = 8;
  luck.statistic = 2.3456;
  luck.p_value = 0.03125;
  luck.considered = 9;
  luck.pbo_value = 0.25;
  luck.pbo_splits = 12870;
  luck.split = true;
  luck.difference_low = -3.25;
  luck.difference_high = 10.04;
  luck.adjusted = {{{30, 3, 14, 8}, 0.01234}, {{50, 3, 14, 8}, 1.0}};
  return luck;
}

// `luck` null: the CSV of a sweep from before the test of luck.
std::string written(const SweepLuckFacts* luck = nullptr) {
  // Builds the table in the order a sweep writes it: header, run facts, settings, periods and,
  // when given, the luck rows at the end. Tests that append a row or count lines rely on the text
  // ending in a line feed.
  std::string bytes;
  MemorySink sink(bytes);
  TextWriter csv(sink);
  write_sweep_csv_header(csv);
  SweepRunFacts run;
  run.min_bets = 10;
  run.chosen = {};
  run.chosen.add(BetType::win);
  run.settings = 3;
  run.grid = {"30:50:10", "3.0", "14.0", "8.0"};
  run.split = SweepSplit::train_until;
  run.train_until = 20201231;
  run.stake = 300;
  run.small_fields = SmallFieldPairs::not_sold;
  write_run_rows(csv, run);
  // The three settings are made for the choice of the best one. They return 5000 on 900, 1200 on
  // 1000 and 3000 on 4000, that is about 556 %, 120 % and 75 %, on 9, 10 and 40 bets against a
  // minimum of 10.
  write_setting_rows(csv, {30, 3, 14, 8}, figures_of(9, 900, 5000),
                     BetTypes::all());
  write_setting_rows(csv, {40, 3, 14, 8}, figures_of(10, 1000, 1200),
                     BetTypes::all());
  write_setting_rows(csv, {50, 3, 14, 8}, figures_of(40, 4000, 3000),
                     BetTypes::all());
  const ScreeningLines own;
  // This period is given its lines and the total a null pointer, so that both a period with lines
  // and one without are read back.
  write_period_rows(csv, "after 2020-12-31", PeriodSetting::chosen, &own,
                    figures_of(5, 500, 400), BetTypes::all());
  write_period_rows(csv, "total", PeriodSetting::chosen, nullptr,
                    figures_of(6, 600, 700), BetTypes::all());
  if (luck != nullptr) write_luck_rows(csv, *luck);
  csv.close();
  return bytes;
}

SweepCsv read_back(const std::string& bytes) {
  MemorySource source(bytes, 7);
  SweepCsv csv;
  EXPECT_TRUE(read_sweep_csv(source, csv).is_ok());
  return csv;
}

TEST(SweepCsv, TheTestOfLuckIsReadBackAsItIsShown) {
  const SweepLuckFacts luck = luck_facts();
  const std::string bytes = written(&luck);
  EXPECT_NE(bytes.find("run,,,,,,,,,,,,,,,,spa_p_value,0.0313,\r\n"),
            std::string::npos);
  const SweepLuckFacts read = read_back(bytes).luck;
  EXPECT_TRUE(read.given);
  EXPECT_EQ(read.resamples, 2000);
  EXPECT_EQ(read.seed, luck.seed);
  EXPECT_EQ(read.spa, LuckSkip::none);
  EXPECT_EQ(read.block_length, 2.5);
  EXPECT_EQ(read.days, 96);
  EXPECT_EQ(read.compared, 8);
  EXPECT_EQ(read.statistic, 2.346);  // to the decimals written
  EXPECT_EQ(read.p_value, 0.0313);
  EXPECT_EQ(read.pbo, LuckSkip::none);
  EXPECT_EQ(read.considered, 9);
  EXPECT_EQ(read.pbo_value, 0.25);
  EXPECT_EQ(read.pbo_splits, 12870);
  EXPECT_TRUE(read.split);
  EXPECT_EQ(read.difference, LuckSkip::none);
  EXPECT_EQ(read.difference_low, -3.3);
  EXPECT_EQ(read.difference_high, 10.0);
  // Each setting compared its step-down p, after the facts; the one not
  // compared none.
  EXPECT_NE(bytes.find("run,,,,,,,,,,,,,,,,out_of_sample_difference_high,10.0,"
                       "\r\nadjusted,,,30.0,3.0,14.0,8.0,,,,,,,,,,,,0.0123\r\n"
                       "adjusted,,,50.0,3.0,14.0,8.0,,,,,,,,,,,,1.0000\r\n"),
            std::string::npos)
      << bytes;
  const SweepCsv csv = read_back(bytes);
  ASSERT_EQ(csv.settings.size(), 3u);
  EXPECT_EQ(csv.settings[0].adjusted_p, 0.0123);
  EXPECT_EQ(csv.settings[1].adjusted_p, std::nullopt);
  EXPECT_EQ(csv.settings[2].adjusted_p, 1.0);
}

TEST(SweepCsv, WhyTheTestWasNotRunIsReadBack) {
  struct Row {
    LuckSkip spa, pbo, difference;
  };
  // Each statistic has its own reason, so the rows mix them, and in the last three the difference
  // is run although the other two are not.
  const Row rows[] = {
      {LuckSkip::no_resamples, LuckSkip::no_resamples, LuckSkip::no_resamples},
      {LuckSkip::rows_over_memory, LuckSkip::rows_over_memory,
       LuckSkip::no_chosen},
      {LuckSkip::few_days, LuckSkip::few_days, LuckSkip::few_staked_days},
      {LuckSkip::no_setting, LuckSkip::no_setting, LuckSkip::none},
      {LuckSkip::own_without_stake, LuckSkip::one_setting, LuckSkip::none},
      {LuckSkip::none_differs, LuckSkip::no_split, LuckSkip::none},
  };
  for (const Row& row : rows) {
    SweepLuckFacts luck = luck_facts();
    luck.spa = row.spa;
    luck.pbo = row.pbo;
    luck.difference = row.difference;
    // Without resamples the count itself must read back as 0, so the facts are made to agree with
    // the reason.
    if (row.spa == LuckSkip::no_resamples) luck.resamples = 0;
    const std::string bytes = written(&luck);
    const SweepLuckFacts read = read_back(bytes).luck;
    // Text for a failure message, from the first run row at or after byte 500. substr throws if
    // there is none, so the table must stay long enough to have one there.
    const std::string shown = bytes.substr(bytes.find("run,", 500));
    EXPECT_TRUE(read.given) << shown;
    EXPECT_EQ(read.spa, row.spa) << shown;
    EXPECT_EQ(read.pbo, row.pbo) << shown;
    EXPECT_EQ(read.difference, row.difference) << shown;
    EXPECT_EQ(read.resamples, luck.resamples) << shown;
    // A statistic not run has no facts of its own.
    EXPECT_EQ(bytes.find("spa_p_value") == std::string::npos,
              row.spa != LuckSkip::none)
        << shown;
    // The commas on both sides keep the search to the row named exactly pbo; a bare pbo would also
    // match names that merely begin with it, such as pbo_not_run.
    EXPECT_EQ(bytes.find(",pbo,") == std::string::npos,
              row.pbo != LuckSkip::none)
        << shown;
  }
}

TEST(SweepCsv, ACsvOfAnOlderSweepReadsWithoutTheTestOfLuck) {
  const SweepCsv csv = read_back(written());
  EXPECT_FALSE(csv.luck.given);
  EXPECT_EQ(csv.settings.size(), 3u);
  EXPECT_EQ(csv.periods.size(), 2u);
}

TEST(SweepCsv, AFactOfLuckOutOfItsRangeIsNamedByItsLine) {
  const SweepLuckFacts luck = luck_facts();
  const std::string good = written(&luck);
  const std::string rows[] = {
      "spa_p_value,1.0001",
      "spa_p_value,-0.1",
      "spa_p_value,nan",
      "pbo,inf",
      "pbo,1e-3",
      "resamples,0",
      "resamples,100001",
      "seed,-1",
      "spa_block_length,0.5",
      "spa_not_run,none",
      "pbo_not_run,lost",
      "spa_race_days,",
  };
  for (const std::string& row : rows) {
    const std::string bad = good + "run,,,,,,,,,,,,,,,," + row + ",\n";
    MemorySource source(bad);
    SweepCsv csv;
    const Status status = read_sweep_csv(source, csv);
    const long long line = std::count(good.begin(), good.end(), '\n') + 1;
    EXPECT_EQ(std::string(status.message()),
              std::to_string(line) +
                  sjis("行目がkestramo-sweepのCSVの行ではありません。"))
        << row;
  }
}

// An `adjusted` row is a setting's of the grid, once, with a p in [0, 1]
// and nothing else; the other rows leave its column empty.
TEST(SweepCsv, AStepDownRowOfNoSettingOrOfAWrongPIsNamedByItsLine) {
  const SweepLuckFacts luck = luck_facts();
  const std::string good = written(&luck);
  const std::string rows[] = {
      "adjusted,,,60.0,3.0,14.0,8.0,,,,,,,,,,,,0.5",  // no such setting
      "adjusted,,,30.0,3.0,14.0,8.0,,,,,,,,,,,,0.5",  // a second time
      "adjusted,,,40.0,3.0,14.0,8.0,,,,,,,,,,,,1.5",
      "adjusted,,,40.0,3.0,14.0,8.0,,,,,,,,,,,,",
      "adjusted,,,40.0,3.0,14.0,8.0,win,,,,,,,,,,,0.5",
      "run,,,,,,,,,,,,,,,,min_bets,10,0.5",
  };
  for (const std::string& row : rows) {
    const std::string bad = good + row + "\n";
    MemorySource source(bad);
    SweepCsv csv;
    const Status status = read_sweep_csv(source, csv);
    const long long line = std::count(good.begin(), good.end(), '\n') + 1;
    EXPECT_EQ(std::string(status.message()),
              std::to_string(line) +
                  sjis("行目がkestramo-sweepのCSVの行ではありません。"))
        << row;
  }
}

TEST(SweepCsv, WhatIsWrittenIsReadBack) {
  const std::string bytes = written();
  MemorySource source(bytes, 5);
  SweepCsv csv;
  ASSERT_TRUE(read_sweep_csv(source, csv).is_ok());
  EXPECT_EQ(csv.run.min_bets, 10);
  EXPECT_TRUE(csv.run.chosen.has(BetType::win));
  EXPECT_FALSE(csv.run.chosen.has(BetType::place));
  EXPECT_EQ(csv.run.settings, 3);
  EXPECT_EQ(csv.run.grid[0], "30:50:10");
  EXPECT_EQ(csv.run.split, SweepSplit::train_until);
  EXPECT_EQ(csv.run.train_until, 20201231);
  EXPECT_EQ(csv.run.stake, 300);
  EXPECT_EQ(csv.run.small_fields, SmallFieldPairs::not_sold);
  ASSERT_EQ(csv.settings.size(), 3u);
  EXPECT_EQ(csv.settings[1].lines, (ScreeningLines{40, 3, 14, 8}));
  const Figures& win = csv.settings[1].figures.of(BetType::win);
  EXPECT_EQ(win.bets, 10);
  EXPECT_EQ(win.stake, 1000);
  EXPECT_EQ(win.paid, 1200);
  EXPECT_EQ(win.max_drawdown, 30);
  ASSERT_EQ(csv.periods.size(), 2u);
  EXPECT_EQ(csv.periods[0].name, "after 2020-12-31");
  EXPECT_EQ(csv.periods[0].lines, ScreeningLines{});
  EXPECT_EQ(csv.periods[1].name, "total");
  // The total was written without lines, which must read back as no lines at all and not as
  // default ones; the period before it has the defaults.
  EXPECT_FALSE(csv.periods[1].lines);
  EXPECT_EQ(csv.periods[1].figures.together.paid, 700);
}

// Through the columns' own table: a column added to SWEEP_COLUMNS is read
// back with no more said, each value where it was written.
TEST(SweepCsv, EveryFigureWrittenIsReadBackIntoItsOwnMember) {
  TypeFigures figures;
  long long value = 0;
  for (FigureColumn column : SWEEP_COLUMNS) {
    if (spec_of(column).kept != nullptr)
      figures.of(BetType::place).*spec_of(column).kept = value += 101;
  }
  figures.together = figures.of(BetType::place);
  std::string bytes;
  MemorySink sink(bytes);
  TextWriter out(sink);
  write_sweep_csv_header(out);
  write_setting_rows(out, {}, figures, BetTypes::all());
  out.close();
  const SweepCsv csv = read_back(bytes);
  ASSERT_EQ(csv.settings.size(), 1u);
  int read = 0;
  for (const FigureColumnSpec& spec : FIGURE_COLUMNS) {
    if (spec.kept == nullptr) continue;
    const bool written =
        std::find(std::begin(SWEEP_COLUMNS), std::end(SWEEP_COLUMNS),
                  spec.column) != std::end(SWEEP_COLUMNS);
    for (const Figures* row : {&csv.settings[0].figures.of(BetType::place),
                               &csv.settings[0].figures.together}) {
      // A figure the CSV does not hold is not made up.
      EXPECT_EQ(row->*spec.kept,
                written ? figures.of(BetType::place).*spec.kept : 0)
          << spec.csv;
    }
    read += written;
  }
  EXPECT_GE(read, 6);  // races to paid and the drawdown at least
}

TEST(SweepCsv, TheChosenSettingIsTheSweepsByTheRunsFewestBets) {
  const std::string bytes = written();
  MemorySource source(bytes);
  SweepCsv csv;
  ASSERT_TRUE(read_sweep_csv(source, csv).is_ok());
  // 30.0 pays most but on 9 bets, one fewer than the run's 10.
  EXPECT_EQ(choose_best(csv), 1u);
  // choose_best takes the minimum from the run facts at each call, so changing it here is enough.
  // At 9 the first setting qualifies and its 5000 on 900 wins; at 41 even the one with 40 bets
  // falls short and there is no choice.
  csv.run.min_bets = 9;
  EXPECT_EQ(choose_best(csv), 0u);
  csv.run.min_bets = 41;
  EXPECT_FALSE(choose_best(csv));
}

TEST(SweepCsv, ARowDamagedAnywhereIsNamedByItsLine) {
  const SweepLuckFacts luck = luck_facts();
  const std::string good = written(&luck);
  std::size_t line_start = good.find('\n') + 1;
  for (long long line = 2; line_start < good.size(); ++line) {
    const std::size_t end = good.find('\n', line_start);
    // Every byte of the line but its CR LF in turn: a comma doubled, a
    // cell's first byte made a letter, the line cut there.
    for (std::size_t at = line_start; at + 1 < end; ++at) {
      for (int damage = 0; damage < 3; ++damage) {
        // A fresh copy for each damage, so only one is present at a time. None of the three adds
        // or removes a line feed, so the expected line number stays that of the damaged row.
        std::string bad = good;
        if (damage == 0) bad.insert(at, ",");
        // An x becomes y, so the byte changes whatever it was.
        if (damage == 1) bad[at] = bad[at] == 'x' ? 'y' : 'x';
        // end is the line feed and end - 1 the CR, so the cut takes the rest of the row but leaves
        // its line ending.
        if (damage == 2) bad.erase(at, end - 1 - at);
        MemorySource source(bad);
        SweepCsv csv;
        const Status status = read_sweep_csv(source, csv);
        // A letter in a figure's place, a cell more or one cut short: a
        // fault at that line, or, where the damage still reads, no more
        // settings than were written.
        if (status.is_ok()) {
          EXPECT_LE(csv.settings.size(), 3u);
          continue;
        }
        EXPECT_EQ(std::string(status.message()),
                  std::to_string(line) +
                      sjis("行目がkestramo-sweepのCSVの行ではありません。"))
            << "line " << line << " byte " << at - line_start << " damage "
            << damage;
      }
    }
    line_start = end + 1;
  }
}

TEST(SweepCsv, AHeaderOfAnotherTableOrNoSettingIsRefused) {
  // The second text stops just before the first setting row, so it has a good header and run facts
  // but nothing to choose from. Both calls of written give the same bytes, which is why an offset
  // found in one can cut the other.
  for (const std::string& bytes :
       {std::string("index_line,pair_low,pair_high,third_above,bet_type\r\n"),
        written().substr(0, written().find("setting,"))}) {
    MemorySource source(bytes);
    SweepCsv csv;
    EXPECT_FALSE(read_sweep_csv(source, csv).is_ok()) << bytes;
  }
}

}  // namespace
}  // namespace zoltea
