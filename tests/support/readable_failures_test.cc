/*
 * Provokes real gtest failures, catches their messages and checks the text that
 * readable_failure_text makes of them. The parameterised cases share one assertion in failure_of,
 * while two of the tests catch failures themselves because they need other expressions or other
 * kinds of assertion. The messages come from the gtest linked in, so a change in its layout shows
 * up here.
 */
#include "support/readable_failures.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sjis.h"
#include "support/test_names.h"

namespace zoltea::testing {
namespace {

// The message of a real failed EXPECT_EQ(written, wanted), caught before it
// fails this test.
std::string failure_of(const std::string& written, const std::string& wanted) {
  ::testing::TestPartResultArray caught;
  {
    // Takes the failures of this thread only while it lives. The inner block ends it before the
    // result is read, so later failures count against the running test again.
    const ::testing::ScopedFakeTestPartResultReporter catcher(&caught);
    // gtest puts the expressions into its message, so the parameter names are part of the expected
    // texts: renaming them would change "(written)" and "(wanted)".
    EXPECT_EQ(written, wanted);
  }
  // Equal strings cause no failure and give "", for which no text is made. A case whose two values
  // are equal by mistake therefore fails for want of its heading.
  return caught.size() == 1 ? caught.GetTestPartResult(0).message() : "";
}

// Spelled out here rather than shared with the printer, so that a change there fails the tests.
// The three escaped bytes are U+240D, the ␍ that the cases below write directly.
const std::string HEADING =
    "As text (decoded, each line after a |, CR as \xE2\x90\x8D):\n";

struct ShownCase {
  const char* name;
  std::string written;
  std::string wanted;
  std::string shown;  // after HEADING
};

// gtest finds this through the row's namespace. Without it a failing case would be printed as a
// dump of the struct's bytes.
void PrintTo(const ShownCase& row, std::ostream* out) { *out << row.name; }

class ReadableFailuresTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ReadableFailuresTest, ShowsBothValuesAsTextAndTheirFirstDifferentLine) {
  const ShownCase& row = GetParam();
  EXPECT_EQ(readable_failure_text(failure_of(row.written, row.wanted)),
            HEADING + row.shown);
}

// A value that ends in a newline has one more, empty line after it, hence the lone "|" that closes
// most values. In the case of one value a line longer, that empty line is the whole difference.
INSTANTIATE_TEST_SUITE_P(
    Values, ReadableFailuresTest,
    ::testing::Values(
        ShownCase{"Shift_JIS with half-width katakana",
                  sjis(dos("ゾルテア: ﾌｧｲﾙ\n")),
                  sjis(dos("ゾルテア: ﾌｧｲﾙが\n")),
                  "first value (written), Shift_JIS:\n"
                  "  |ゾルテア: ﾌｧｲﾙ␍\n"
                  "  |\n"
                  "second value (wanted), Shift_JIS:\n"
                  "  |ゾルテア: ﾌｧｲﾙが␍\n"
                  "  |\n"
                  "first different line: 1\n"
                  "  first value:  |ゾルテア: ﾌｧｲﾙ␍\n"
                  "  second value: |ゾルテア: ﾌｧｲﾙが␍\n"},
        ShownCase{"values that differ only by a CR",
                  sjis(dos("1行目\n2行目\n")), sjis("1行目\r\n2行目\n"),
                  "first value (written), Shift_JIS:\n"
                  "  |1行目␍\n"
                  "  |2行目␍\n"
                  "  |\n"
                  "second value (wanted), Shift_JIS:\n"
                  "  |1行目␍\n"
                  "  |2行目\n"
                  "  |\n"
                  "first different line: 2\n"
                  "  first value:  |2行目␍\n"
                  "  second value: |2行目\n"},
        ShownCase{"one value a line longer", sjis("ﾚｰｽ\nﾌｧｲﾙ"),
                  sjis("ﾚｰｽ\nﾌｧｲﾙ\n"),
                  "first value (written), Shift_JIS:\n"
                  "  |ﾚｰｽ\n"
                  "  |ﾌｧｲﾙ\n"
                  "second value (wanted), Shift_JIS:\n"
                  "  |ﾚｰｽ\n"
                  "  |ﾌｧｲﾙ\n"
                  "  |\n"
                  "first different line: 3\n"
                  "  first value:  (ends before line 3)\n"
                  "  second value: |\n"},
        // gtest adds the raw bytes of UTF-8 after the escapes, newlines and
        // all, where they could pass for the next expression.
        ShownCase{"UTF-8 values", "ゾルテア\n  1\n", "ゾルテア\n  2\n",
                  "first value (written), UTF-8:\n"
                  "  |ゾルテア\n"
                  "  |  1\n"
                  "  |\n"
                  "second value (wanted), UTF-8:\n"
                  "  |ゾルテア\n"
                  "  |  2\n"
                  "  |\n"
                  "first different line: 2\n"
                  "  first value:  |  1\n"
                  "  second value: |  2\n"}),
    RowName());

// gtest ends a literal after a \x escape where a hex digit follows, so that
// テ (83 65) comes out as "\x83" "e": the pieces are one value.
TEST(ReadableFailures, JoinsTheLiteralsAHexEscapeSplits) {
  // ア is 83 41, and 41 is the letter A, itself a hex digit. The literal therefore breaks again
  // before "ABAD"; unbroken, \x83ABAD would read as one escape.
  const std::string message =
      failure_of(sjis("テア") + "BAD", sjis("テア") + "Bad");
  // Makes sure that gtest did split the value twice, since otherwise the test could pass without
  // any pieces to join.
  ASSERT_NE(message.find(R"("\x83" "e\x83" "ABAD")"), std::string::npos);
  EXPECT_EQ(readable_failure_text(message),
            HEADING +
                "first value (written), Shift_JIS:\n"
                "  |テアBAD\n"
                "second value (wanted), Shift_JIS:\n"
                "  |テアBad\n"
                "first different line: 1\n"
                "  first value:  |テアBAD\n"
                "  second value: |テアBad\n");
}

// Where the value is the expression's own text, gtest prints no "Which
// is": a literal in the test is its own value.
TEST(ReadableFailures, ReadsALiteralExpressionAsItsValue) {
  ::testing::TestPartResultArray caught;
  {
    const ::testing::ScopedFakeTestPartResultReporter catcher(&caught);
    // Two literals, because \x83e in one would be a single escape too large for a char. The macro
    // keeps this spelling as the expression, with one blank between the pieces, and that equals
    // gtest's own print of the value.
    EXPECT_EQ(
        "\x83"
        "e\r\n",
        sjis("テ"));
  }
  // Has to stop the test here, as gtest aborts the program when asked for a part that the array
  // does not hold.
  ASSERT_EQ(caught.size(), 1);
  const std::string message = caught.GetTestPartResult(0).message();
  // The second expression follows the first directly, which shows that gtest left out "Which is"
  // and that the case under test really arose.
  ASSERT_NE(message.find("\n  \"\\x83\" \"e\\r\\n\"\n  sjis("),
            std::string::npos);
  // The label keeps the expression as written in the source, backslashes included, while the lines
  // below it are decoded. The values also differ in their number of lines, two against one, but
  // only the first difference is reported.
  EXPECT_EQ(readable_failure_text(message),
            HEADING +
                "first value (\"\\x83\" \"e\\r\\n\"), Shift_JIS:\n"
                "  |テ␍\n"
                "  |\n"
                "second value (sjis(\"テ\")), Shift_JIS:\n"
                "  |テ\n"
                "first different line: 1\n"
                "  first value:  |テ␍\n"
                "  second value: |テ\n");
}

// Each assertion reaches the empty result in its own way: the file names are printable ASCII, the
// numbers are no string literals, EXPECT_NE has another heading, and the container ends the
// reading at the first value. Where no string value was read, nothing is left to show.
TEST(ReadableFailures, AddsNothingWhereGtestShowsTheValuesReadably) {
  const std::string shift_jis = sjis("ﾌｧｲﾙ");
  ::testing::TestPartResultArray caught;
  {
    const ::testing::ScopedFakeTestPartResultReporter catcher(&caught);
    EXPECT_EQ(std::string("odds.txt"), std::string("odds.csv"));
    EXPECT_EQ(1, 2);
    EXPECT_NE(shift_jis, shift_jis);
    // A container may print over several lines; it is left as it is.
    EXPECT_EQ(std::vector<std::string>{shift_jis}, std::vector<std::string>{});
  }
  // All four have to fail, or the loop would pass with one kind untried.
  ASSERT_EQ(caught.size(), 4);
  for (int part = 0; part < caught.size(); ++part)
    EXPECT_EQ(readable_failure_text(caught.GetTestPartResult(part).message()),
              "")
        << caught.GetTestPartResult(part).message();
}

}  // namespace
}  // namespace zoltea::testing
