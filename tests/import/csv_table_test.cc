#include "import/csv_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/sjis.h"
#include "support/test_names.h"

namespace zoltea {
namespace {

struct EncodingCase {
  const char* name;
  std::string bytes;
  bool is_text;
  TextEncoding encoding;
  long long bad_line;
};

void PrintTo(const EncodingCase& row, std::ostream* out) { *out << row.name; }

class EncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingTest, TellsUtf8FromShiftJis) {
  const EncodingCase& row = GetParam();
  const EncodingCheck check = check_encoding(row.bytes);
  EXPECT_EQ(check.is_text, row.is_text);
  if (row.is_text) {
    EXPECT_EQ(check.encoding, row.encoding);
  } else {
    EXPECT_EQ(check.bad_line, row.bad_line);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, EncodingTest,
    ::testing::Values(EncodingCase{"ASCII is UTF-8", "a,b\r\n1,2\n", true,
                                   TextEncoding::utf8, 0},
                      EncodingCase{"UTF-8 with a BOM", "\xEF\xBB\xBF東京,\t1\n",
                                   true, TextEncoding::utf8, 0},
                      EncodingCase{"four-byte UTF-8", "\xF0\x9F\x90\x8E", true,
                                   TextEncoding::utf8, 0},
                      EncodingCase{"Shift_JIS kanji and half-width kana",
                                   testing::sjis("東京,ｵｯｽﾞ\n"), true,
                                   TextEncoding::shift_jis, 0},
                      EncodingCase{"code page 932 NEC row", "\x87\x40\x87\x9C",
                                   true, TextEncoding::shift_jis, 0},
                      EncodingCase{"overlong UTF-8 is Shift_JIS", "\xC0\xAF",
                                   true, TextEncoding::shift_jis, 0},
                      EncodingCase{"lead byte at the end", "ab\ncd\x82", false,
                                   TextEncoding::shift_jis, 2},
                      EncodingCase{"trail byte out of range", "a\n\n\x81\x20",
                                   false, TextEncoding::shift_jis, 3},
                      EncodingCase{"0xFF", "\xFF", false,
                                   TextEncoding::shift_jis, 1},
                      EncodingCase{"a control byte", "a\x01", false,
                                   TextEncoding::shift_jis, 1}),
    testing::RowName());

std::vector<std::vector<std::string>> rows_of(std::string_view text,
                                              RowStatus& end) {
  CsvReader reader(text);
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> fields;
  while ((end = reader.next_row(fields)) == RowStatus::row)
    rows.push_back(fields);
  return rows;
}

TEST(CsvReader, SplitsRowsAsRfc4180QuotesThem) {
  RowStatus end;
  const auto rows = rows_of(
      "a,b,c\r\n"
      "\"x,y\",\"say \"\"hi\"\"\",\n"
      "\n"
      "   \r\n"
      "\"two\nlines\",last\r\n"
      "no end",
      end);
  EXPECT_EQ(end, RowStatus::end);
  const std::vector<std::vector<std::string>> expected = {
      {"a", "b", "c"},
      {"x,y", "say \"hi\"", ""},
      {"two\nlines", "last"},
      {"no end"}};
  EXPECT_EQ(rows, expected);
}

TEST(CsvReader, CountsLinesAndStopsAtAnOpenQuote) {
  CsvReader reader("h\n\"a\nb\"\n\nc\n\"open\nquote");
  std::vector<std::string> fields;
  const long long starts[] = {1, 2, 5};
  for (long long line : starts) {
    ASSERT_EQ(reader.next_row(fields), RowStatus::row);
    EXPECT_EQ(reader.row_line(), line);
  }
  EXPECT_EQ(reader.next_row(fields), RowStatus::open_quote);
  EXPECT_EQ(reader.row_line(), 6);
}

}  // namespace
}  // namespace zoltea
