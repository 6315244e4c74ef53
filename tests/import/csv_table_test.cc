/*
 * Feeds CSV text from memory to CsvReader in small pieces and checks the rows, the lines they
 * began on, the detected encoding and the final status. Every test reads through read_table, which
 * gathers all of that into a TableRead, so a test supplies only bytes and expectations. A
 * parameterized table covers how the encoding is chosen or refused; the plain tests cover quoting,
 * bad endings, Ctrl-Z and read errors. Expected failure texts are written in UTF-8 and go through
 * sjis() before comparison, because the reader's messages are Shift_JIS.
 */
#include "import/csv_table.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/memory_stream.h"
#include "support/sjis.h"
#include "support/test_names.h"

namespace zoltea {
namespace {

using testing::sjis;

// Also holds what was read before a failure: rows and lines grow together, one entry each per row
// returned, and status tells whether the table ended or broke off.
struct TableRead {
  std::vector<std::vector<std::string>> rows;
  std::vector<long long> lines;  // where each row began
  TextEncoding encoding;
  Status status = Status::ok();
};

// Every row of `bytes`, read `chunk` bytes at a time.
TableRead read_table(std::string_view bytes, std::size_t chunk = 3,
                     int error_at_end = 0) {
  MemorySource source(bytes, chunk, error_at_end);
  CsvReader reader(source);
  TableRead read;
  std::vector<std::string> fields;
  // next_row returns false both at the end of the table and on a failure, so status() is taken
  // after the loop to tell the two apart. encoding() waits too, since the line that decides it may
  // come late.
  while (reader.next_row(fields)) {
    read.rows.push_back(fields);
    read.lines.push_back(reader.row_line());
  }
  read.encoding = reader.encoding();
  read.status = reader.status();
  return read;
}

struct EncodingCase {
  const char* name;
  std::string bytes;
  // Compared only when failure is null; the cases that expect a failure carry utf8 here just to
  // fill the field.
  TextEncoding encoding;
  const char* failure;  // UTF-8, or null when the table reads to its end
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const EncodingCase& row, std::ostream* out) { *out << row.name; }

class EncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingTest, TheFirstLineBeyondAsciiDecides) {
  const EncodingCase& row = GetParam();
  const TableRead read = read_table(row.bytes);
  if (row.failure == nullptr) {
    EXPECT_TRUE(read.status.is_ok()) << read.status.message();
    EXPECT_EQ(read.encoding, row.encoding);
  } else {
    EXPECT_EQ(read.status.message(), sjis(row.failure));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, EncodingTest,
    ::testing::Values(
        EncodingCase{"ASCII is UTF-8", "a,b\r\n1,2\n", TextEncoding::utf8,
                     nullptr},
        EncodingCase{"UTF-8 with a BOM", "\xEF\xBB\xBF東京,\t1\n",
                     TextEncoding::utf8, nullptr},
        EncodingCase{"four-byte UTF-8", "\xF0\x9F\x90\x8E", TextEncoding::utf8,
                     nullptr},
        EncodingCase{"Shift_JIS kanji and half-width kana",
                     "a\n" + sjis("東京,ｵｯｽﾞ\n"), TextEncoding::shift_jis,
                     nullptr},
        EncodingCase{"code page 932 NEC row", "\x87\x40\x87\x9C",
                     TextEncoding::shift_jis, nullptr},
        EncodingCase{"overlong UTF-8 is Shift_JIS", "\xC0\xAF",
                     TextEncoding::shift_jis, nullptr},
        EncodingCase{"a later line that reads as both keeps the decision",
                     sjis("東京\n") + "\xE6\x9D\xB1\n", TextEncoding::shift_jis,
                     nullptr},
        EncodingCase{"lead byte at the end", "ab\ncd\x82", TextEncoding::utf8,
                     "2行目がUTF-8でもShift_JISでもありません。"},
        EncodingCase{"trail byte out of range", "a\n\n\x81\x20",
                     TextEncoding::utf8,
                     "3行目がUTF-8でもShift_JISでもありません。"},
        EncodingCase{"0xFF", "\xFF", TextEncoding::utf8,
                     "1行目がUTF-8でもShift_JISでもありません。"},
        EncodingCase{"a control byte", "a\x01", TextEncoding::utf8,
                     "1行目がUTF-8でもShift_JISでもありません。"},
        EncodingCase{"a NUL inside a quoted field",
                     std::string("\"a\nb\0\"\n", 7), TextEncoding::utf8,
                     "2行目がUTF-8でもShift_JISでもありません。"},
        EncodingCase{"a Shift_JIS line after UTF-8 ones",
                     "a\n東京\n" + sjis("東京\n"), TextEncoding::utf8,
                     "3行目の文字ｺｰﾄﾞが2行目と違います。"},
        EncodingCase{"a UTF-8 line after Shift_JIS ones",
                     "a\n" + sjis("東京\n") + "\xC3\x80\n", TextEncoding::utf8,
                     "3行目の文字ｺｰﾄﾞが2行目と違います。"},
        EncodingCase{"a Shift_JIS line after a BOM",
                     "\xEF\xBB\xBF"
                     "a\n" +
                         sjis("東京\n"),
                     TextEncoding::utf8, "2行目の文字ｺｰﾄﾞが1行目と違います。"},
        EncodingCase{"a BOM before Shift_JIS", "\xEF\xBB\xBF" + sjis("東京\n"),
                     TextEncoding::utf8,
                     "1行目がUTF-8でもShift_JISでもありません。"}),
    testing::RowName());

TEST(CsvReader, SplitsRowsAsRfc4180QuotesThemWhereverTheReadsCut) {
  const std::string text =
      "a,b,c\r\n"
      "\"x,y\",\"say \"\"hi\"\"\",\n"
      "\n"
      "   \r\n"
      "\"two\r\nlines\",last\r\n"
      "no end";
  const std::vector<std::vector<std::string>> expected = {
      {"a", "b", "c"},
      {"x,y", "say \"hi\"", ""},
      {"two\r\nlines", "last"},
      {"no end"}};
  // A chunk of 1 cuts between CR and LF and between the two halves of a doubled quote; text.size()
  // hands everything over in one read.
  for (std::size_t chunk :
       {std::size_t{1}, std::size_t{2}, std::size_t{7}, text.size()}) {
    const TableRead read = read_table(text, chunk);
    EXPECT_TRUE(read.status.is_ok()) << chunk;
    EXPECT_EQ(read.rows, expected) << chunk;
    EXPECT_EQ(read.lines, (std::vector<long long>{1, 2, 5, 7})) << chunk;
  }
  std::vector<std::string> fields;
  EXPECT_TRUE(split_row("\"Race_ID\",\"a,b\"", fields));
  EXPECT_EQ(fields, (std::vector<std::string>{"Race_ID", "a,b"}));
  EXPECT_FALSE(split_row("a,\"open", fields));
}

TEST(CsvReader, EachWayATableEndsBadlyNamesTheLine) {
  // One byte short of the limit, so that its LF makes the row exactly TABLE_ROW_LIMIT bytes and
  // one more x takes it over.
  const std::string long_line(TABLE_ROW_LIMIT - 1, 'x');
  struct Row {
    const char* name;
    std::string text;
    const char* failure;  // null: the table reads to its end
  };
  // In the last case neither physical line is over the limit alone; two halves of x's plus the
  // quotes and LFs push the whole row past it.
  const Row rows[] = {
      {"an open quote", "h\n\"a\nb\"\n\nc\n\"open\nquote",
       "6行目の引用符が閉じていません。"},
      {"a Ctrl-Z inside a quoted field", "h\n\"a\x1A\"\nb\n",
       "2行目の引用符が閉じていません。"},
      {"a row of the limit, its LF counted", "h\n" + long_line + "\n", nullptr},
      {"a row a byte longer", "h\n" + long_line + "x\n",
       "2行目が65536ﾊﾞｲﾄを超えています。"},
      {"a quoted field of many lines, named by its first",
       "h\n\"" + std::string(TABLE_ROW_LIMIT / 2, 'x') + "\n" +
           std::string(TABLE_ROW_LIMIT / 2, 'x') + "\"\n",
       "2行目が65536ﾊﾞｲﾄを超えています。"},
  };
  for (const Row& row : rows) {
    const TableRead read = read_table(row.text, 4096);
    if (row.failure == nullptr) {
      EXPECT_TRUE(read.status.is_ok()) << row.name << read.status.message();
    } else {
      EXPECT_EQ(read.status.message(), sjis(row.failure)) << row.name;
    }
  }
}

TEST(CsvReader, ACtrlZEndsTheTableAndAFailedReadIsItsErrorNumber) {
  // The row before the Ctrl-Z has no line end and is still returned.
  const TableRead ended = read_table("a,b\n1,2\x1A\n3,4\n");
  EXPECT_TRUE(ended.status.is_ok());
  EXPECT_EQ(ended.rows,
            (std::vector<std::vector<std::string>>{{"a", "b"}, {"1", "2"}}));
  // The source delivers both rows and only then fails, so the rows survive and the status carries
  // the errno.
  const TableRead failed = read_table("a,b\n1,2\n", 3, EIO);
  EXPECT_EQ(failed.rows.size(), 2u);
  EXPECT_EQ(failed.status.form(), Status::Form::with_errno);
  EXPECT_EQ(failed.status.error(), EIO);
}

}  // namespace
}  // namespace zoltea
