/*
 * Runs whole imports from strings in memory and compares the odds text, the messages and the exit
 * status with what is expected. Most tests start from an O1Spec, which o1_record turns into a
 * 960-byte record; some then overwrite bytes of that record to spoil one field. The local import()
 * delivers the input in short reads, while one test calls import_on_streams itself to count the
 * bytes taken. The closing summary goes to the same error text as the messages, so an exact match
 * there also shows that nothing else was reported.
 */
#include <gtest/gtest.h>

#include "import/import_run.h"
#include "platform/line_reader.h"
#include "race/race_block_reader.h"
#include "support/expected_report.h"
#include "support/import_runner.h"
#include "support/memory_stream.h"
#include "support/o1_builder.h"
#include "support/odds_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::dos;
using testing::four_lines;
using testing::import_summary;
using testing::o1_entries;
using testing::o1_record;
using testing::O1Spec;
using testing::put_at;
using testing::sjis;

using testing::ImportOutput;

// Read 100 bytes at a time.
ImportOutput import(const std::string& input,
                    const ImportOptions& options = {}) {
  // A record and its CRLF take 962 bytes, so each one arrives over about ten reads and never
  // whole.
  return testing::import_in_memory(input, options, 100);
}

TEST(Import, ElevenRunnersWithScratchedAndUnsoldHorsesByteForByte) {
  O1Spec spec;
  spec.entered = "12";
  spec.runners = "11";
  spec.horses = o1_entries({{4.7, 1.5},
                            {109.9, 18.4},
                            {4.9, 1.6},
                            {20.8, 3.6},
                            {2.7, 1.2},
                            {10.4, 2.2},
                            {5.3, 1.6},
                            {62.4, 14.1},
                            {22.4, 5.1},
                            {126.4, 27.9},
                            {15.8, 3.0},
                            {0.0, 0.0}});
  spec.horses[3].win = "----";  // horse 4 scratched
  spec.horses[3].place_lowest = "----";
  spec.horses[8].win = "****";  // horse 9 scratched
  spec.horses[8].place_lowest = "****";
  spec.horses[11].win = "9999";  // horse 12: 999.9 or more, no place votes
  // Pair odds are five digits in tenths, so "00123" prints as 12.3. The dashes of 2-2 leave its
  // cell blank.
  spec.pairs = {{1, 2, "00123"}, {2, 2, "-----"}, {4, 7, "00081"},
                {5, 5, "12345"}, {6, 8, "09999"}, {8, 8, "00999"}};
  const ImportOutput out = import(o1_record(spec) + "\r\n");
  ASSERT_EQ(out.status, 0) << out.errors;

  // The ten body lines start as 78 blanks and put_at writes only what should appear, so a cell not
  // written below must come out blank.
  std::string lines[10];
  for (std::string& line : lines) line.assign(78, ' ');
  // Horses 1 to 9 take one line each on the left. From 10 on they start again at the top, 23 bytes
  // further right: 34 becomes 57, 37 becomes 60 and 50 becomes 73. Scratched horses 4 and 9 keep
  // their number but lose both odds.
  const char* left[][3] = {{" 1", "  4.7", "  1.5"}, {" 2", "109.9", " 18.4"},
                           {" 3", "  4.9", "  1.6"}, {" 4", "     ", "     "},
                           {" 5", "  2.7", "  1.2"}, {" 6", " 10.4", "  2.2"},
                           {" 7", "  5.3", "  1.6"}, {" 8", " 62.4", " 14.1"},
                           {" 9", "     ", "     "}};
  for (int line = 0; line < 9; ++line) {
    put_at(lines[line], 34, left[line][0]);
    put_at(lines[line], 37, left[line][1]);
    put_at(lines[line], 50, left[line][2]);
  }
  put_at(lines[0], 57, "10");
  put_at(lines[0], 60, "126.4");
  put_at(lines[0], 73, " 27.9");
  put_at(lines[1], 57, "11");
  put_at(lines[1], 60, " 15.8");
  put_at(lines[1], 73, "  3.0");
  put_at(lines[2], 57, "12");
  // Horse 12 shows win odds only; its place cell at 73 stays blank.
  put_at(lines[2], 60, "999.9");
  // Pair columns begin at byte 2 and are 8 bytes apart, so column 4 starts at 2 + 3 * 8 = 26.
  put_at(lines[1], 2, " 12.3");   // 1-2: line 2, column 1
  put_at(lines[3], 26, "  8.1");  // 4-7: line 4, column 4
  put_at(lines[9], 2, " 99.9");   // 8-8: line 10, column 1
  // 5-5 (1234.5) does not fit five bytes, 6-8 (999.9) does: line 10, column 3.
  put_at(lines[9], 18, "999.9");
  std::string expected = sjis("第5回中山8日 11R  2026/12/20  確定オッズ\n") +
                         four_lines("12", "11");
  for (const std::string& line : lines) expected += line + "\n";
  EXPECT_EQ(out.odds, dos(expected));
  EXPECT_EQ(out.errors, import_summary(1));
}

