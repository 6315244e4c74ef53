/*
 * Reads H1 lines at fixed byte positions into the win and place stakes of a race, and gathers a
 * file's records in order. read_h1_file cuts the byte stream into lines and hands each to
 * parse_h1_record, which reads its numbers through Fields. The first byte that breaks the layout
 * is noted in an H1Fault, which h1_fault turns into the message naming the line. A malformed
 * record ends the read at once, while records taken before it stay in the caller's vector.
 */
#include "fitting/h1_records.h"

#include <string>

#include "platform/interrupt.h"
#include "platform/shift_jis.h"
#include "text/ascii.h"
#include "text/number_format.h"
#include "text/record_texts.h"

namespace zoltea {

namespace {

constexpr std::size_t REFUND_FLAGS = 40;
constexpr std::size_t WIN_BLOCK = 84;
// 84 + 28 entries x 15 bytes = 504, so the place block begins right after the win block.
constexpr std::size_t PLACE_BLOCK = 504;
constexpr std::size_t ENTRY_WIDTH = 15;  // 馬番 2, 票数 11, 人気 2
constexpr std::size_t STAKE_WIDTH = 11;
constexpr std::size_t TOTALS = 28800;
// 28800 + 7 totals x 11 bytes = 28877, one past the shortest record allowed.
constexpr std::size_t REFUNDED_TOTALS = 28877;

class Fields {
 public:
  // Positions are not checked against the line's length, so the caller must have compared it with
  // H1_SHORTEST_LENGTH first. `fault` is the caller's own and is written only on a failure.
  Fields(std::string_view line, H1Fault& fault) : line_(line), fault_(fault) {}

  // The digits at 1-based `position`; false, noting the fault, otherwise.
  bool digits(std::size_t position, std::size_t width, long long& value) {
    value = 0;
    for (std::size_t at = position - 1; at < position - 1 + width; ++at) {
      if (!is_digit(line_[at])) {
        fault_ = {false, at + 1, 0};
        return false;
      }
      value = value * 10 + (line_[at] - '0');
    }
    return true;
  }
  // For fields of up to nine digits, which an int holds; the stakes are eleven digits wide and
  // need digits().
  bool number(std::size_t position, std::size_t width, int& value) {
    long long wide = 0;
    const bool read = digits(position, width, wide);
    value = static_cast<int>(wide);
    return read;
  }
  // A field of digits that holds no value it may: its first byte.
  bool wrong(std::size_t position) {
    fault_ = {false, position, 0};
    return false;
  }
  bool blank(std::size_t position, std::size_t width) const {
    return line_.substr(position - 1, width).find_first_not_of(' ') ==
           std::string_view::npos;
  }

