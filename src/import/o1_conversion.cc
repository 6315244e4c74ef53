/*
 * Reads one input line by line, offers each good O1 record to the snapshot choice and counts the
 * rest by kind. parse_line judges a line and fills in the odds or the fault; fault_text and
 * line_message put a fault into words. A malformed record either ends the conversion or, with
 * skip_malformed, becomes a notice on the error writer. No block is written here directly: that is
 * left to the choice, which the caller finishes after its last input.
 */
#include "import/o1_conversion.h"

#include <string>

#include "import/import_texts.h"
#include "import/o1_record.h"
#include "platform/interrupt.h"
#include "platform/record_reader.h"
#include "shell/program_shell.h"
#include "text/number_format.h"
#include "text/record_texts.h"

namespace zoltea {

namespace {

// What is wrong with a malformed record, as its message says it.
std::string fault_text(const O1Fault& fault) {
  const std::string at = integer_text(static_cast<long long>(fault.position));
  const auto field_wrong = [&](std::string_view field) {
    return at + std::string(BYTE_AT) + std::string(field) +
           std::string(FIELD_WRONG);
  };
  switch (fault.kind) {
    case O1FaultKind::length:
      return std::string(RECORD_LENGTH_HEAD) + integer_text(fault.value) +
             std::string(LENGTH_FAULT_TAIL);
    case O1FaultKind::not_digits:
      return at + std::string(NOT_DIGITS_TAIL);
    case O1FaultKind::date:
      return field_wrong(DATE_FIELD);
    case O1FaultKind::racecourse:
      return std::string(RACECOURSE_CODE) + integer_text(fault.value) +
             std::string(OUT_OF_RANGE);
    case O1FaultKind::meeting:
      return std::string(MEETING_FIELD) + integer_text(fault.value) +
             std::string(OUT_OF_RANGE);
    case O1FaultKind::announced:
      return field_wrong(TIME_FIELD);
    case O1FaultKind::horse_number:
      // A negative value means there is no number to show, and the message then gives the position
      // alone.
      return at + std::string(HORSE_NUMBER_AT) +
             (fault.value >= 0 ? integer_text(fault.value) : std::string()) +
             std::string(OUT_OF_RANGE);
    case O1FaultKind::odds:
      return at + std::string(ODDS_FAULT);
    case O1FaultKind::number_mismatch:
      return at + std::string(MISMATCH_FAULT);
    case O1FaultKind::bracket_pair:
      return at + std::string(PAIR_FAULT);
  }
  return {};
}

std::string line_message(long long line_number, std::string_view text,
                         const O1Fault& fault) {
  return integer_text(line_number) + std::string(text) + fault_text(fault);
}

// A line cut at the limit is no record: an O1 line that long is a malformed
// one, any other line is passed over like every line of another type.
O1Parse parse_line(const RecordLine& line, RaceOdds& odds, O1Fault& fault) {
  // A cut line never reaches parse_o1_record. Its fault gives the full length of the line, not
  // that of the part held.
  if (!line.over_long) return parse_o1_record(line.text(), odds, fault);
  if (!line.text().starts_with("O1")) return O1Parse::other_type;
  fault = {O1FaultKind::length, 1, static_cast<long long>(line.full_length)};
  return O1Parse::malformed;
}

}  // namespace

Status convert_o1_records(ByteSource& input, TextWriter& errors,
                          bool skip_malformed, std::string_view input_name,
                          SnapshotChoice& choice, ImportCounts& counts) {
  RecordReader reader(input);
  RecordLine line;
  long long line_number = 0;
  long long records = 0;  // of this input, read or passed over
  // Filled again for the next record, so the choice must not rely on a reference to it after
  // offer() returns.
  RaceOdds odds;
  O1Fault fault;
  for (;;) {
    // Asked before every line, so an interrupt waits for one record at most, not for the end of
    // the input.
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    const RecordStatus read = reader.read_record(line);
    if (read == RecordStatus::end_of_file) break;
    if (read == RecordStatus::read_error) {
      return Status::failure_with_errno(INPUT_READ_FAILED_MESSAGE,
                                        reader.error());
    }
    // Lines of other types count too, so that the number in a message is the line's place in the
    // input.
    ++line_number;
    switch (parse_line(line, odds, fault)) {
      case O1Parse::other_type:
        continue;
      case O1Parse::no_odds:
        ++records;
        ++counts.no_odds;
        continue;
      case O1Parse::malformed:
        if (!skip_malformed) {
          // Returned without the input's name, which the caller adds with about(). The notice
          // below does not pass through the caller and so adds the name itself.
          return Status::failure(
              line_message(line_number, BAD_RECORD_TEXT, fault));
        }
        // A notice in the form of a message: the run goes on.
        write_status_message(
            errors, Status::failure(
                        line_message(line_number, SKIPPED_RECORD_TEXT, fault))
                        .about(input_name));
        ++records;
        ++counts.skipped;
        continue;
      case O1Parse::record:
        ++records;
        choice.offer(odds);
        continue;
    }
  }
  // Counted for this input alone, since `counts` runs over all of them. Cancelled and skipped
  // records are enough to pass; an input with only lines of other types fails.
  if (records == 0) return Status::failure(NO_O1_RECORD_MESSAGE);
  return Status::ok();
}

}  // namespace zoltea