TEST(Import, KestramoReadsBackEveryOddsOfAFullField) {
  O1Spec spec;
  spec.entered = spec.runners = "18";
  std::vector<std::pair<double, double>> odds;
  // The odds climb from 8.3 and 2.1 for horse 1 to 132.4 and 20.8 for horse 18. No two horses
  // share a value, so an entry landing in the wrong slot would show.
  for (int n = 1; n <= 18; ++n) odds.push_back({1.0 + n * 7.3, 1.0 + n * 1.1});
  spec.horses = o1_entries(odds);
  const ImportOutput out = import(o1_record(spec) + "\r\n");
  ASSERT_EQ(out.status, 0);

  MemorySource source(out.odds);
  LineReader reader(source);
  Line line;
  // The header line is taken here first, because read_race_block is called with the reader already
  // past it.
  ASSERT_EQ(reader.read_line(line), ReadStatus::line);
  ASSERT_TRUE(is_race_header(line.text()));
  RaceTable table{};
  ASSERT_EQ(read_race_block(reader, table).status, BlockStatus::complete);
  for (int slot = 1; slot <= 18; ++slot) {
    // Slots are indexed by horse number and spec.horses from 0. The expected odds come from the
    // record's own digits, which are tenths, and not from the doubles above, so rounding while the
    // record was built cannot upset the exact comparison.
    const auto& horse = spec.horses[slot - 1];
    EXPECT_EQ(table.slots[slot].number, slot);
    EXPECT_EQ(table.slots[slot].win_odds, std::stoi(horse.win) / 10.0) << slot;
    EXPECT_EQ(table.slots[slot].place_odds,
              std::stoi(horse.place_lowest) / 10.0)
        << slot;
  }
  // One record must give one block with nothing after it.
  EXPECT_EQ(reader.read_line(line), ReadStatus::end_of_file);
}

TEST(Import, TheHeaderNamesTheDataKindByItsJvDataCode) {
  const std::pair<char, const char*> kinds[] = {{'1', "中間オッズ"},
                                                {'2', "前日売最終オッズ"},
                                                {'3', "最終オッズ"},
                                                {'4', "確定オッズ"},
                                                {'5', "確定オッズ"}};
  for (const auto& [kind, word] : kinds) {
    O1Spec spec;
    spec.data_kind = kind;
    spec.horses = o1_entries({{2.0, 1.2}});
    const ImportOutput out = import(o1_record(spec) + "\r\n");
    ASSERT_EQ(out.status, 0) << kind;
    // The comparison runs through the CRLF, so nothing may follow the word. That holds for kind 1
    // too, since this spec leaves its announcement time at the default.
    const std::string header =
        sjis(std::string("第5回中山8日 11R  2026/12/20  ") + word) + "\r\n";
    EXPECT_EQ(out.odds.substr(0, header.size()), header) << kind;
  }
}

TEST(Import, ProvisionalOddsNameTheirAnnouncement) {
  O1Spec spec;
  spec.data_kind = '1';
  // The digits are month, day, hour and minute, printed as 12/20 14:25. Meeting "04" loses its
  // zero in the header, while race "01" is padded with a blank to keep two columns.
  spec.announced = "12201425";
  spec.course_code = "05";
  spec.meeting = "04";
  spec.day = "12";
  spec.race_number = "01";
  spec.horses = o1_entries({{2.0, 1.2}, {3.0, 1.5}});
  const ImportOutput out = import(o1_record(spec) + "\r\n");
  ASSERT_EQ(out.status, 0);
  const std::string header =
      sjis("第4回東京12日  1R  2026/12/20  中間オッズ  発表 12/20 14:25") +
      "\r\n";
  EXPECT_EQ(out.odds.substr(0, header.size()), header);
}

