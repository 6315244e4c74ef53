/*
 * Checks how LineReader turns the bytes of a source into text lines: CR dropped, newline kept,
 * Ctrl-Z taken as the end, NUL cutting a line, and long lines handed out in pieces of at most 255
 * bytes. Table rows pair an input with its expected lines, and lines_of collects what the reader
 * returns for one input and one read size. The tests after the table add a long input and the
 * calls whose final status or error number matters.
 */
#include "platform/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/memory_stream.h"
#include "support/once_source.h"
#include "support/test_names.h"

namespace zoltea {
namespace {

// Every line the reader delivers for `input`, with reads cut to `chunk` bytes.
std::vector<std::string> lines_of(std::string_view input,
                                  std::size_t chunk = SIZE_MAX) {
  MemorySource source(input, chunk);
  LineReader reader(source);
  std::vector<std::string> lines;
  Line line;
  // The end of the file and a read error both stop this loop, so a table row cannot tell them
  // apart; the tests of the statuses call read_line themselves.
  while (reader.read_line(line) == ReadStatus::line) {
    // A terminator stands right behind the content, so a full piece of 255 bytes needs a 256th for
    // it.
    EXPECT_EQ(line.bytes[line.length], '\0');
    lines.emplace_back(line.text());
  }
  return lines;
}

struct ReadCase {
  const char* name;
  std::string input;
  std::vector<std::string> lines;
};

// GoogleTest finds this through the namespace of its argument; without it a failing row would be
// shown as the raw bytes of the struct.
void PrintTo(const ReadCase& row, std::ostream* out) { *out << row.name; }

class LineReaderTest : public ::testing::TestWithParam<ReadCase> {};

// Read size 1 parts every CR from its LF, and 254 ends the first read just before the newline of
// the 254-byte row, so a line begun in one read must carry on in the next.
TEST_P(LineReaderTest, DeliversLinesByTextModeRules) {
  const ReadCase& row = GetParam();
  // The same lines whatever the reads of the source deliver at a time.
  for (std::size_t chunk : {SIZE_MAX, std::size_t{1}, std::size_t{2},
                            std::size_t{7}, std::size_t{254}}) {
    EXPECT_EQ(lines_of(row.input, chunk), row.lines)
        << row.name << ", chunk " << chunk;
  }
}

const std::string A254(254, 'a');
const std::string A255(255, 'a');

// Literals are split after \x1A because a following c or e would be read as another hex digit. The
// NUL rows pass a length, since the string would otherwise stop at the NUL. 254 bytes and a
// newline make 255 and fit one piece; 255 bytes fill it, so the newline follows alone.
INSTANTIATE_TEST_SUITE_P(
    Rules, LineReaderTest,
    ::testing::Values(
        ReadCase{"empty file", "", {}},
        ReadCase{"lines keep their newline", "ab\ncd\n", {"ab\n", "cd\n"}},
        ReadCase{"last line without newline", "ab\ncd", {"ab\n", "cd"}},
        ReadCase{"empty lines", "\n\n", {"\n", "\n"}},
        ReadCase{"CR LF reads as LF", "ab\r\ncd\r\n", {"ab\n", "cd\n"}},
        ReadCase{"CR inside a line is dropped", "a\rb\r\r\n", {"ab\n"}},
        ReadCase{"lone CR lines join", "ab\rcd\r", {"abcd"}},
        ReadCase{"Ctrl-Z at line start ends the file",
                 "ab\n\x1A"
                 "cd\n",
                 {"ab\n"}},
        ReadCase{"Ctrl-Z inside a line ends it",
                 "ab\ncd\x1A"
                 "ef\ngh\n",
                 {"ab\n", "cd"}},
        ReadCase{"NUL ends the line's content",
                 std::string("ab\0cd\nef\n", 9),
                 {"ab", "ef\n"}},
        ReadCase{"NUL first gives an empty line",
                 std::string("\0x\ny\n", 5),
                 {"", "y\n"}},
        ReadCase{"254 bytes and newline fit one read",
                 A254 + "\nb\n",
                 {A254 + "\n", "b\n"}},
        ReadCase{"255 bytes then the newline alone",
                 A255 + "\nb\n",
                 {A255, "\n", "b\n"}},
        ReadCase{"CR does not count toward 255", A254 + "\r\n", {A254 + "\n"}},
        ReadCase{"300 bytes read as 255 and 45",
                 std::string(300, 'x') + "\n",
                 {std::string(255, 'x'), std::string(45, 'x') + "\n"}},
        ReadCase{"long line without newline",
                 std::string(600, 'y'),
                 {std::string(255, 'y'), std::string(255, 'y'),
                  std::string(90, 'y')}}),
    testing::RowName());

TEST(LineReader, LinesSpanTheBufferBoundary) {
  // Lines of 100 bytes over several 64 KiB refills come out whole.
  std::string input;
  // 200000 bytes in all. A boundary at 65536 falls 36 bytes into the 656th line, and the changing
  // letter shows a line that is repeated or swapped with its neighbour.
  for (int i = 0; i < 2000; ++i) input += std::string(99, 'a' + i % 26) + "\n";
  const auto lines = lines_of(input);
  ASSERT_EQ(lines.size(), 2000u);
  for (int i = 0; i < 2000; ++i) {
    ASSERT_EQ(lines[i], std::string(99, 'a' + i % 26) + "\n") << i;
  }
}

TEST(LineReader, ReportsAReadErrorWithItsNumber) {
  // The partial line before the failure is not delivered.
  MemorySource source("a\nb", SIZE_MAX, 5);
  LineReader reader(source);
  Line line;
  ASSERT_EQ(reader.read_line(line), ReadStatus::line);
  EXPECT_EQ(line.text(), "a\n");
  EXPECT_EQ(reader.read_line(line), ReadStatus::read_error);
  EXPECT_EQ(reader.error(), 5);
}

TEST(LineReader, NothingIsReadAfterCtrlZ) {
  testing::CtrlZOnceSource source;
  LineReader reader(source);
  Line line;
  ASSERT_EQ(reader.read_line(line), ReadStatus::line);
  EXPECT_EQ(line.text(), "a");
  // The first line was cut by Ctrl-Z and has no newline; the end has to hold for the second call
  // as well as the first.
  EXPECT_EQ(reader.read_line(line), ReadStatus::end_of_file);
  EXPECT_EQ(reader.read_line(line), ReadStatus::end_of_file);
}

}  // namespace
}  // namespace zoltea
