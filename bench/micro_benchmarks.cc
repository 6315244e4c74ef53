// Micro-benchmarks of the units a run spends its time in.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "analysis/brackets.h"
#include "analysis/screening.h"
#include "analysis/vote_shares.h"
#include "platform/line_reader.h"
#include "platform/text_writer.h"
#include "race/field_conversion.h"
#include "report/race_section.h"
#include "support/memory_stream.h"
#include "text/number_format.h"

namespace zoltea {
namespace {

// An odds line of the usual shape, CR LF ended.
const std::string ODDS_LINE =
    "   42.9    30.9   217.3   163.8    1   4.5          2.1  10  33.1         "
    " 6.4\r\n";

void BM_ReadLines(benchmark::State& state) {
  std::string input;
  while (input.size() < (1 << 20)) input += ODDS_LINE;
  for (auto _ : state) {
    // Each pass needs a new source and reader, because the pass before has read its own to the
    // end.
    MemorySource source(input);
    LineReader reader(source);
    Line line;
    while (reader.read_line(line) == ReadStatus::line)
      benchmark::DoNotOptimize(line.length);
  }
  state.SetBytesProcessed(
      static_cast<long long>(state.iterations() * input.size()));
}
BENCHMARK(BM_ReadLines);

void BM_ConvertOddsField(benchmark::State& state) {
  const char* fields[] = {"  4.5", " 12.3", "105.2", "     ", "  ---", "9e999"};
  for (auto _ : state) {
    for (const char* field : fields)
      benchmark::DoNotOptimize(convert_odds_field(field));
  }
  // The 6 is the length of fields and has to change with it, or the item rate comes out wrong.
  state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_ConvertOddsField);

void BM_ConvertNumberField(benchmark::State& state) {
  const char* fields[] = {" 7", "16", "  ", "-3"};
  for (auto _ : state) {
    for (const char* field : fields)
      benchmark::DoNotOptimize(convert_number_field(field));
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_ConvertNumberField);

void BM_FormatOneDecimal(benchmark::State& state) {
  const double values[] = {4.5, 21.23, 0.05, 1234.56, 2.25, 78.72732574187707};
  char out[NUMBER_TEXT_SIZE];
  for (auto _ : state) {
    for (double value : values)
      benchmark::DoNotOptimize(write_one_decimal(out, value, 5));
  }
  state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_FormatOneDecimal);

RaceTable eighteen_runners() {
  RaceTable table{};
  // The literal is split after E6 and 52 because a hex escape takes in every hex digit that
  // follows, here the 3 and the 8.
  std::strcpy(table.header_line,
              "\x91\xE6"
              "3\x89\xF1\x92\x86\x8E\x52"
              "8\x93\xFA 11R\n");
  for (int slot = 1; slot <= 18; ++slot) {
    table.slots[slot].number = static_cast<std::int16_t>(slot);
    // The remainder falls from 18 to 1 over the slots, so the win odds run from 86.6 in slot 1 to
    // 6.7 in slot 18, the favourite.
    table.slots[slot].win_odds = 2.0 + ((slot * 37) % 19) * 4.7;
    table.slots[slot].place_odds = 1.1 + ((slot * 11) % 17) * 1.3;
  }
  // The order matters: the shares need the runner_count set here, and the indices need the shares.
  assign_brackets(table);
  compute_vote_shares(table);
  compute_spread_indices(table);
  return table;
}

void BM_ScreenRace18(benchmark::State& state) {
  const RaceTable prepared = eighteen_runners();
  for (auto _ : state) {
    // screen_race sorts and marks the table it is given, so each pass screens a new copy, and the
    // copying is timed too.
    RaceTable table = prepared;
    benchmark::DoNotOptimize(screen_race(table));
  }
}
BENCHMARK(BM_ScreenRace18);

void BM_WriteRaceSection(benchmark::State& state) {
  RaceTable table = eighteen_runners();
  table.win_index = 10.0;  // passes whatever the marks
  // The gap becomes 1e9 and sorts slot 1 first; having the longest win odds, it is not the
  // favourite, so screen_race goes on to the index test.
  table.slots[1].share_gap = -1e9;
  screen_race(table);
  std::string out;
  out.reserve(1 << 16);
  for (auto _ : state) {
    // Clearing keeps the reserved capacity, so a section that fits in 64 KiB causes no
    // reallocation of out.
    out.clear();
    MemorySink sink(out);
    TextWriter report(sink);
    write_race_section(report, table);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_WriteRaceSection);

}  // namespace
}  // namespace zoltea

BENCHMARK_MAIN();