TEST(Import, CancelledAndDeletedRecordsAreCountedNotWritten) {
  O1Spec kept, cancelled, deleted;
  // The three specs differ in their data kind alone, so nothing else can explain why a record is
  // left out.
  kept.horses = cancelled.horses = deleted.horses = o1_entries({{2.0, 1.2}});
  cancelled.data_kind = '9';
  deleted.data_kind = '0';
  std::string deleted_record = o1_record(deleted);
  deleted_record.replace(43, 8, "xxxxxxxx");  // not read: no odds to convert
  const ImportOutput out =
      import(o1_record(cancelled) + "\r\n" + o1_record(kept) + "\r\n" +
             deleted_record + "\r\n");
  ASSERT_EQ(out.status, 0);
  EXPECT_EQ(
      out.errors,
      import_summary(1) +
          dos(sjis("ゾルテア:      2件の中止・削除ﾚｺｰﾄﾞを除きました。\n")));
  // The kept record stands between the other two. A single 第, at offset 0, shows that neither of
  // them wrote a block.
  EXPECT_EQ(out.odds.find(sjis("第")), 0u);
  EXPECT_EQ(out.odds.find(sjis("第"), 1), std::string::npos);
}

TEST(Import, AnInputWithNothingToConvertIsAnErrorNamingWhatWasExpected) {
  // HR lines are recognised as record data, so detection succeeds and the complaint is about
  // missing O1 records, not about the format.
  const std::string hr = "HR2" + std::string(619, '0');
  const std::string neither =
      dos(sjis("ゾルテア: 入力ﾌｧｲﾙがO1ﾚｺｰﾄﾞでもCSVの表でもありません。\n"));
  const std::string no_o1 = dos(sjis("ゾルテア: O1ﾚｺｰﾄﾞが1件もありません。\n"));
  const std::string no_row =
      dos(sjis("ゾルテア: CSVの表にｵｯｽﾞの行が1行もありません。\n"));
  struct Row {
    const char* name;
    std::string input;
    // Naming a format bypasses detection, so the same empty input gets three different messages
    // depending on this value.
    InputFormat format;
    std::string errors;
  };
  const Row rows[] = {
      {"empty", "", InputFormat::detect, neither},
      {"only Ctrl-Z", "\x1A", InputFormat::detect, neither},
      {"an odds file", sjis("第3回中山8日 11R\n"), InputFormat::detect,
       neither},
      {"UTF-8 text", "第3回中山8日 11R\n", InputFormat::detect, neither},
      {"HR records", hr + "\r\n" + hr + "\r\n", InputFormat::detect, no_o1},
      {"empty as O1", "", InputFormat::o1, no_o1},
      {"empty as a table", "", InputFormat::csv, no_row},
      {"a header alone",
       "date,racecourse,race_no,horse_no,win_odds,"
       "place_odds\r\n",
       InputFormat::detect, no_row}};
  for (const Row& row : rows) {
    ImportOptions options;
    options.format = row.format;
    const ImportOutput out = import(row.input, options);
    EXPECT_EQ(out.status, 1) << row.name;
    EXPECT_EQ(out.errors, row.errors) << row.name;
    EXPECT_EQ(out.odds, "") << row.name;
  }
}

// Counts what the importer takes from its input.
class CountingSource final : public ByteSource {
 public:
  explicit CountingSource(std::string_view bytes) : source_(bytes) {}
  ReadResult read_some(char* buffer, std::size_t capacity) override {
    const ReadResult result = source_.read_some(buffer, capacity);
    // Adds the bytes the inner source really returned, not the capacity that was asked for.
    delivered += result.count;
    return result;
  }
  std::size_t delivered = 0;

 private:
  MemorySource source_;
};

