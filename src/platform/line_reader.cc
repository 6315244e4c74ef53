#include "platform/line_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zoltea {

namespace {

constexpr bool is_special(char byte) {
  return byte == '\n' || byte == '\r' || byte == CTRL_Z || byte == '\0';
}

// Sixteen bytes compared at once; GCC and Clang lower this to the target's
// vector instructions, or to plain code where there are none.
using Bytes16 = char __attribute__((vector_size(16)));

// Copies the run at `from` that is free of the bytes the text-mode rules act
// on (LF, CR, Ctrl-Z) and of NUL, which ends a line's content, at most
// `count` bytes; returns its length. This is most of the work of reading a
// file, so it goes sixteen bytes at a time.
std::size_t copy_plain_run(const char* from, std::size_t count, char* to) {
  std::size_t at = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; at + 16 <= count; at += 16) {
      Bytes16 chunk;
      std::memcpy(&chunk, from + at, sizeof chunk);
      std::memcpy(to + at, &chunk, sizeof chunk);
      const Bytes16 hits = (chunk == '\n') | (chunk == '\r') |
                           (chunk == CTRL_Z) | (chunk == '\0');
      std::uint64_t halves[2];
      std::memcpy(halves, &hits, sizeof halves);
      if (halves[0] != 0) return at + std::countr_zero(halves[0]) / 8;
      if (halves[1] != 0) return at + 8 + std::countr_zero(halves[1]) / 8;
    }
  }
  for (; at < count && !is_special(from[at]); ++at) to[at] = from[at];
  return at;
}

}  // namespace

ReadStatus LineReader::read_line(Line& line) {
  constexpr std::size_t most = LINE_SIZE - 1;
  constexpr std::size_t no_nul = LINE_SIZE;
  std::size_t count = 0;
  std::size_t first_nul = no_nul;
  while (count < most) {
    if (input_.position == input_.end && !input_.refill()) break;
    const char* from = input_.bytes + input_.position;
    const std::size_t span =
        std::min(input_.end - input_.position, most - count);
    const std::size_t run = copy_plain_run(from, span, line.bytes + count);
    count += run;
    input_.position += run;
    if (run == span) continue;

    const char byte = from[run];
    ++input_.position;
    if (byte == '\r') {
      // CR LF, the usual line end, ends the line at once.
      if (input_.position < input_.end &&
          input_.bytes[input_.position] == '\n') {
        ++input_.position;
        line.bytes[count++] = '\n';
        break;
      }
      continue;
    }
    if (byte == CTRL_Z) {
      input_.finished = true;
      input_.position = input_.end;
      break;
    }
    if (byte == '\0' && first_nul == no_nul) first_nul = count;
    line.bytes[count++] = byte;
    if (byte == '\n') break;
  }
  if (input_.error != 0) return ReadStatus::read_error;
  if (count == 0) return ReadStatus::end_of_file;
  if (line.bytes[count - 1] == '\n') ++lines_ended_;
  line.bytes[count] = '\0';
  line.length = std::min(count, first_nul);
  return ReadStatus::line;
}

void LineReader::close() {
  input_.source.close();
  input_.finished = true;
  input_.position = input_.end = 0;
}

}  // namespace zoltea
