#include "import/import_run.h"

#include <string>

#include "import/o1_record.h"
#include "import/race_block_writer.h"
#include "platform/record_reader.h"
#include "platform/text_writer.h"
#include "shell/program_shell.h"
#include "text/family_texts.h"
#include "text/number_format.h"

namespace zoltea {

namespace {

// 指定されたO1ﾌｧｲﾙは存在しません。
constexpr std::string_view O1_FILE_MISSING_MESSAGE =
    "\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xBD\x4F\x31\xCC\xA7\xB2\xD9\x82\xCD"
    "\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// O1ﾌｧｲﾙ読込み処理が異常終了しました。
constexpr std::string_view O1_READ_FAILED_MESSAGE =
    "\x4F\x31\xCC\xA7\xB2\xD9\x93\xC7\x8D\x9E\x82\xDD\x8F\x88\x97\x9D\x82\xAA"
    "\x88\xD9\x8F\xED\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42";
// "<N>行目のO1ﾚｺｰﾄﾞに異常があります。"
constexpr std::string_view BAD_RECORD_MESSAGE =
    "\x8D\x73\x96\xDA\x82\xCC\x4F\x31\xDA\xBA\xB0\xC4\xDE\x82\xC9\x88\xD9\x8F"
    "\xED\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81\x42";
// "レースを変換しました。\n"
constexpr std::string_view SUMMARY_TAIL =
    "\x83\x8C\x81\x5B\x83\x58\x82\xF0\x95\xCF\x8A\xB7\x82\xB5\x82\xDC\x82\xB5"
    "\x82\xBD\x81\x42\n";

Status bad_record(long long line_number) {
  return Status::failure(
      std::string(format_integer(line_number, 0, Padding::blanks).view()) +
      std::string(BAD_RECORD_MESSAGE));
}

// A line cut at the limit is no record: an O1 line that long is a malformed
// one, any other line is passed over like every line of another type.
O1Parse parse_line(const RecordLine& line, O1Record& record) {
  if (!line.over_long) return parse_o1_record(line.text(), record);
  return line.text().starts_with("O1") ? O1Parse::malformed
                                       : O1Parse::other_type;
}

Status convert_records(RecordReader& reader, TextWriter& out,
                       long long& races) {
  RecordLine line;
  long long line_number = 0;
  O1Record record;
  for (;;) {
    const RecordStatus read = reader.read_record(line);
    if (read == RecordStatus::end_of_file) return Status::ok();
    if (read == RecordStatus::read_error) {
      return Status::failure_with_errno(O1_READ_FAILED_MESSAGE, reader.error());
    }
    ++line_number;
    switch (parse_line(line, record)) {
      case O1Parse::other_type:
        continue;
      case O1Parse::malformed:
        return bad_record(line_number);
      case O1Parse::record:
        write_race_block(out, record);
        ++races;
        break;
    }
  }
}

// The conversion over an open input and output; the output is closed before
// the summary, so that a failed close is reported in its place.
Status convert(ByteSource& o1_source, ByteSink& odds_sink, TextWriter& errors) {
  RecordReader reader(o1_source);
  TextWriter out(odds_sink);
  long long races = 0;
  const Status status = convert_records(reader, out, races);
  out.close();
  if (!status.is_ok()) return status;
  const Status closed = output_write_status(out);
  if (!closed.is_ok()) return closed;
  write_summary_line(errors, races, SUMMARY_TAIL);
  return Status::ok();
}

Status import_files(int argument_count, const char* const* arguments,
                    TextWriter& errors) {
  if (argument_count != 2) return Status::failure(WRONG_ARGUMENTS_MESSAGE);
  InputFile o1;
  Status status = o1.open(arguments[0], O1_FILE_MISSING_MESSAGE);
  if (!status.is_ok()) return status;
  NewOutput odds;
  status = odds.create(arguments[1]);
  if (!status.is_ok()) return status;
  status = convert(o1.source(), odds.sink(), errors);
  if (!status.is_ok()) odds.remove();
  return status;
}

}  // namespace

int import_on_streams(ByteSource& o1_source, ByteSink& odds_sink,
                      ByteSink& error_sink) {
  return run_program(error_sink, [&](TextWriter& errors) {
    return convert(o1_source, odds_sink, errors);
  });
}

int run_import(int argument_count, const char* const* arguments,
               ByteSink& error_sink) {
  return run_program(error_sink, [&](TextWriter& errors) {
    return import_files(argument_count, arguments, errors);
  });
}

}  // namespace zoltea
