// The race key: what a header line says of its race, the header's opening
// written back, and the one rule of which races are the same and which day
// a race is on.
#include "race/race_key.h"

#include <gtest/gtest.h>

#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::sjis;

TEST(RaceKey, KeysOfHeaders) {
  struct Row {
    const char* header;  // UTF-8
    bool read;
    RaceKey key;
  };
  // A key holds year, month and day as one number, course, meeting, day of the meeting, and race:
  // 2026/12/20 gives 2026 and 1220. Blank meeting or day digits read as 0, and a malformed date
  // leaves both date parts 0. A missing race number or an unknown course refuses the header.
  const Row rows[] = {
      {"第5回中山8日 11R  2026/12/20  確定オッズ",
       true,
       {2026, 1220, 6, 5, 8, 11}},
      {"第3回東京12日  1R", true, {0, 0, 5, 3, 12, 1}},
      {"第 回小倉 日 12R  2026/1x/01", true, {0, 0, 10, 0, 0, 12}},
      {"第5回大井8日 11R", false, {}},
      {"第5回中山8日 R", false, {}},
      {"第5", false, {}},
  };
  for (const Row& row : rows) {
    RaceKey key{};
    ASSERT_EQ(read_race_key(sjis(row.header), key), row.read) << row.header;
    // The key is compared only for accepted headers; the empty key in the other rows is a filler.
    if (row.read) {
      EXPECT_EQ(key, row.key) << row.header;
    }
  }
}

// Zeros are written as blanks and a zero date is left out, which is why such keys survive the
// round trip. 105 is 5 January, written as "01/05", and a race below 10 is padded with a space.
TEST(RaceKey, TheHeaderWrittenIsReadBackAsItsKey) {
  const RaceKey keys[] = {
      {2026, 1220, 6, 5, 8, 11}, {2024, 105, 10, 1, 1, 1}, {0, 0, 5, 0, 0, 12},
      {2021, 502, 5, 0, 0, 9},   {0, 0, 1, 2, 12, 3},
  };
  for (const RaceKey& key : keys) {
    RaceKey read{};
    ASSERT_TRUE(read_race_key(race_header_text(key), read));
    EXPECT_EQ(read, key) << race_header_text(key);
  }
  EXPECT_EQ(race_header_text({2024, 105, 10, 1, 1, 1}),
            sjis("第1回小倉1日  1R  2024/01/05"));
  EXPECT_EQ(race_header_text({0, 0, 5, 0, 0, 12}), sjis("第 回東京 日 12R"));
}

TEST(RaceKey, TheSameRaceByDateOrElseByMeeting) {
  struct Row {
    const char* name;
    RaceKey a, b;
    bool same;
  };
  // With a date on both sides, date, course and race decide and the meeting is ignored. With none,
  // course, meeting, meeting day and race decide. A dated and an undated key do not match, even if
  // all else agrees.
  const Row rows[] = {
      {"same date, course, race; other meeting",
       {2024, 502, 5, 2, 3, 11},
       {2024, 502, 5, 0, 0, 11},
       true},
      {"another day",
       {2024, 502, 5, 2, 3, 11},
       {2024, 503, 5, 2, 3, 11},
       false},
      {"another race",
       {2024, 502, 5, 2, 3, 11},
       {2024, 502, 5, 2, 3, 12},
       false},
      {"another course",
       {2024, 502, 5, 2, 3, 11},
       {2024, 502, 6, 2, 3, 11},
       false},
      {"undated, same meeting", {0, 0, 5, 2, 3, 11}, {0, 0, 5, 2, 3, 11}, true},
      {"undated, another day of the meeting",
       {0, 0, 5, 2, 3, 11},
       {0, 0, 5, 2, 4, 11},
       false},
      {"one dated, one not",
       {2024, 502, 5, 2, 3, 11},
       {0, 0, 5, 2, 3, 11},
       false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(same_race(row.a, row.b), row.same) << row.name;
    // Asked both ways round, as the answer must not depend on the order of the keys.
    EXPECT_EQ(same_race(row.b, row.a), row.same) << row.name;
  }
}

TEST(RaceKey, ADayIsItsDateOrItsMeetingDay) {
  // A dated day ignores the course, so races at 5 and 6 share it; an undated one needs course,
  // meeting and meeting day.
  EXPECT_EQ(day_of({2024, 502, 5, 2, 3, 11}), day_of({2024, 502, 6, 1, 1, 1}));
  EXPECT_EQ(day_of({0, 0, 5, 2, 3, 11}), day_of({0, 0, 5, 2, 3, 1}));
  EXPECT_NE(day_of({0, 0, 5, 2, 3, 11}), day_of({0, 0, 6, 2, 3, 11}));
  // The year weighs first: 1231 is greater than 105, yet the 2023 day sorts before the 2024 one.
  EXPECT_LT(day_of({2023, 1231, 9, 5, 8, 1}), day_of({2024, 105, 6, 1, 1, 1}));
  EXPECT_EQ(date_text(20240105, "-"), "2024-01-05");
  EXPECT_EQ(date_text(20240105, ""), "20240105");
  EXPECT_EQ(month_text(202401), "2024-01");
}

struct DateCase {
  const char* text;
  int date;  // 0 where the text is refused
};

// The one reader of dates that people give: the days of the calendar
// alone, in its two forms.
const DateCase DATE_CASES[] = {
    {"2024-02-29", 20240229}, {"20240229", 20240229}, {"2000-02-29", 20000229},
    {"2023-12-31", 20231231}, {"0001-01-01", 10101},  {"9999-12-31", 99991231},
    {"2023-02-29", 0},        {"1900-02-29", 0},      {"2024-02-30", 0},
    {"2024-02-31", 0},        {"20240231", 0},        {"2024-04-31", 0},
    {"2024-06-31", 0},        {"2024-09-31", 0},      {"2024-11-31", 0},
    {"2024-13-01", 0},        {"2024-00-10", 0},      {"2024-01-00", 0},
    {"0000-06-30", 0},        {"2024-1-05", 0},       {"2024/01/05", 0},
    {"2024--0105", 0},        {"202401-05-", 0},      {"2024-01-0x", 0},
    {"+2024-1-05", 0},        {"2024010", 0},         {"", 0},
};

// Accepted forms are YYYY-MM-DD and YYYYMMDD. The result is the digits as one number, so
// "0001-01-01" gives 10101. 2000 is a leap year and 1900 is not. "2024--0105" has the right length
// and number of dashes, but not in the right places.
TEST(RaceKey, ReadsADateOnlyWhereTheCalendarHasTheDay) {
  for (const DateCase& each : DATE_CASES) {
    // No date has this value, so a reader that returns true without storing a date fails the
    // comparison below.
    int date = -1;
    EXPECT_EQ(read_date(each.text, date), each.date != 0) << each.text;
    if (each.date != 0) {
      EXPECT_EQ(date, each.date) << each.text;
    }
  }
}

}  // namespace
}  // namespace zoltea
