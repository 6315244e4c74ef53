// The sweep's CSV: what the writer writes the reader reads back, the chosen
// setting is the sweep's by the run's fewest bets, and a row damaged
// anywhere is named by its line.
#include "settlement/sweep_csv.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/memory_stream.h"
#include "fixtures/sjis.h"

namespace zoltea {
namespace {

using testing::sjis;

TypeFigures figures_of(long long bets, long long stake, long long paid) {
  TypeFigures figures;
  figures.of(BetType::win) = {1, bets, 1, stake, paid, 0, 30};
  figures.together = figures.of(BetType::win);
  return figures;
}

std::string written() {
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
  write_setting_rows(csv, {30, 3, 14, 8}, figures_of(9, 900, 5000),
                     BetTypes::all());
  write_setting_rows(csv, {40, 3, 14, 8}, figures_of(10, 1000, 1200),
                     BetTypes::all());
  write_setting_rows(csv, {50, 3, 14, 8}, figures_of(40, 4000, 3000),
                     BetTypes::all());
  const ScreeningLines own;
  write_period_rows(csv, "after 2020-12-31", PeriodSetting::chosen, &own,
                    figures_of(5, 500, 400), BetTypes::all());
  write_period_rows(csv, "total", PeriodSetting::chosen, nullptr,
                    figures_of(6, 600, 700), BetTypes::all());
  csv.close();
  return bytes;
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
  EXPECT_FALSE(csv.periods[1].lines);
  EXPECT_EQ(csv.periods[1].figures.together.paid, 700);
}

TEST(SweepCsv, TheChosenSettingIsTheSweepsByTheRunsFewestBets) {
  const std::string bytes = written();
  MemorySource source(bytes);
  SweepCsv csv;
  ASSERT_TRUE(read_sweep_csv(source, csv).is_ok());
  // 30.0 pays most but on 9 bets, one fewer than the run's 10.
  EXPECT_EQ(choose_best(csv), 1u);
  csv.run.min_bets = 9;
  EXPECT_EQ(choose_best(csv), 0u);
  csv.run.min_bets = 41;
  EXPECT_FALSE(choose_best(csv));
}

TEST(SweepCsv, ARowDamagedAnywhereIsNamedByItsLine) {
  const std::string good = written();
  std::size_t line_start = good.find('\n') + 1;
  for (long long line = 2; line_start < good.size(); ++line) {
    const std::size_t end = good.find('\n', line_start);
    // Every byte of the line but its CR LF in turn: a comma doubled, a
    // cell's first byte made a letter, the line cut there.
    for (std::size_t at = line_start; at + 1 < end; ++at) {
      for (int damage = 0; damage < 3; ++damage) {
        std::string bad = good;
        if (damage == 0) bad.insert(at, ",");
        if (damage == 1) bad[at] = bad[at] == 'x' ? 'y' : 'x';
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
