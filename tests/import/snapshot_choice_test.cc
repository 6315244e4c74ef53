// One block a race out of JV-Data's many records of it: every --snapshot
// rule on one small file whose records mix kinds, give announcement times
// out of order, and leave one race without 確定 and one without 中間.
#include "import/snapshot_choice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "import/import_run.h"
#include "support/import_runner.h"
#include "support/o1_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::dos;
using testing::o1_entries;
using testing::o1_record;
using testing::O1Spec;
using testing::sjis;

// A record of race `race` whose one horse's win odds name it: "2.3" is
// record 23.
std::string record(const char* race, char kind, const char* announced, int name,
                   const char* month_day = "1220") {
  O1Spec spec;
  spec.race_number = race;
  spec.data_kind = kind;
  spec.month_day = month_day;
  spec.announced = announced;
  spec.horses = o1_entries({{name / 10.0, 1.1}});
  return o1_record(spec) + "\r\n";
}

constexpr const char* NONE = "00000000";

// In file order; the races first appear as 02, 01, 03, 04, 05.
const std::string SNAPSHOTS =
    record("02", '1', "12200950", 11) +  // race 2: no 確定
    record("01", '1', "12201020", 12) +  //
    record("01", '5', NONE, 13) +        // race 1's 確定
    record("01", '1', "12201040", 14) +  // the last 中間, though not last read
    record("01", '1', "12201030", 15) +  //
    record("01", '3', NONE, 16) +        // 最終
    record("01", '2', NONE, 17) +        // 前日売最終
    record("02", '2', NONE, 18) +        //
    record("03", '5', NONE, 19) +        // race 3: no 中間
    record("03", '4', NONE, 21) +        // a second 確定, read later
    record("04", '1', "12201100", 22) +  //
    record("04", '1', "12201100", 23) +  // the same time, read later
    record("04", '4', NONE, 24) +        //
    // Race 5 is early in January: odds announced in December come first.
    record("05", '1', "01041000", 25, "0105") +
    record("05", '1', "12311000", 26, "0105");

// Each block's race number and the name of the record it came from.
std::vector<std::string> blocks_of(const std::string& odds) {
  std::vector<std::string> blocks;
  const std::string head = sjis("第");
  for (std::size_t at = odds.find(head); at != std::string::npos;
       at = odds.find(head, at + 1)) {
    // "第5回中山8日 NR": the race number 13 bytes in.
    const std::string race = odds.substr(at + 13, 2);
    // The first odds line, five lines down: horse 1's win odds.
    std::size_t line = at;
    for (int down = 0; down < 5; ++down) line = odds.find('\n', line) + 1;
    blocks.push_back(race + ":" + odds.substr(line + 39, 3));
  }
  return blocks;
}

TEST(SnapshotChoice, EachRulePicksTheRecordItNames) {
  struct Row {
    const char* rule;
    std::vector<std::string> blocks;
    int passed_over;
  };
  const Row rows[] = {
      {"latest", {" 2:1.8", " 1:1.3", " 3:2.1", " 4:2.4", " 5:2.5"}, 0},
      {"final", {" 1:1.3", " 3:2.1", " 4:2.4"}, 2},
      {"last-interim", {" 2:1.1", " 1:1.4", " 4:2.3", " 5:2.5"}, 1},
      {"before=10:35", {" 2:1.1", " 1:1.5", " 5:2.5"}, 2},
      {"before=12201025", {" 2:1.1", " 1:1.2"}, 3},
      {"all",
       {" 2:1.1", " 1:1.2", " 1:1.3", " 1:1.4", " 1:1.5", " 1:1.6", " 1:1.7",
        " 2:1.8", " 3:1.9", " 3:2.1", " 4:2.2", " 4:2.3", " 4:2.4", " 5:2.5",
        " 5:2.6"},
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    ImportOptions options;
    ASSERT_TRUE(read_snapshot_rule(row.rule, options.snapshot));
    const testing::ImportOutput out =
        testing::import_in_memory(SNAPSHOTS, options, 100);
    ASSERT_EQ(out.status, 0) << out.errors;
    EXPECT_EQ(blocks_of(out.odds), row.blocks);
    std::string summary =
        testing::import_summary(static_cast<int>(row.blocks.size()));
    if (row.passed_over > 0) {
      summary +=
          dos(sjis("ゾルテア:      " + std::to_string(row.passed_over) +
                   "レースは--snapshotに合うｵｯｽﾞがないため除きました。\n"));
    }
    EXPECT_EQ(out.errors, summary);
  }
}

TEST(SnapshotChoice, TheHeaderNamesTheSnapshotThatWasKept) {
  ImportOptions options;
  ASSERT_TRUE(read_snapshot_rule("last-interim", options.snapshot));
  const testing::ImportOutput out =
      testing::import_in_memory(SNAPSHOTS, options, 100);
  ASSERT_EQ(out.status, 0);
  EXPECT_EQ(out.odds.substr(0, out.odds.find('\n') + 1),
            sjis("第5回中山8日  2R  2026/12/20  中間オッズ  発表 12/20 "
                 "09:50\r\n"));
}

TEST(SnapshotChoice, RulesThatNameNoRecordAreRefused) {
  for (const char* wrong :
       {"", "newest", "before=", "before=24:00", "before=9:5", "before=10:60",
        "before=13011200", "before=1201120", "before=12:00x", "Latest"}) {
    SnapshotOptions options;
    EXPECT_FALSE(read_snapshot_rule(wrong, options)) << wrong;
  }
  SnapshotOptions options;
  ASSERT_TRUE(read_snapshot_rule("before=9:05", options));
  EXPECT_EQ(options.before_month_day, 0);
  EXPECT_EQ(options.before_second, (9 * 60 + 5) * 60);
}

// The list that the usage and the message give: each word of it a rule that
// --snapshot takes, and each form of the cut-off one in its form.
TEST(SnapshotChoice, TheListNamesEveryRuleTaken) {
  EXPECT_EQ(snapshot_rule_words(", "),
            "latest, final, last-interim, all, before=MMDDhhmm, before=hh:mm");
  const std::string words = snapshot_rule_words(" ");
  std::istringstream each(words);
  std::string word;
  int rules = 0;
  while (each >> word) {
    std::string example = word;
    for (const auto& [form, given] :
         {std::pair{"MMDDhhmm", "12201130"}, std::pair{"hh:mm", "11:30"}}) {
      if (word.ends_with(form))
        example = word.substr(0, word.size() - std::strlen(form)) + given;
    }
    SnapshotOptions options;
    EXPECT_TRUE(read_snapshot_rule(example, options)) << example;
    EXPECT_EQ(snapshot_rule_text(options), example);
    ++rules;
  }
  EXPECT_EQ(rules, 6);
}

}  // namespace
}  // namespace zoltea