TEST(Import, ALongFirstLineOfNeitherFormatIsRefusedWithoutReadingItWhole) {
  // 8 MiB with no line end: code that looked for the end of the first line before judging it would
  // take in the whole input.
  const std::string input(8 * 1024 * 1024, 'x');
  CountingSource source(input);
  std::string odds, errors;
  MemorySink odds_sink(odds), error_sink(errors);
  EXPECT_EQ(import_on_streams(source, odds_sink, error_sink, {}), 1);
  EXPECT_TRUE(errors.ends_with(
      dos(sjis("ゾルテア: 入力ﾌｧｲﾙがO1ﾚｺｰﾄﾞでもCSVの表でもありません。\n"))));
  // The bound is a 64th of the input, which leaves room for buffering but not for reading on.
  EXPECT_LE(source.delivered, 128u * 1024);
}

TEST(Import, RecordsOfOtherTypesArePassedOver) {
  O1Spec first, second;
  first.horses = second.horses = o1_entries({{2.0, 1.2}});
  second.race_number = "12";
  const std::string other = "SE" + std::string(500, '7');
  const ImportOutput out =
      import(other + "\r\n" + o1_record(first) + "\r\n" + other + "\r\n" +
             o1_record(second) + "\r\n\x1A");
  ASSERT_EQ(out.status, 0);
  EXPECT_EQ(out.errors, import_summary(2));
  EXPECT_NE(out.odds.find(sjis("第5回中山8日 11R")), std::string::npos);
  EXPECT_NE(out.odds.find(sjis("第5回中山8日 12R")), std::string::npos);
}

TEST(Import, CtrlZEndsTheFileWhereverItStands) {
  O1Spec spec;
  spec.horses = o1_entries({{2.0, 1.2}});
  const std::string record = o1_record(spec);
  const std::string other = "SE" + std::string(500, '7');
  // After a whole record, and inside a line of another type.
  for (const std::string& tail :
       {"\x1A" + record + "\r\n", other.substr(0, 9) + "\x1A" + record}) {
    // In both inputs a valid record follows the Ctrl-Z, and a summary of 1 shows that it is not
    // converted. The SE line cut after nine bytes raises no error, unlike an O1 record cut the
    // same way.
    const ImportOutput out = import(record + "\r\n" + tail);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.errors, import_summary(1));
  }
}

TEST(Import, AnOverLongLineOfAnotherTypeIsPassedOver) {
  O1Spec spec;
  spec.horses = o1_entries({{2.0, 1.2}});
  // The first line is 102890 bytes long. It has to be passed over to its very end, or the O1
  // record behind it would not be found at the start of a line.
  const ImportOutput out = import("O6" + std::string(102888, '1') + "\r\n" +
                                  o1_record(spec) + "\r\n");
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.errors, import_summary(1));
}

