/*
 * Checks the two steps of reading a race from an odds file: recognising its header line, and
 * reading the 14 lines after it into a RaceTable. The caller reads the header from the LineReader
 * first, and read_race_block then goes on from the same reader. read_block plays that caller and
 * also counts the lines left over, which shows where the block read stopped. Inputs come from
 * race_block and odds_line or are laid out byte by byte where the columns matter.
 */
#include "race/race_block_reader.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/memory_stream.h"
#include "support/odds_builder.h"
#include "support/sjis.h"
#include "support/test_names.h"

namespace zoltea {
namespace {

using testing::Horse;
using testing::odds_line;
using testing::put_at;
using testing::race_block;
using testing::sjis;

struct HeaderCase {
  const char* name;
  std::string line;
  bool is_header;
};

void PrintTo(const HeaderCase& row, std::ostream* out) { *out << row.name; }

class RaceHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(RaceHeaderTest, Recognises) {
  const HeaderCase& row = GetParam();
  EXPECT_EQ(is_race_header(row.line), row.is_header) << row.name;
}

// A header is the two bytes of 第, three bytes of any value, and a four-byte course name from byte
// 5, so at least 9 bytes. In "第3回中山" the three free bytes are the digit and the two bytes of 回.
std::vector<HeaderCase> header_cases() {
  std::vector<HeaderCase> cases;
  const std::pair<const char*, const char*> courses[] = {
      {"Sapporo", "札幌"}, {"Hakodate", "函館"}, {"Fukushima", "福島"},
      {"Niigata", "新潟"}, {"Nakayama", "中山"}, {"Tokyo", "東京"},
      {"Chukyo", "中京"},  {"Kyoto", "京都"},    {"Hanshin", "阪神"},
      {"Kokura", "小倉"}};
  for (const auto& [name, course] : courses) {
    cases.push_back(
        {name, sjis("第3回") + sjis(course) + sjis("8日 11R\n"), true});
  }
  const std::string tokyo = sjis("東京");
  const std::string dai = sjis("第");
  // The rows move one condition at a time: 2 + 3 + 3 bytes are one too few, and a newline as the
  // ninth byte does not complete the course. With four or two free bytes the course starts at byte
  // 6 or 4 and is not found.
  cases.insert(
      cases.end(),
      {
          {"any three bytes after dai", dai + "abc" + tokyo + "x\n", true},
          {"exactly 9 bytes without newline", dai + "abc" + tokyo, true},
          {"8 bytes", dai + "abc" + tokyo.substr(0, 3), false},
          {"9 bytes with newline as last byte",
           dai + "abc" + tokyo.substr(0, 3) + "\n", false},
          {"course one byte late", dai + "abcd" + tokyo + "\n", false},
          {"course one byte early", dai + "ab" + tokyo + "xx\n", false},
          {"not a racecourse", sjis("第3回大井8日 11R\n"), false},
          {"course without dai", sjis("3回東京8日 11R\n"), false},
          {"other character first", sjis("弟3回東京8日 11R\n"), false},
          {"half of dai", dai.substr(0, 1) + " abc" + tokyo + "\n", false},
          {"empty", "", false},
      });
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Lines, RaceHeaderTest,
                         ::testing::ValuesIn(header_cases()),
                         testing::RowName());

// Reads the race block that follows the first line of `input`.
struct BlockRun {
  RaceTable table{};
  BlockRead read{};
  bool stopped = false;
  int lines_left = 0;
};

BlockRun read_block(std::string_view input, int error_at_end = 0) {
  BlockRun run;
  MemorySource source(input, SIZE_MAX, error_at_end);
  LineReader odds(source);
  Line line;
  // The header has to be taken off first, because the block read counts its 14 lines from the
  // reader's current position.
  EXPECT_EQ(odds.read_line(line), ReadStatus::line);
  run.read = read_race_block(odds, run.table);
  // Covers both an ended file and a failed read; read.status keeps which of them it was.
  run.stopped = run.read.status != BlockStatus::complete;
  while (odds.read_line(line) == ReadStatus::line) ++run.lines_left;
  return run;
}

TEST(ReadRaceBlock, FillsAllEighteenSlotsFromLeftAndRightColumns) {
  std::vector<Horse> horses;
  // Three different values per horse, all derived from its number, so that a swapped column or
  // slot shows.
  for (int n = 1; n <= 18; ++n) horses.push_back({n, n + 0.5, n / 10.0 + 1.0});
  const BlockRun run =
      read_block(race_block("第3回中山8日 11R", horses) + "next\n");
  ASSERT_FALSE(run.stopped);
  // Slots are numbered from 1 like the horses. Odds line n carries horse n on the left and n + 9
  // on the right, so nine lines fill all 18.
  for (int slot = 1; slot <= 18; ++slot) {
    EXPECT_EQ(run.table.slots[slot].number, slot) << slot;
    EXPECT_EQ(run.table.slots[slot].win_odds, slot + 0.5) << slot;
    EXPECT_EQ(run.table.slots[slot].place_odds, slot / 10.0 + 1.0) << slot;
  }
  // The line after the block must still be in the reader, ready to be taken as the next header.
  EXPECT_EQ(run.lines_left, 1);
}

TEST(ReadRaceBlock, ReadsAnOddsLineColumnByColumn) {
  // Odds line 7 with the grid cells and both horses of the column map.
  std::string line7(78, ' ');
  // The first four cells belong to the grid and must not reach the table. A horse has its number
  // in 2 bytes, then win and place odds in 5 each: from bytes 34, 37 and 50 on the left, and 23
  // further on at 57, 60 and 73 on the right.
  put_at(line7, 2, " 45.1");
  put_at(line7, 10, " 88.0");
  put_at(line7, 18, "  ---");
  put_at(line7, 26, "120.5");
  put_at(line7, 34, " 7");
  put_at(line7, 37, " 12.3");
  put_at(line7, 50, "  3.4");
  put_at(line7, 57, "16");
  put_at(line7, 60, "105.2");
  put_at(line7, 73, "  9.8");
  // Four lines stand between the header and the ten odds lines; their content plays no part.
  std::string input = sjis("第3回中山8日 11R\n") + "1\n2\n3\n4\n";
  for (int line = 1; line <= 10; ++line)
    input += line == 7 ? line7 + "\n" : "\n";
  const BlockRun run = read_block(input);
  ASSERT_FALSE(run.stopped);
  EXPECT_EQ(run.table.slots[7].number, 7);
  EXPECT_EQ(run.table.slots[7].win_odds, 12.3);
  EXPECT_EQ(run.table.slots[7].place_odds, 3.4);
  EXPECT_EQ(run.table.slots[16].number, 16);
  EXPECT_EQ(run.table.slots[16].win_odds, 105.2);
  EXPECT_EQ(run.table.slots[16].place_odds, 9.8);
  // Cut after byte 54: the right horse's fields are beyond the line.
  line7.resize(55);
  input = sjis("第3回中山8日 11R\n") + "1\n2\n3\n4\n";
  for (int line = 1; line <= 10; ++line)
    input += line == 7 ? line7 + "\n" : "\n";
  const BlockRun cut = read_block(input);
  // The left place odds end exactly at byte 54, the last one kept, so they are still whole; the
  // right fields are empty and read as zero.
  EXPECT_EQ(cut.table.slots[7].place_odds, 3.4);
  EXPECT_EQ(cut.table.slots[16].number, 0);
  EXPECT_EQ(cut.table.slots[16].win_odds, 0.0);
  EXPECT_EQ(cut.table.slots[16].place_odds, 0.0);
}

TEST(ReadRaceBlock, OverwritesEverySlotOfThePreviousRace) {
  std::vector<Horse> twelve;
  for (int n = 1; n <= 12; ++n) twelve.push_back({n, 3.0, 1.5});
  const std::string input = race_block("第3回中山8日 11R", twelve) +
                            race_block("第3回中山8日 12R", {{1, 2.0, 1.2}});
  MemorySource source(input);
  LineReader odds(source);
  // One table serves both races, so whatever the second read leaves untouched would still show the
  // first race.
  RaceTable table{};
  Line line;
  for (int race = 0; race < 2; ++race) {
    ASSERT_EQ(odds.read_line(line), ReadStatus::line);
    ASSERT_EQ(read_race_block(odds, table).status, BlockStatus::complete);
  }
  EXPECT_EQ(table.slots[1].number, 1);
  EXPECT_EQ(table.slots[1].win_odds, 2.0);
  // Slots 2 to 12 held 3.0 and 1.5 after the first race; blank columns must write zeros over them.
  for (int slot = 2; slot <= 18; ++slot) {
    EXPECT_EQ(table.slots[slot].number, 0) << slot;
    EXPECT_EQ(table.slots[slot].win_odds, 0.0) << slot;
    EXPECT_EQ(table.slots[slot].place_odds, 0.0) << slot;
  }
}

TEST(ReadRaceBlock, AHeaderInsideTheBlockIsABlockLine) {
  std::string block = race_block("第3回中山8日 11R", {{1, 2.0, 1.2}});
  const std::string header = sjis("第3回中山8日 12R\n");
  block.insert(block.find('\n') + 1, header);  // now line 1 of the block
  const BlockRun run = read_block(block);
  EXPECT_FALSE(run.stopped);
  EXPECT_EQ(run.lines_left, 1);  // the block's own last odds line
}

TEST(ReadRaceBlock, FinalOddsLineWithoutNewlineIsComplete) {
  std::string block = race_block("第3回中山8日 11R", {{1, 2.0, 1.2}});
  // The last line then ends with the file, and the reader still delivers it as a line, so the
  // count of 14 is reached.
  block.pop_back();
  const BlockRun run = read_block(block);
  EXPECT_EQ(run.read.status, BlockStatus::complete);
}

TEST(ReadRaceBlock, EndOfFileOrAFailedReadInsideTheBlockEndsTheRead) {
  const std::string block = race_block("第3回中山8日 11R", {{1, 2.0, 1.2}});
  // Cut after each of the header and the first 13 block lines.
  std::size_t end = 0;
  // 0 keeps the header alone, and 13 stops one line short of a complete block.
  for (int kept = 0; kept <= 13; ++kept) {
    // Each pass moves the cut behind the next newline, so the kept text grows by one whole line.
    end = block.find('\n', end) + 1;
    const BlockRun ended = read_block(block.substr(0, end));
    EXPECT_EQ(ended.read.status, BlockStatus::file_ended) << kept;
    EXPECT_EQ(ended.read.error, 0) << kept;
    // The same bytes, with the source failing instead of ending. The two must stay distinct, and
    // the error number has to come through.
    const BlockRun failed = read_block(block.substr(0, end), EIO);
    EXPECT_EQ(failed.read.status, BlockStatus::read_failed) << kept;
    EXPECT_EQ(failed.read.error, EIO) << kept;
  }
}

TEST(ReadRaceBlock, TwelveRunnersWithBlankRightColumnsFromLineFour) {
  std::string input = sjis("第3回中山8日 11R\n") + "\n\n\n\n";
  for (int line = 1; line <= 10; ++line) {
    std::optional<Horse> left, right;
    if (line <= 9) left = Horse{line, 5.0, 2.0};
    if (line <= 3) right = Horse{line + 9, 6.0, 2.5};
    input += odds_line(left, right);
  }
  const BlockRun run = read_block(input);
  for (int slot = 10; slot <= 12; ++slot)
    EXPECT_EQ(run.table.slots[slot].number, slot);
  for (int slot = 13; slot <= 18; ++slot)
    EXPECT_EQ(run.table.slots[slot].number, 0);
}

}  // namespace
}  // namespace zoltea