 private:
  std::string_view line_;
  H1Fault& fault_;
};

// A pool's block of horses: an entry whose number is blank is none.
bool read_horses(Fields& fields, std::size_t block, H1Pool& pool) {
  for (int entry = 0; entry < H1_MOST_HORSES; ++entry) {
    const std::size_t at = block + ENTRY_WIDTH * entry;
    // Only the number decides whether the entry counts; the stake of a blank one is not looked at.
    // The third entry of the win block has its number at 84 + 30 = 114 and its stake at 116.
    if (fields.blank(at, 2)) continue;
    int number = 0;
    long long stake = 0;
    if (!fields.number(at, 2, number)) return false;
    // Two digits can give 00 or 29 to 99, and the number is the index into `horses`, so anything
    // outside 1 to 28 has to stop here.
    if (number < 1 || number > H1_MOST_HORSES) return fields.wrong(at);
    if (!fields.digits(at + 2, STAKE_WIDTH, stake)) return false;
    pool.horses[number] = stake;
  }
  return true;
}

Status h1_fault(long long line, const H1Fault& fault) {
  std::string message = integer_text(line) +
                        shift_jis_from_utf8("行目のH1ﾚｺｰﾄﾞに異常があります。");
  if (fault.length) {
    message += std::string(RECORD_LENGTH_HEAD) + integer_text(fault.value) +
               shift_jis_from_utf8("ﾊﾞｲﾄです(") +
               integer_text(static_cast<long long>(H1_SHORTEST_LENGTH)) +
               shift_jis_from_utf8("ﾊﾞｲﾄ以上のはず)。");
  } else {
    message += integer_text(static_cast<long long>(fault.position)) +
               std::string(NOT_DIGITS_TAIL);
  }
  return Status::failure(message);
}

}  // namespace

H1Parse parse_h1_record(std::string_view line, H1Stakes& stakes,
                        H1Fault& fault) {
  if (!line.starts_with("H1")) return H1Parse::other_type;
  if (line.size() < H1_SHORTEST_LENGTH) {
    fault = {true, 0, static_cast<long long>(line.size())};
    return H1Parse::malformed;
  }
  // read_h1_file passes the same object for every line, so without this a horse absent from this
  // record would keep the stake of the one before, and the refund sums below would start from old
  // values.
  stakes = {};
  Fields fields(line, fault);
  int kind = 0;
  RaceKey& key = stakes.key;
  if (!fields.number(3, 1, kind) || !fields.number(12, 4, key.year) ||
      !fields.number(16, 4, key.month_day) ||
      !fields.number(20, 2, key.course_code) ||
      !fields.number(22, 2, key.kai) ||
      !fields.number(24, 2, key.meeting_day) || !fields.number(26, 2, key.race))
    return H1Parse::malformed;
  stakes.data_kind = static_cast<char>('0' + kind);
  if (!read_horses(fields, WIN_BLOCK, stakes.win) ||
      !read_horses(fields, PLACE_BLOCK, stakes.place) ||
      !fields.digits(TOTALS, STAKE_WIDTH, stakes.win.total) ||
      !fields.digits(TOTALS + STAKE_WIDTH, STAKE_WIDTH, stakes.place.total))
    return H1Parse::malformed;
  // The refunded totals are read only when both the record's last fields are whole; a line of
  // 28,876 to 28,952 bytes falls to the flags below.
  if (line.size() >= H1_WHOLE_LENGTH) {
    if (!fields.digits(REFUNDED_TOTALS, STAKE_WIDTH, stakes.win.refunded) ||
        !fields.digits(REFUNDED_TOTALS + STAKE_WIDTH, STAKE_WIDTH,
                       stakes.place.refunded))
      return H1Parse::malformed;
    return H1Parse::record;
  }
  for (int number = 1; number <= H1_MOST_HORSES; ++number) {
    const std::size_t flag =
        REFUND_FLAGS + static_cast<std::size_t>(number) - 1;
    // Horse 5's flag is at position 40 + 5 - 1 = 44, which is index 43. A flagged horse without an
    // entry adds its zero stake.
    if (line[flag - 1] != '1') continue;
    stakes.win.refunded += stakes.win.horses[number];
    stakes.place.refunded += stakes.place.horses[number];
  }
  return H1Parse::record;
}

Status read_h1_file(ByteSource& source, std::vector<H1Stakes>& records) {
  std::string line;
  long long line_number = 0;
  // Counts this file's records only, since `records` may already hold those of files read before.
  bool any = false;
  H1Stakes stakes;
  H1Fault fault{};
  const auto take_line = [&]() {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    switch (parse_h1_record(line, stakes, fault)) {
      case H1Parse::other_type:
        break;
      case H1Parse::malformed:
        return h1_fault(line_number, fault);
      case H1Parse::record:
        any = true;
        records.push_back(stakes);
        break;
    }
    line.clear();
    return Status::ok();
  };
  char buffer[64 * 1024];
  for (;;) {
    // Asked before each block, so an interrupt stops a long file within 64 KB of reading.
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    const ReadResult read = source.read_some(buffer, sizeof buffer);
    if (read.error != 0) {
      return Status::failure_with_errno(
          shift_jis_from_utf8("H1ﾌｧｲﾙ読込み処理が異常終了しました。"),
          read.error);
    }
    bool ended = read.count == 0;
    for (std::size_t at = 0; at < read.count && !ended; ++at) {
      // Ctrl-Z ends the text as an end of file does, and whatever follows it in the block is
      // dropped.
      if (buffer[at] == CTRL_Z) {
        ended = true;
      } else if (buffer[at] == '\n') {
        if (const Status status = take_line(); !status.is_ok()) return status;
      } else {
        line += buffer[at];
      }
    }
    if (ended) break;
  }
  // The last line may lack its newline. An empty rest is no line and must not be counted.
  if (!line.empty()) {
    if (const Status status = take_line(); !status.is_ok()) return status;
  }
  return any ? Status::ok()
             : Status::failure(
                   shift_jis_from_utf8("H1ﾚｺｰﾄﾞが1件もありません。"));
}

}  // namespace zoltea
