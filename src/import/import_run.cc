#include "import/import_run.h"

#include <string>

#include "driver/messages.h"
#include "import/o1_record.h"
#include "import/race_block_writer.h"
#include "platform/files.h"
#include "platform/text_writer.h"
#include "report/number_format.h"

namespace zoltea {

namespace {

// 指定されたO1ﾌｧｲﾙは存在しません。
constexpr std::string_view O1_FILE_MISSING_MESSAGE =
    "\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xBD\x4F\x31\xCC\xA7\xB2\xD9\x82\xCD"
    "\x91\xB6\x8D\xDD\x82"
    "\xB5\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// O1ﾌｧｲﾙ読込み処理が異常終了しました。
constexpr std::string_view O1_READ_FAILED_MESSAGE =
    "\x4F\x31\xCC\xA7\xB2\xD9\x93\xC7\x8D\x9E\x82\xDD\x8F\x88\x97\x9D\x82\xAA"
    "\x88\xD9\x8F\xED\x8F"
    "\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42";
// "<N>行目のO1ﾚｺｰﾄﾞに異常があります。"
constexpr std::string_view BAD_RECORD_MESSAGE =
    "\x8D\x73\x96\xDA\x82\xCC\x4F\x31\xDA\xBA\xB0\xC4\xDE\x82\xC9\x88\xD9\x8F"
    "\xED\x82\xAA\x82\xA0"
    "\x82\xE8\x82\xDC\x82\xB7\x81\x42";
// "ゾルテア:  ", "レースを変換しました。\n"
constexpr std::string_view SUMMARY_HEAD = "\x83\x5D\x83\x8B\x83\x65\x83\x41:  ";
constexpr std::string_view SUMMARY_TAIL =
    "\x83\x8C\x81\x5B\x83\x58\x82\xF0\x95\xCF\x8A\xB7\x82\xB5\x82\xDC\x82\xB5"
    "\x82\xBD\x81\x42\n";

// A line longer than this is no record of any type we read.
constexpr std::size_t LONGEST_LINE = 4096;

// Lines of the O1 file: split at LF, a CR before the LF dropped; a line that
// starts with Ctrl-Z ends the file.
class RecordReader {
 public:
  explicit RecordReader(ByteSource& source) : source_(source) {}

  // False at end of file. A read error stops the run.
  bool next(std::string& line, TextWriter& errors) {
    line.clear();
    bool any = false;
    for (;;) {
      if (position_ == end_) {
        const ReadResult result = source_.read_some(buffer_, sizeof buffer_);
        if (result.error != 0)
          fail_with_errno(errors, O1_READ_FAILED_MESSAGE, result.error);
        position_ = 0;
        end_ = result.count;
        if (end_ == 0) break;
      }
      const char byte = buffer_[position_++];
      any = true;
      if (byte == '\n') break;
      if (line.size() <= LONGEST_LINE) line += byte;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '\x1A') return false;
    return any;
  }

 private:
  ByteSource& source_;
  char buffer_[64 * 1024];
  std::size_t position_ = 0;
  std::size_t end_ = 0;
};

void convert(ByteSource& o1_source, TextWriter& out, TextWriter& errors) {
  RecordReader reader(o1_source);
  std::string line;
  long long line_number = 0;
  long long races = 0;
  O1Record record;
  while (reader.next(line, errors)) {
    ++line_number;
    switch (parse_o1_record(line, record)) {
      case O1Parse::other_type:
        continue;
      case O1Parse::malformed:
        fail(errors,
             std::string(
                 format_integer(line_number, 0, Padding::blanks).view()) +
                 std::string(BAD_RECORD_MESSAGE));
      case O1Parse::record:
        write_race_block(out, record);
        ++races;
        break;
    }
  }
  out.close();
  fail_if_write_failed(out, errors);
  errors.put(SUMMARY_HEAD);
  errors.put(format_integer(races, 5, Padding::blanks).view());
  errors.put(SUMMARY_TAIL);
}

}  // namespace

int import_on_streams(ByteSource& o1_source, ByteSink& odds_sink,
                      ByteSink& error_sink) {
  TextWriter errors(error_sink);
  try {
    TextWriter out(odds_sink);
    convert(o1_source, out, errors);
  } catch (const RunStopped& stop) {
    errors.flush();
    return stop.status;
  }
  errors.flush();
  return EXIT_STATUS_SUCCESS;
}

int run_import(int argument_count, const char* const* arguments,
               ByteSink& error_sink) {
  TextWriter errors(error_sink);
  const char* output_path = nullptr;
  try {
    if (argument_count != 2) fail(errors, WRONG_ARGUMENTS_MESSAGE);
    const OpenResult o1_file = open_for_reading(arguments[0]);
    if (o1_file.fd < 0)
      fail_with_errno(errors, O1_FILE_MISSING_MESSAGE, o1_file.error);
    FileSource o1_source(o1_file.fd);
    if (path_exists(arguments[1])) fail(errors, REPORT_EXISTS_MESSAGE);
    const OpenResult output = create_new_file(arguments[1]);
    if (output.fd < 0)
      fail_with_errno(errors, REPORT_CREATE_FAILED_MESSAGE, output.error);
    output_path = arguments[1];
    FileSink odds_sink(output.fd, true);
    TextWriter out(odds_sink);
    convert(o1_source, out, errors);
  } catch (const RunStopped& stop) {
    // The half-written odds file is of no use to anyone: it goes.
    if (output_path != nullptr) remove_file(output_path);
    errors.flush();
    return stop.status;
  }
  errors.flush();
  return EXIT_STATUS_SUCCESS;
}

}  // namespace zoltea
