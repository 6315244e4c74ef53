/*
 * Walks an odds file from race header to race header, reads each block into the one shared table
 * and hands it to the taker. Lines outside the blocks are passed over, but are looked at to tell a
 * file of another kind should no race turn up. A map from each race's identity to its header's
 * line finds a race that comes twice. The first failure ends the reading; races handed on before
 * it stay with the taker.
 */
#include "settlement/odds_races.h"

#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "platform/interrupt.h"
#include "platform/line_reader.h"
#include "platform/shift_jis.h"
#include "race/foreign_files.h"
#include "race/odds_file_texts.h"
#include "race/race_block_reader.h"
#include "race/race_key.h"
#include "settlement/settle_step.h"
#include "settlement/settle_texts.h"
#include "text/number_format.h"

namespace zoltea {

namespace {

// Takes off any run of CR and LF, for a header that is quoted in a message.
std::string_view without_line_end(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.remove_suffix(1);
  return line;
}

}  // namespace

Status read_odds_races(ByteSource& odds_source, RaceTable& table,
                       const OddsRaceTaker& take, long long& read) {
  LineReader odds(odds_source);
  Line line;
  std::map<RaceIdentity, long long> header_lines;
  OddsFileLook look;
  for (;;) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    // Taken before the read, so it is the number of the line about to be read: 1 while none has
    // ended.
    const long long header_line = odds.lines_ended() + 1;
    const ReadStatus status = odds.read_line(line);
    if (status == ReadStatus::end_of_file) {
      // A file of no race that is something else: the likeliest slip.
      if (const ForeignFile foreign = foreign_file_of(look);
          read == 0 && foreign != ForeignFile::none) {
        return Status::failure(foreign_file_message(foreign));
      }
      return Status::ok();
    }
    if (status == ReadStatus::read_error) {
      return Status::failure_with_errno(ODDS_READ_FAILED_MESSAGE, odds.error());
    }
    look.take(line.text());
    if (!is_race_header(line.text())) continue;
    // One byte more than the length, for the terminator that header_line needs when it is used as
    // a string.
    std::memcpy(table.header_line, line.bytes, line.length + 1);
    const BlockRead block = read_race_block(odds, table);
    if (block.status == BlockStatus::read_failed)
      return Status::failure_with_errno(ODDS_READ_FAILED_MESSAGE, block.error);
    if (block.status != BlockStatus::complete) {
      return Status::failure(
          std::string(ODDS_STRUCTURE_MESSAGE) + integer_text(header_line) +
          shift_jis_from_utf8("行目のﾚｰｽのﾌﾞﾛｯｸの途中でﾌｧｲﾙが終わっています。"));
    }
    ++read;
    // A header whose key cannot be read is not compared with the others, but its race is still
    // handed on.
    if (RaceKey key; read_race_key(table.header_line, key)) {
      // try_emplace leaves an earlier entry as it is, so for a repeated race first->second is the
      // line of its first header.
      const auto [first, added] =
          header_lines.try_emplace(identity_of(key), header_line);
      if (!added) {
        return same_race_twice(ODDS_LINE_HEAD,
                               without_line_end(table.header_line), header_line,
                               first->second);
      }
    }
    // The next block is read into the same table, so the taker must copy what it wants to keep.
    take(table, header_line);
  }
}

}  // namespace zoltea
