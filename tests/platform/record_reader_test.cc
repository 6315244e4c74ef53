/*
 * Checks how RecordReader cuts a source into lines without their endings, where LF or CR LF ends a
 * line and Ctrl-Z ends the file. Content beyond RECORD_LINE_LIMIT is dropped and flagged instead
 * of being returned in further pieces. The table runs each input through records_of at several
 * read sizes, and two separate tests follow the status from call to call.
 */
#include "platform/record_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/memory_stream.h"
#include "support/once_source.h"
#include "support/test_names.h"

namespace zoltea {
namespace {

// Every line the reader delivers for `input`, with reads cut to `chunk`
// bytes; an over-long line is shown with "+" after the part kept.
std::vector<std::string> records_of(std::string_view input,
                                    std::size_t chunk = SIZE_MAX) {
  MemorySource source(input, chunk);
  RecordReader reader(source);
  std::vector<std::string> lines;
  RecordLine line;
  while (reader.read_record(line) == RecordStatus::line) {
    // An over-long line still comes back with the status of a line, so the flag is made visible in
    // the text for the rows to compare.
    lines.emplace_back(std::string(line.text()) + (line.over_long ? "+" : ""));
  }
  return lines;
}

struct RecordCase {
  const char* name;
  std::string input;
  std::vector<std::string> lines;
};

void PrintTo(const RecordCase& row, std::ostream* out) { *out << row.name; }

class RecordReaderTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordReaderTest, DeliversRecordLines) {
  const RecordCase& row = GetParam();
  // With reads of one byte a CR arrives without its successor, so the reader has to wait for the
  // next byte before it knows whether the CR belongs to the line.
  for (std::size_t chunk : {SIZE_MAX, std::size_t{1}, std::size_t{2},
                            std::size_t{7}, std::size_t{4095}}) {
    EXPECT_EQ(records_of(row.input, chunk), row.lines)
        << row.name << ", chunk " << chunk;
  }
}

// The limit counts content alone: this many bytes followed by CR LF are still whole, and one byte
// more sets over_long.
const std::string LIMIT(RECORD_LINE_LIMIT, 'r');

// A CR is dropped before LF, before Ctrl-Z and at the end of the file, and kept elsewhere: of the
// two CRs in "b\r\r\n" the first stays and the second goes with the LF. In the last row 70000
// surplus bytes are skipped up to the newline, so "x" is the next line and not a remainder.
INSTANTIATE_TEST_SUITE_P(
    Rules, RecordReaderTest,
    ::testing::Values(
        RecordCase{"empty file", "", {}},
        RecordCase{"LF ends a line", "O1ab\nO1cd\n", {"O1ab", "O1cd"}},
        RecordCase{"CR LF ends a line", "O1ab\r\nO1cd\r\n", {"O1ab", "O1cd"}},
        RecordCase{"last line without newline", "ab\ncd", {"ab", "cd"}},
        RecordCase{"CR before the end of the file", "ab\r", {"ab"}},
        RecordCase{"empty lines count", "\n\r\n", {"", ""}},
        RecordCase{"CR inside a line stays", "a\rb\r\r\n", {"a\rb\r"}},
        RecordCase{"Ctrl-Z at line start ends the file",
                   "ab\r\n\x1A"
                   "cd\r\n",
                   {"ab"}},
        RecordCase{"Ctrl-Z inside a line ends it and the file",
                   "ab\ncd\x1A"
                   "ef\ngh\n",
                   {"ab", "cd"}},
        RecordCase{"Ctrl-Z after a CR",
                   "ab\r\x1A"
                   "\n",
                   {"ab"}},
        RecordCase{
            "a line at the limit is whole", LIMIT + "\r\nx\n", {LIMIT, "x"}},
        RecordCase{"one byte more is over-long",
                   LIMIT + "s\r\nx\n",
                   {LIMIT + "+", "x"}},
        RecordCase{"an over-long line is read to its end",
                   LIMIT + std::string(70000, 's') + "\nx\n",
                   {LIMIT + "+", "x"}}),
    testing::RowName());

TEST(RecordReader, ReportsAReadErrorWithItsNumber) {
  MemorySource source("O1\nO2", SIZE_MAX, EIO);
  RecordReader reader(source);
  RecordLine line;
  ASSERT_EQ(reader.read_record(line), RecordStatus::line);
  EXPECT_EQ(line.text(), "O1");
  // "O2" is lost here, whereas at a plain end of file an unfinished last line is delivered, as
  // "cd" is in the table.
  EXPECT_EQ(reader.read_record(line), RecordStatus::read_error);
  EXPECT_EQ(reader.error(), EIO);
}

TEST(RecordReader, NothingIsReadAfterCtrlZ) {
  testing::CtrlZOnceSource source;
  RecordReader reader(source);
  RecordLine line;
  ASSERT_EQ(reader.read_record(line), RecordStatus::line);
  EXPECT_EQ(line.text(), "a");
  EXPECT_EQ(reader.read_record(line), RecordStatus::end_of_file);
  // A repeated call after the end must give the same answer rather than go on to what follows the
  // Ctrl-Z.
  EXPECT_EQ(reader.read_record(line), RecordStatus::end_of_file);
}

}  // namespace
}  // namespace zoltea
