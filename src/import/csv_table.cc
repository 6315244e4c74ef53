/*
 * Reads table rows from a byte source, checking size and text encoding as it goes. next_row asks
 * read_line for one physical line at a time and hands it to take_line until the row is complete,
 * with quoted_ carrying an open quote from line to line. The first line that is not plain ASCII,
 * or a byte-order mark, settles the encoding that later lines must fit. A failure is kept in
 * status_ and ends the reading, so after a false the caller must look at the status to tell an
 * error from the end.
 */
#include "import/csv_table.h"

#include <algorithm>
#include <utility>

#include "import/import_texts.h"
#include "text/number_format.h"

namespace zoltea {

namespace {

// The cast keeps bytes from 0x80 up positive where char is signed; without it the range tests on
// lead bytes would fail.
unsigned byte_at(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

bool is_control(unsigned byte) {
  return (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') ||
         byte == 0x7F;
}

bool is_continuation(std::string_view bytes, std::size_t at) {
  return at < bytes.size() && (byte_at(bytes, at) & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence at `at`, or 0 when none starts there
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t utf8_sequence(std::string_view bytes, std::size_t at) {
  const unsigned lead = byte_at(bytes, at);
  if (lead < 0x80) return is_control(lead) ? 0 : 1;
  std::size_t length;
  // The second byte's range narrows for four leads: E0 80 and F0 80 would be overlong, ED A0 a
  // surrogate, F4 90 past U+10FFFF. For E3 81 82 the full range holds and the length is 3.
  unsigned low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  const unsigned second = byte_at(bytes, at + 1);
  if (second < low || second > high) return 0;
  for (std::size_t next = 2; next < length; ++next) {
    if (!is_continuation(bytes, at + next)) return 0;
  }
  return length;
}

// The length of the Shift_JIS (code page 932) character at `at`, or 0.
std::size_t shift_jis_character(std::string_view bytes, std::size_t at) {
  const unsigned lead = byte_at(bytes, at);
  if (lead < 0x80) return is_control(lead) ? 0 : 1;
  if (lead >= 0xA1 && lead <= 0xDF) return 1;  // half-width katakana
  if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) {
    if (at + 1 >= bytes.size()) return 0;
    const unsigned trail = byte_at(bytes, at + 1);
    // A trail byte may lie in the ASCII range, as in 83 5C, so the pair has to be stepped over as
    // one character.
    const bool valid =
        (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
    return valid ? 2 : 0;
  }
  return 0;
}

// Whether `measure` takes every character of `bytes`.
template <typename Measure>
bool all_valid(std::string_view bytes, Measure measure) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = measure(bytes, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

bool all_ascii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char byte) { return (byte & 0x80) == 0; });
}

// Only a single blank cell counts; a row of just a comma has two cells and is kept.
bool is_blank_row(const std::vector<std::string>& fields) {
  return fields.size() == 1 &&
         fields[0].find_first_not_of(" \t") == std::string::npos;
}

// "<N><text>".
Status line_failure(long long line, std::string_view text) {
  return Status::failure(integer_text(line) + std::string(text));
}

}  // namespace

bool CsvReader::next_row(std::vector<std::string>& fields) {
  for (;;) {
    // Remembers where the row starts, so that an unclosed quote is reported at its first line and
    // not at the end of the input.
    row_line_ = line_number_ + 1;
    row_size_ = 0;
    if (!read_line()) return false;
    fields.assign(1, std::string());
    quoted_ = false;
    while (!take_line(fields)) {
      // If the input ends inside quotes the status is still ok and the open quote becomes the
      // failure; an earlier failure is left as it is.
      if (!read_line())
        return status_.is_ok() ? fail(line_failure(row_line_, OPEN_QUOTE))
                               : false;
    }
    if (!is_blank_row(fields)) return true;
  }
}

bool CsvReader::take_line(std::vector<std::string>& fields) {
  return take_csv_line(line_, quoted_, fields);
}

bool CsvReader::fail(Status status) {
  status_ = std::move(status);
  ended_ = true;
  return false;
}

bool CsvReader::read_line() {
  line_.clear();
  while (!ended_) {
    if (input_.position == input_.end && !input_.refill()) {
      if (input_.error != 0) {
        return fail(Status::failure_with_errno(INPUT_READ_FAILED_MESSAGE,
                                               input_.error));
      }
      // The end of input still lets a last line without a newline through, as line_ holds its
      // bytes.
      ended_ = true;
      break;
    }
    const char* from = input_.bytes + input_.position;
    const std::size_t count = input_.end - input_.position;
    const char* stop = std::find_if(from, from + count, [](char byte) {
      return byte == '\n' || byte == CTRL_Z;
    });
    const bool at_stop = stop != from + count;
    // The newline is taken with the line but Ctrl-Z is not: "ab" gives 3 bytes before a newline
    // and 2 before Ctrl-Z.
    const std::size_t taken =
        static_cast<std::size_t>(stop - from) + (at_stop && *stop == '\n');
    // Tested before appending, and with the row's earlier lines included, so a quoted field
    // running over many lines cannot grow past the limit.
    if (row_size_ + line_.size() + taken > TABLE_ROW_LIMIT) {
      return fail(line_failure(
          row_line_, std::string(LINE_IS) +
                         integer_text(static_cast<long long>(TABLE_ROW_LIMIT)) +
                         std::string(TOO_LONG_TAIL)));
    }
    line_.append(from, taken);
    input_.position += taken;
    if (!at_stop) continue;
    if (*stop == CTRL_Z) ended_ = true;
    break;
  }
  // A blank line still holds its newline, so an empty line_ means that nothing was left to read.
  if (line_.empty() && ended_) return false;
  ++line_number_;
  row_size_ += line_.size();
  if (line_number_ == 1 && line_.starts_with(UTF8_BOM)) {
    line_.erase(0, UTF8_BOM.size());
    decided_ = true;
    deciding_line_ = 1;
  }
  return check_encoding();
}

bool CsvReader::check_encoding() {
  const bool utf8 = all_valid(line_, utf8_sequence);
  const bool shift_jis = all_valid(line_, shift_jis_character);
  if (!utf8 && !shift_jis) return fail(line_failure(line_number_, NOT_TEXT));
  if (!decided_) {
    // An ASCII line fits both encodings and decides nothing.
    if (all_ascii(line_)) return true;
    decided_ = true;
    deciding_line_ = line_number_;
    // A line valid in both encodings is taken as UTF-8.
    encoding_ = utf8 ? TextEncoding::utf8 : TextEncoding::shift_jis;
    return true;
  }
  if (encoding_ == TextEncoding::utf8 ? utf8 : shift_jis) return true;
  // In the other encoding: a table of mixed lines, unless this is the line
  // whose byte-order mark said UTF-8.
  if (deciding_line_ == line_number_)
    return fail(line_failure(line_number_, NOT_TEXT));
  return fail(line_failure(line_number_, std::string(MIXED_ENCODING_HEAD) +
                                             integer_text(deciding_line_) +
                                             std::string(MIXED_ENCODING_TAIL)));
}

}  // namespace zoltea
