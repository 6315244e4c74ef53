// The one recogniser of inputs on the boundaries of each kind: JV-Data
// records by their type and length, header rows by their cells however
// they are quoted, a byte-order mark, an empty line. Every program that
// looks at a first line goes by it: the importer's --format detection, the
// message of kestramo and kestramo-sweep on a file of no race, and the
// output kinds of --replace.
#include "text/input_kinds.h"

#include <gtest/gtest.h>

#include <string>

#include "support/sjis.h"
#include "race/foreign_files.h"
#include "text/output_kinds.h"

namespace zoltea {
namespace {

using testing::sjis;

// A JV-Data record of `type`, its data kind and creation date in digits,
// padded with digits to `length` bytes.
std::string record(const std::string& type, std::size_t length) {
  std::string line = type + "220261220";
  line.resize(length, '0');
  return line;
}

struct KindCase {
  const char* name;
  std::string first_line;
  ColumnHeaders headers;
  InputKind kind;
};

const KindCase KIND_CASES[] = {
    // JV-Data records: O1 of its one length, HR whole or cut after its
    // quinella block; any other type or length is a record all the same.
    {"O1 of 960 bytes", record("O1", 960), {}, InputKind::o1_records},
    {"O1 of 959 bytes", record("O1", 959), {}, InputKind::other_records},
    {"O1 of 961 bytes", record("O1", 961), {}, InputKind::other_records},
    {"HR of 717 bytes", record("HR", 717), {}, InputKind::hr_records},
    {"HR of 293 bytes", record("HR", 293), {}, InputKind::hr_records},
    {"HR of 292 bytes", record("HR", 292), {}, InputKind::other_records},
    {"HR of 718 bytes", record("HR", 718), {}, InputKind::other_records},
    {"RA record", record("RA", 1272), {}, InputKind::other_records},
    {"H1 record", record("H1", 28955), {}, InputKind::other_records},
    {"the shortest opening", "O1520261220", {}, InputKind::other_records},
    {"an opening one short", "O152026122", {}, InputKind::other},
    {"a letter in the date",
     "O15202612X0" + std::string(949, '0'),
     {},
     InputKind::other},
    {"a lower-case type", record("o1", 960), {}, InputKind::other},
    // Header rows, split as rows of the table.
    {"plain header", "date,racecourse", {}, InputKind::odds_table},
    {"quoted header", "\"date\",\"racecourse\"", {}, InputKind::odds_table},
    {"one quoted cell", "\"date\"", {}, InputKind::odds_table},
    {"one cell", "date", {}, InputKind::odds_table},
    {"spaces and case", " Date , COURSE ", {}, InputKind::odds_table},
    {"a byte-order mark",
     "\xEF\xBB\xBF\"Race_ID\",x",
     {},
     InputKind::odds_table},
    {"a comma in a quoted cell", "\"a,b\",date", {}, InputKind::odds_table},
    {"a quoted cell that holds two names",
     "\"date,racecourse\",x",
     {},
     InputKind::other},
    {"spaces outside the quotes", " \"date\" ,x", {}, InputKind::odds_table},
    {"a quoted part inside a cell", "da\"te\",x", {}, InputKind::odds_table},
    {"a doubled quote", "x,\"da\"\"te\"", {}, InputKind::other},
    {"a quote left open", "\"unclosed,date", {}, InputKind::other},
    {"Shift_JIS names", sjis("馬番,単勝"), {}, InputKind::odds_table},
    {"UTF-8 names", "馬番,単勝", {}, InputKind::odds_table},
    {"the user's header",
     "Tan,Fuku",
     {{TableColumn::win_odds, "Tan"}},
     InputKind::odds_table},
    {"the user's header in Shift_JIS",
     sjis("馬名,x"),
     {{TableColumn::horse_no, "馬名"}},
     InputKind::odds_table},
    {"no name of a column", "Tan,Fuku", {}, InputKind::other},
    {"a race header", sjis("第3回中山8日 11R"), {}, InputKind::other},
    {"an empty line", "", {}, InputKind::other},
    {"a byte-order mark alone", "\xEF\xBB\xBF", {}, InputKind::other},
};

TEST(InputKinds, EachFirstLineIsToldOnTheBoundariesOfItsKind) {
  for (const KindCase& each : KIND_CASES) {
    EXPECT_EQ(input_kind_of(each.first_line, each.headers), each.kind)
        << each.name;
  }
}

// What kestramo says of a file of no race, and the kind --replace finds,
// both by the recogniser: the JV-Data records that are no odds of either
// kind and a line of no column say nothing.
TEST(InputKinds, TheMessageOfAFileOfNoRaceAndTheOutputKindsGoByIt) {
  for (const KindCase& each : KIND_CASES) {
    if (!each.headers.empty()) continue;
    OddsFileLook look;
    look.take(each.first_line + "\n");
    const ForeignFile foreign = foreign_file_of(look);
    const FileKind file = kind_of_file(each.first_line + "\n");
    switch (each.kind) {
      case InputKind::o1_records:
        EXPECT_EQ(foreign, ForeignFile::o1_records) << each.name;
        EXPECT_EQ(file, FileKind::o1_records) << each.name;
        break;
      case InputKind::hr_records:
        EXPECT_EQ(foreign, ForeignFile::hr_records) << each.name;
        EXPECT_EQ(file, FileKind::hr_records) << each.name;
        break;
      case InputKind::odds_table:
        EXPECT_EQ(foreign, ForeignFile::odds_table) << each.name;
        break;
      case InputKind::other_records:
      case InputKind::other:
        EXPECT_EQ(foreign, ForeignFile::none) << each.name;
        EXPECT_NE(file, FileKind::o1_records) << each.name;
        EXPECT_NE(file, FileKind::hr_records) << each.name;
        break;
    }
  }
}

}  // namespace
}  // namespace zoltea