TEST(Import, AMalformedRecordStopsTheRunNamingItsLine) {
  O1Spec spec;
  spec.horses = o1_entries({{2.0, 1.2}});
  const std::string good = o1_record(spec);
  struct Row {
    const char* name;
    std::string record;
    std::string fault;  // what the message says is wrong
  };
  // Offsets in these edits count from 0 and the messages count from 1, so spoiling offset 25 is
  // reported as byte 26.
  std::string letter_in_race = good;
  letter_in_race[25] = 'x';
  std::string bad_odds = good;
  bad_odds.replace(45, 4, "12a4");
  std::string course_eleven = good;
  course_eleven.replace(19, 2, "11");
  std::string meeting_ten = good;
  meeting_ten.replace(21, 2, "10");
  // The number is changed in both the win entry at 43 and the place entry at 267, so the two still
  // agree and only the range is wrong. The next case changes the place entry alone to get the
  // mismatch message.
  std::string horse_nineteen = good;
  horse_nineteen.replace(43, 2, "19");
  horse_nineteen.replace(267, 2, "19");
  std::string place_number_differs = good;
  place_number_differs.replace(267, 2, "02");
  std::string pair_backwards = good;
  pair_backwards.replace(603, 2, "21");
  // The month and day follow a four-byte year. The message names byte 12, where the whole date
  // begins, and not the month at byte 16.
  std::string month_thirteen = good;
  month_thirteen.replace(15, 4, "1320");
  std::string minute_sixty = good;
  minute_sixty.replace(27, 8, "12201060");
  // Lengths are reported in full even past the line limit, 960 + 5000 = 5960, and a Ctrl-Z is not
  // counted in the length of the record it cuts.
  const Row rows[] = {
      {"short", good.substr(0, 950), "ﾚｺｰﾄﾞ長が950ﾊﾞｲﾄです(正しくは960ﾊﾞｲﾄ)。"},
      {"long", good + "0", "ﾚｺｰﾄﾞ長が961ﾊﾞｲﾄです(正しくは960ﾊﾞｲﾄ)。"},
      {"past the line limit", good + std::string(5000, '0'),
       "ﾚｺｰﾄﾞ長が5960ﾊﾞｲﾄです(正しくは960ﾊﾞｲﾄ)。"},
      {"cut by a Ctrl-Z", good.substr(0, 500) + "\x1A",
       "ﾚｺｰﾄﾞ長が500ﾊﾞｲﾄです(正しくは960ﾊﾞｲﾄ)。"},
      {"letter in the race number", letter_in_race,
       "26ﾊﾞｲﾄ目が数字ではありません。"},
      {"letter in the odds", bad_odds, "46ﾊﾞｲﾄ目のｵｯｽﾞが読めません。"},
      {"racecourse code 11", course_eleven, "競馬場ｺｰﾄﾞ11は範囲外です。"},
      {"meeting 10", meeting_ten, "開催回10は範囲外です。"},
      {"horse 19", horse_nineteen, "44ﾊﾞｲﾄ目の馬番19は範囲外です。"},
      {"place entry of another horse", place_number_differs,
       "268ﾊﾞｲﾄ目の複勝の馬番が単勝と合いません。"},
      {"bracket pair backwards", pair_backwards,
       "604ﾊﾞｲﾄ目の枠連の組番が正しくありません。"},
      {"month 13 in the date", month_thirteen,
       "12ﾊﾞｲﾄ目の日付が正しくありません。"},
      {"an announcement at minute 60", minute_sixty,
       "28ﾊﾞｲﾄ目の発表時刻が正しくありません。"}};
  for (const Row& row : rows) {
    const ImportOutput out =
        import(good + "\r\nXX\r\n" + row.record + "\r\n" + good + "\r\n");
    EXPECT_EQ(out.status, 1) << row.name;
    EXPECT_EQ(out.errors,
              dos(sjis("ゾルテア: 3行目のO1ﾚｺｰﾄﾞに異常があります。" +
                       row.fault + "\n")))
        << row.name;
  }
}

TEST(Import, SkipMalformedNamesEachSkippedLineAndCountsIt) {
  O1Spec spec;
  spec.horses = o1_entries({{2.0, 1.2}});
  const std::string good = o1_record(spec);
  // good is already a finished string, so changing the spec now affects only other_race.
  spec.race_number = "12";
  const std::string other_race = o1_record(spec);
  std::string bad_odds = good;
  bad_odds.replace(45, 4, "12a4");
  ImportOptions options;
  options.skip_malformed = true;
  const ImportOutput out = import(good + "\r\n" + good.substr(0, 949) + "\r\n" +
                                      bad_odds + "\r\n" + other_race,
                                  options);
  EXPECT_EQ(out.status, 0);
  // The notices come in line order ahead of the summary, and the total of skipped records follows
  // it. The status stays 0 although records were dropped.
  EXPECT_EQ(out.errors,
            dos(sjis("ゾルテア: 2行目のO1ﾚｺｰﾄﾞを読み飛ばしました。"
                     "ﾚｺｰﾄﾞ長が949ﾊﾞｲﾄです(正しくは960ﾊﾞｲﾄ)。\n"
                     "ゾルテア: 3行目のO1ﾚｺｰﾄﾞを読み飛ばしました。"
                     "46ﾊﾞｲﾄ目のｵｯｽﾞが読めません。\n")) +
                import_summary(2) +
                dos(sjis("ゾルテア:      2件のﾚｺｰﾄﾞを読み飛ばしました。\n")));
}

}  // namespace
}  // namespace zoltea
