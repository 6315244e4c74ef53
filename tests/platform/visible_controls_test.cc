/*
 * Checks a sink that replaces control bytes by a visible mark and passes TAB, LF and CR LF on.
 * Each row is a series of writes, a close and the text that must have reached the sink below.
 */
#include "platform/visible_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/memory_stream.h"
#include "support/test_names.h"

namespace zoltea {
namespace {

struct ShownCase {
  const char* name;
  std::vector<std::string> writes;  // one after another, then the close
  std::string shown;
};

void PrintTo(const ShownCase& row, std::ostream* out) { *out << row.name; }

class VisibleControlsTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(VisibleControlsTest, ReplacesEveryControlButTheLayoutOfTheText) {
  const ShownCase& row = GetParam();
  std::string out;
  MemorySink memory(out);
  VisibleControlsSink sink(memory, "<?>");
  for (const std::string& write : row.writes)
    EXPECT_EQ(sink.write_all(write.data(), write.size()), 0);
  // A CR at the end of a write is undecided until the next byte or the close, so the row ending in
  // "a\r" gets its mark here at the latest.
  EXPECT_EQ(sink.close(), 0);
  EXPECT_EQ(out, row.shown);
}

// In "a\r\r\n" the first CR is marked because no LF follows it directly. Of an escape sequence the
// ESC alone is replaced and the rest stays readable. Bytes from 0x80 up pass, since they belong to
// characters in both encodings.
INSTANTIATE_TEST_SUITE_P(
    Bytes, VisibleControlsTest,
    ::testing::Values(
        ShownCase{
            "CR LF, LF and TAB go through", {"a\tb\r\nc\nd"}, "a\tb\r\nc\nd"},
        ShownCase{"a CR LF cut between two writes", {"a\r", "\nb"}, "a\r\nb"},
        ShownCase{"a CR of its own", {"a\rb"}, "a<?>b"},
        ShownCase{"a CR before another CR LF", {"a\r\r\n"}, "a<?>\r\n"},
        ShownCase{"a CR that ends the text", {"a\r"}, "a<?>"},
        ShownCase{"escape sequences and the bell",
                  {"\x1B]0;title\x07\x1B[2J"},
                  "<?>]0;title<?><?>[2J"},
        ShownCase{"NUL, the others below 0x20 and DEL",
                  {std::string("\x00\x01\x1F\x7F", 4)},
                  "<?><?><?><?>"},
        ShownCase{"Shift_JIS and UTF-8 unchanged",
                  {"\x83\x5D\x83\x8B\xB1 \xE3\x82\xBE\x80\xFF"},
                  "\x83\x5D\x83\x8B\xB1 \xE3\x82\xBE\x80\xFF"}),
    testing::RowName());

}  // namespace
}  // namespace zoltea
