// kestramo-import's table route, through the whole conversion in memory.
#include "import/csv_odds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/import_run.h"
#include "support/expected_report.h"
#include "support/import_runner.h"
#include "support/o1_builder.h"
#include "support/odds_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::dos;
using testing::four_lines;
using testing::import_summary;
using testing::put_at;
using testing::sjis;

using testing::ImportOutput;

// Read 7 bytes at a time, so that cells and lines are cut between reads.
ImportOutput import_table(const std::string& table,
                          InputFormat format = InputFormat::detect) {
  // Most tests leave the format to detection, so they cover the recognition of a table as well as
  // its reading.
  ImportOptions options;
  options.format = format;
  return testing::import_in_memory(table, options, 7);
}

struct Expected {
  int number;
  const char* win;  // "%5.1f" text, or blanks
  const char* place;
};

// The ten odds lines of a race block with these horses in their columns.
std::string odds_lines(const std::vector<Expected>& horses) {
  // Horses 1 to 9 and 10 to 18 share the first nine lines, the second group 23 columns further
  // right, and the tenth line stays blank. Horse 10 gives (10 - 1) % 9 = 0, so it goes on the
  // first line with its number at 57, win odds at 60 and place odds at 73, whose five characters
  // end exactly at the width of 78.
  std::string lines[10];
  for (std::string& line : lines) line.assign(78, ' ');
  for (const Expected& horse : horses) {
    std::string& line = lines[(horse.number - 1) % 9];
    const std::size_t shift = horse.number > 9 ? 23 : 0;
    char number[4];
    std::snprintf(number, sizeof number, "%2d", horse.number);
    put_at(line, 34 + shift, number);
    put_at(line, 37 + shift, horse.win);
    put_at(line, 50 + shift, horse.place);
  }
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// Race 3 stands between rows of race 11 and must still come out as one block after it, because
// race 11 has the first row. Horse 10 comes first in the table but last in its block. The header
// cells also mix upper and lower case.
TEST(OddsTable, RacesInFirstRowOrderHorsesInNumberOrderByteForByte) {
  // Two races whose rows interleave; columns in another order, other
  // columns passed over, blank and scratched odds.
  const std::string table =
      "Horse_No,source,WIN_ODDS,place_odds_low,place_odds_high,race_no,"
      "racecourse,date\n"
      "10,x,109.9,18.4,31.5,11,東京,2021-05-02\n"
      "1,x,4.7,1.5,2.2,11,東京,2021-05-02\n"
      "1,y,2.0,,,3,05,2021/05/02\n"
      "2,x,取消,取消,,11,東京,2021-05-02\n"
      "3,x,12.35,1.04,,11,東京,2021-05-02\n"
      "4,x,1234.5,---,,11,東京,2021-05-02\n";
  const ImportOutput out = import_table(table);
  ASSERT_EQ(out.status, 0) << out.errors;
  // The odds are rounded to one decimal, 12.35 to 12.4 and 1.04 to 1.0. The cells 取消 and --- come
  // out blank, and so does 1234.5, which would need six characters in a field of five. Of the two
  // place columns the low one is taken, 18.4 and not 31.5.
  const std::string expected =
      sjis("第 回東京 日 11R  2021/05/02\n") + four_lines(" 5", " 4") +
      odds_lines({{1, "  4.7", "  1.5"},
                  {2, "     ", "     "},
                  {3, " 12.4", "  1.0"},
                  {4, "     ", "     "},
                  {10, "109.9", " 18.4"}}) +
      sjis("第 回東京 日  3R  2021/05/02\n") + four_lines(" 1", " 1") +
      odds_lines({{1, "  2.0", "     "}});
  EXPECT_EQ(out.odds, dos(expected));
  // Race 3's one horse has no place odds.
  EXPECT_EQ(out.errors,
            import_summary(2) +
                dos(sjis("ゾルテア:      1レースは複勝ｵｯｽﾞがないため、"
                         "kestramoでは報告されません。\n")));
}

// Four ways of giving the same race must lead to one header line.
TEST(OddsTable, KaiAndDayOrARaceIdFillTheHeader) {
  const std::string header = sjis("第2回札幌5日  1R");
  struct Row {
    const char* name;
    std::string table;
    std::string header;
  };
  // The 16 digits of 2023082601020501 are the date 20230826, racecourse 01, kai 02, day 05 and
  // race 01. The 12-digit form has only the year 2023 before the same four pairs, so no date can
  // be printed. The last table starts with a byte order mark, which must not become part of its
  // first header cell.
  const Row rows[] = {
      {"kai and day columns",
       "date,racecourse,kai,day,race_no,horse_no,win_odds,place_odds\n"
       "20230826,札幌,2,5,1,1,3.1,1.2\n",
       header + "  2023/08/26"},
      {"16-digit race_id",
       "race_id,horse_no,win_odds,place_odds\n2023082601020501,1,3.1,1.2\n",
       header + "  2023/08/26"},
      {"12-digit race_id has no date",
       "race_id,horse_no,win_odds,place_odds\n202301020501,1,3.1,1.2\n",
       header},
      {"Japanese header, quoted fields, BOM and CR LF",
       "\xEF\xBB\xBF日付,競馬場,開催回,日目,レース,馬番,単勝,複勝\r\n"
       "\"2023-08-26\",\"札幌\",2,5,\"1\",1,\"3.1\",1.2\r\n",
       header + "  2023/08/26"}};
  for (const Row& row : rows) {
    const ImportOutput out = import_table(row.table);
    ASSERT_EQ(out.status, 0) << row.name << ": " << out.errors;
    // Only the first line is compared here; the horses' odds are not looked at.
    EXPECT_EQ(out.odds.substr(0, out.odds.find("\r\n")), row.header)
        << row.name;
  }
}

// The two tables differ in line ends as well as in encoding, and must still give the same odds
// file and the same error stream.
TEST(OddsTable, ShiftJisTablesReadAsUtf8OnesDo) {
  const std::string utf8 =
      "日付,競馬場,レース,馬番,単勝,複勝\n"
      "2021-05-02,阪神,11,1,\"1,2\",除外\n"
      "2021-05-02,阪神,11,2,3.0,1.5\n";
  const std::string shift_jis = sjis(
      "日付,競馬場,レース,馬番,単勝,複勝\r\n"
      "2021-05-02,阪神,11,1,\"1,2\",除外\r\n"
      "2021-05-02,阪神,11,2,3.0,1.5\r\n");
  // "1,2" is no odds: the quoted comma stays in the cell.
  EXPECT_EQ(import_table(utf8).errors,
            dos(sjis("ゾルテア: 2行目の単勝ｵｯｽﾞが正しくありません。\n")));
  // The position is searched in each text by itself, because the characters before it take a
  // different number of bytes in each encoding. The search is sound in Shift_JIS too: the second
  // byte of a character is 0x40 or above, so it cannot be a quote, a digit or a comma.
  std::string fixed_utf8 = utf8, fixed_sjis = shift_jis;
  fixed_utf8.replace(fixed_utf8.find("\"1,2\""), 5, "\"1.2\"");
  fixed_sjis.replace(fixed_sjis.find("\"1,2\""), 5, "\"1.2\"");
  const ImportOutput from_utf8 = import_table(fixed_utf8);
  const ImportOutput from_sjis = import_table(fixed_sjis);
  ASSERT_EQ(from_utf8.status, 0) << from_utf8.errors;
  EXPECT_EQ(from_sjis.odds, from_utf8.odds);
  EXPECT_EQ(from_sjis.errors, from_utf8.errors);
  EXPECT_NE(from_utf8.odds.find(sjis("第 回阪神 日 11R  2021/05/02")),
            std::string::npos);
}

TEST(OddsTable, EachFaultIsAMessageNamingItsLine) {
  const std::string head =
      "date,racecourse,kai,race_no,horse_no,win_odds,place_odds\n";
  // A valid row for the header above. Put before a faulty row, it shows that the message counts
  // lines; put twice, it makes the duplicate horse.
  const std::string good = "2021-05-02,東京,3,11,1,4.7,1.5\n";
  // A table of snapshots up to its first row's time cell.
  const std::string timed =
      "date,racecourse,race_no,horse_no,win_odds,place_odds,time\n"
      "2021-05-02,東京,11,1,4.7,1.5,";
  struct Row {
    const char* name;
    std::string table;
    const char* message;
  };
  const Row rows[] = {
      {"no win_odds column",
       "date,racecourse,race_no,horse_no,place_odds\n" + good,
       "1行目の見出しに列win_oddsがありません。"},
      {"no place column",
       "date,racecourse,race_no,horse_no,win_odds,place_odds_high\n" + good,
       "1行目の見出しに列place_oddsがありません。"},
      {"no race key", "horse_no,win_odds,place_odds\n1,2.0,1.1\n",
       "1行目の見出しに列dateがありません。"},
      {"month 13", head + good + "2021-13-02,東京,3,11,2,4.7,1.5\n",
       "3行目の日付が正しくありません。"},
      {"date without separators", head + "2021 05 02,東京,3,11,2,4.7,1.5\n",
       "2行目の日付が正しくありません。"},
      {"racecourse 大井", head + "2021-05-02,大井,3,11,1,4.7,1.5\n",
       "2行目の競馬場が正しくありません。"},
      {"racecourse code 11", head + "2021-05-02,11,3,11,1,4.7,1.5\n",
       "2行目の競馬場が正しくありません。"},
      {"kai 10", head + "2021-05-02,東京,10,11,1,4.7,1.5\n",
       "2行目の開催回が正しくありません。"},
      {"race 13", head + "2021-05-02,東京,3,13,1,4.7,1.5\n",
       "2行目のﾚｰｽ番号が正しくありません。"},
      {"horse 19", head + "2021-05-02,東京,3,11,19,4.7,1.5\n",
       "2行目の馬番が正しくありません。"},
      {"horse missing", head + "2021-05-02,東京,3,11,,4.7,1.5\n",
       "2行目の馬番が正しくありません。"},
      {"odds with a letter", head + good + "2021-05-02,東京,3,11,2,4.7x,1.5\n",
       "3行目の単勝ｵｯｽﾞが正しくありません。"},
      {"place odds negative", head + "2021-05-02,東京,3,11,1,4.7,-1.5\n",
       "2行目の複勝ｵｯｽﾞが正しくありません。"},
      {"horse twice", head + good + "\n" + good,
       "4行目の馬番1は同じﾚｰｽに既にあります。"},
      {"race_id of 13 digits",
       "race_id,horse_no,win_odds,place_odds\n2021050511111,1,2.0,1.1\n",
       "2行目のﾚｰｽIDが正しくありません。"},
      {"open quote", head + good + "\"2021-05-02,東京,3,11,2,4.7,1.5\n",
       "3行目の引用符が閉じていません。"},
      {"neither UTF-8 nor Shift_JIS", head + good + "2021-05-02,\x81\xFF\n",
       "3行目がUTF-8でもShift_JISでもありません。"},
      {"a NUL byte", head + std::string("2021-05-02,\0", 12) + "\n",
       "2行目がUTF-8でもShift_JISでもありません。"},
      {"a row cut short", head + good + "2021-05-02,東京,3,11,2,4.7\n",
       "3行目の列の数が見出しと違います(見出しは7列、この行は6列)。"},
      {"a row with a cell more", head + "2021-05-02,東京,3,11,1,4.7,1.5,x\n",
       "2行目の列の数が見出しと違います(見出しは7列、この行は8列)。"},
      {"time 24:00",
       "date,racecourse,race_no,horse_no,win_odds,place_odds,time\n"
       "2021-05-02,東京,11,1,4.7,1.5,24:00\n",
       "2行目の発表時刻が正しくありません。"},
      {"an ISO time without minutes",
       "date,racecourse,race_no,horse_no,win_odds,place_odds,発表時刻\n"
       "2021-05-02,東京,11,1,4.7,1.5,2021-05-02T10\n",
       "2行目の発表時刻が正しくありません。"},
      {"a time with more after its minutes", timed + "10:30x\n",
       "2行目の発表時刻が正しくありません。"},
      {"second 60", timed + "10:30:60\n",
       "2行目の発表時刻が正しくありません。"},
      {"a day the month does not have", timed + "2021-02-29T10:30\n",
       "2行目の発表時刻が正しくありません。"},
      {"a zone of 24 hours", timed + "2021-05-02T10:30+24:00\n",
       "2行目の発表時刻が正しくありません。"},
      {"a zone of one digit", timed + "2021-05-02T10:30+9\n",
       "2行目の発表時刻が正しくありません。"},
      {"a fraction without seconds", timed + "2021-05-02T10:30.5\n",
       "2行目の発表時刻が正しくありません。"},
      {"the same snapshot written two ways, a horse twice",
       timed + "10:30\n2021-05-02,東京,11,1,4.7,1.5,2021-05-02T01:30:00Z\n",
       "3行目の馬番1は同じﾚｰｽに既にあります。"},
      {"a spreadsheet's trailing empty cell is a cell",
       "date,racecourse,kai,race_no,horse_no,win_odds,place_odds,\n" + good,
       "2行目の列の数が見出しと違います(見出しは8列、この行は7列)。"}};
  for (const Row& row : rows) {
    // The format is fixed to the table route, so that a damaged header is judged by the table
    // reader and not by detection.
    const ImportOutput out = import_table(row.table, InputFormat::csv);
    EXPECT_EQ(out.status, 1) << row.name;
    // The whole error stream is compared, so a second message or a summary after the fault would
    // fail the test too.
    EXPECT_EQ(out.errors,
              dos(sjis(std::string("ゾルテア: ") + row.message + "\n")))
        << row.name;
  }
}

// A table of snapshots: rows of one race at three announcement times, in
// three forms, and its final odds without one.
TEST(OddsTable, EachSnapshotTimeIsASnapshotOfItsRace) {
  // The snapshots stand in the order 10:20, final, 10:40, 10:30, neither by time nor with the
  // final odds last. A rule that just took the first or last rows would therefore pick the wrong
  // block. The three forms are a clock time, an ISO time with its zone, and month, day, hour and
  // minute as eight digits.
  const std::string table =
      "date,race_no,racecourse,horse_no,win_odds,place_odds,announced\n"
      "2021-05-02,11,東京,1,3.0,1.2,10:20\n"
      "2021-05-02,11,東京,2,4.0,1.5,10:20\n"
      "2021-05-02,11,東京,1,3.5,1.3,\n"
      "2021-05-02,11,東京,2,3.8,1.4,\n"
      "2021-05-02,11,東京,1,3.1,1.2,2021-05-02T10:40:00+09:00\n"
      "2021-05-02,11,東京,2,3.9,1.5,2021-05-02T10:40:00+09:00\n"
      "2021-05-02,11,東京,1,3.2,1.2,05021030\n"
      "2021-05-02,11,東京,2,3.7,1.5,05021030\n";
  // Only the win odds are parameters, because the place odds are 1.2 and 1.5 in all three timed
  // snapshots. The final odds differ there and carry no time in their header, so they are built
  // apart.
  const auto block = [](const char* kind, const char* first,
                        const char* second) {
    return sjis(std::string("第 回東京 日 11R  2021/05/02") + kind + "\n") +
           four_lines(" 2", " 2") +
           odds_lines({{1, first, "  1.2"}, {2, second, "  1.5"}});
  };
  const std::string final_odds =
      sjis("第 回東京 日 11R  2021/05/02\n") + four_lines(" 2", " 2") +
      odds_lines({{1, "  3.5", "  1.3"}, {2, "  3.8", "  1.4"}});
  // "latest" takes the final odds although timed rows follow them. "last-interim" takes 10:40
  // although the 10:30 rows come later in the file. "before=10:35" rules out 10:40 and takes 10:30
  // over 10:20. "all" keeps the order of the first rows, not that of the times.
  const struct {
    const char* rule;
    std::string odds;
  } rows[] = {
      {"latest", final_odds},
      {"last-interim",
       block("  中間オッズ  発表 05/02 10:40", "  3.1", "  3.9")},
      {"before=10:35",
       block("  中間オッズ  発表 05/02 10:30", "  3.2", "  3.7")},
      {"all", block("  中間オッズ  発表 05/02 10:20", "  3.0", "  4.0") +
                  final_odds +
                  block("  中間オッズ  発表 05/02 10:40", "  3.1", "  3.9") +
                  block("  中間オッズ  発表 05/02 10:30", "  3.2", "  3.7")},
  };
  for (const auto& row : rows) {
    ImportOptions options;
    // Asserted, so that a rule text that is not understood stops the test instead of being judged
    // by another rule's output.
    ASSERT_TRUE(read_snapshot_rule(row.rule, options.snapshot));
    const ImportOutput out = testing::import_in_memory(table, options, 7);
    ASSERT_EQ(out.status, 0) << row.rule << out.errors;
    EXPECT_EQ(out.odds, dos(row.odds)) << row.rule;
  }
}

// The counterpart of the last fault above: a header that ends in a comma has eight cells, and rows
// that end in one match it.
TEST(OddsTable, RowsWithTheHeadersTrailingEmptyCellAreRead) {
  const ImportOutput out = import_table(
      "date,racecourse,kai,race_no,horse_no,win_odds,place_odds,\n"
      "2021-05-02,東京,3,11,1,4.7,1.5,\n2021-05-02,東京,3,11,2,3.1,1.2,\n",
      InputFormat::csv);
  EXPECT_EQ(out.status, 0) << out.errors;
}

// The same race read from the headers of common exports: every table gives
// the block of the table written with the columns' own names.
TEST(OddsTable, TheHeadersOfCommonExportsAreRead) {
  // These rows suit any header that names the same six columns in this order, so several tables
  // below change only the header line.
  const std::string rows =
      "2021-05-02,東京,11,1,4.7,1.5\n2021-05-02,東京,11,2,3.1,1.2\n";
  const ImportOutput reference = import_table(
      "date,racecourse,race_no,horse_no,win_odds,place_odds\n" + rows);
  ASSERT_EQ(reference.status, 0) << reference.errors;
  struct Row {
    const char* name;
    std::string table;
  };
  // Year 2021 and 0502 join into 2021-05-02, and racecourse code 05 stands for 東京. In a range the
  // low end is the place odds, so "1.5 - 2.0" reads as 1.5, whether the sign between is a hyphen
  // with or without blanks, a tilde or its full-width form.
  const Row rows_of[] = {
      {"horse_number, win, show_min",
       "date,course,race,horse_number,win,show_min,place_odds_high\n"
       "2021-05-02,東京,11,1,4.7,1.5,2.0\n2021-05-02,東京,11,2,3.1,1.2,1.4\n"},
      {"UMABAN, ODDS, ODDS_SAITEI, R",
       "date,racecourse,R,UMABAN,ODDS,ODDS_SAITEI\n" + rows},
      {"tansho and a racecourse code",
       "date,KEIBAJO_CODE,race_no,umaban,tansho,place_odds\n"
       "2021-05-02,05,11,1,4.7,1.5\n2021-05-02,05,11,2,3.1,1.2\n"},
      {"Japanese export",
       "日付,場名,レース番号,馬番,単勝オッズ,複勝オッズ\n" + rows},
      {"KAISAI_NEN with KAISAI_GAPPI",
       "KAISAI_NEN,KAISAI_GAPPI,racecourse,race_no,horse_no,win_odds,place_"
       "odds\n"
       "2021,0502,東京,11,1,4.7,1.5\n2021,0502,東京,11,2,3.1,1.2\n"},
      {"place ranges as results pages show them",
       "date,racecourse,race_no,horse_no,win_odds,place_odds\n"
       "2021-05-02,東京,11,1,4.7,1.5 - "
       "2.0\n2021-05-02,東京,11,2,3.1,1.2～1.4\n"},
      {"a range without blanks",
       "date,racecourse,race_no,horse_no,win_odds,place_odds\n"
       "2021-05-02,東京,11,1,4.7,1.5-2.0\n2021-05-02,東京,11,2,3.1,1.2~1.4\n"},
  };
  for (const Row& row : rows_of) {
    const ImportOutput out = import_table(row.table);
    EXPECT_EQ(out.status, 0) << row.name << ": " << out.errors;
    // Comparing with the reference byte for byte shows that each column was read as the right one,
    // which the exit status alone would not.
    EXPECT_EQ(out.odds, reference.odds) << row.name;
  }
  // Index 3 is the table with the Japanese header; a row inserted before it moves the index.
  const ImportOutput shift_jis = import_table(sjis(rows_of[3].table));
  EXPECT_EQ(shift_jis.odds, reference.odds);
  // Here the caller gives the headers, "Tan" for the win odds and "Fuku" for the place odds, and
  // the other columns are still found by their own names.
  ImportOptions named;
  named.columns = {{TableColumn::win_odds, "Tan"},
                   {TableColumn::place_odds, "Fuku"}};
  const ImportOutput given = testing::import_in_memory(
      "date,racecourse,race_no,horse_no,Tan,Fuku\n" + rows, named, 7);
  EXPECT_EQ(given.status, 0) << given.errors;
  EXPECT_EQ(given.odds, reference.odds);
}

// Of the columns that stand for one another, the one the user named is
// read, whatever the table names itself.
TEST(OddsTable, TheUsersHeadersWinOverTheTablesOwnNames) {
  // The one right answer for every table below: 2021-05-02, 東京, race 11, horse 1, win 4.7, place
  // 1.5.
  const ImportOutput reference = import_table(
      "date,racecourse,race_no,horse_no,win_odds,place_odds\n"
      "2021-05-02,東京,11,1,4.7,1.5\n");
  ASSERT_EQ(reference.status, 0) << reference.errors;
  struct Row {
    const char* name;
    ColumnHeaders columns;
    std::string table;
  };
  // The column that must lose holds a different value each time, so reading it would show: 9.9
  // against 1.5, or a day in 2020 against 2021-05-02. In the last table the header win_odds is
  // given to the place odds; were it also read under its own name, the win odds would come out as
  // 1.5 and not 4.7.
  const Row rows[] = {
      {"place_odds_low over place_odds",
       {{TableColumn::place_odds_low, "Low"}},
       "date,racecourse,race_no,horse_no,win_odds,place_odds,Low\n"
       "2021-05-02,東京,11,1,4.7,9.9,1.5\n"},
      {"a date over the race_id",
       {{TableColumn::date, "Day"}},
       "race_id,Day,racecourse,race_no,horse_no,win_odds,place_odds\n"
       "2020010101010101,2021-05-02,東京,11,1,4.7,1.5\n"},
      {"kaisai_nen and kaisai_gappi over a date",
       {{TableColumn::year, "Y"}, {TableColumn::month_day, "MD"}},
       "date,Y,MD,racecourse,race_no,horse_no,win_odds,place_odds\n"
       "2020-01-01,2021,0502,東京,11,1,4.7,1.5\n"},
      {"a cell the user names is not read by its own name too",
       {{TableColumn::place_odds, "win_odds"}, {TableColumn::win_odds, "W"}},
       "date,racecourse,race_no,horse_no,W,win_odds\n"
       "2021-05-02,東京,11,1,4.7,1.5\n"},
  };
  for (const Row& row : rows) {
    ImportOptions options;
    options.columns = row.columns;
    const ImportOutput out = testing::import_in_memory(row.table, options, 7);
    EXPECT_EQ(out.status, 0) << row.name << ": " << out.errors;
    EXPECT_EQ(out.odds, reference.odds) << row.name;
  }
}

// A range is refused as a whole; no half of it is kept as the odds.
TEST(OddsTable, APlaceRangeMustBeTwoOddsLowFirst) {
  const std::string head =
      "date,racecourse,race_no,horse_no,win_odds,place_odds\n";
  // In turn: the high end first, an upper end that is no number, no upper end, and no lower end.
  // The last must be read neither as 1.5 nor as a negative number.
  for (const char* cell : {"2.0 - 1.5", "1.5 - x", "1.5 -", "- 1.5"}) {
    const ImportOutput out =
        import_table(head + "2021-05-02,東京,11,1,4.7," + cell + "\n");
    EXPECT_EQ(out.status, 1) << cell;
    EXPECT_EQ(out.errors,
              dos(sjis("ゾルテア: 2行目の複勝ｵｯｽﾞが正しくありません。\n")))
        << cell;
  }
}

}  // namespace
}  // namespace zoltea
