#include "import/o1_conversion.h"

#include "import/import_texts.h"
#include "import/race_block_writer.h"
#include "platform/interrupt.h"
#include "platform/record_reader.h"
#include "text/family_texts.h"
#include "text/number_format.h"

namespace zoltea {

namespace {

std::string line_message(long long line_number, std::string_view text,
                         const O1Fault& fault) {
  return integer_text(line_number) + std::string(text) + fault_text(fault);
}

// A line cut at the limit is no record: an O1 line that long is a malformed
// one, any other line is passed over like every line of another type.
O1Parse parse_line(const RecordLine& line, O1Record& record, O1Fault& fault) {
  if (!line.over_long) return parse_o1_record(line.text(), record, fault);
  if (!line.text().starts_with("O1")) return O1Parse::other_type;
  fault = {O1FaultKind::length, 1, static_cast<long long>(line.full_length)};
  return O1Parse::malformed;
}

int two_digits(std::string_view text, std::size_t at) {
  const char tens = text[at], ones = text[at + 1];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 0;
  return (tens - '0') * 10 + (ones - '0');
}

}  // namespace

SnapshotRace snapshot_race_of(const O1Record& record) {
  return {record.year,    record.month_day, record.course_code,
          record.meeting, record.day,       record.race_number};
}

Snapshot snapshot_of(const O1Record& record) {
  switch (record.data_kind) {
    case '1': {
      const std::string_view at = record.announced;
      return {SnapshotKind::interim,
              two_digits(at, 0) * 100 + two_digits(at, 2),
              two_digits(at, 4) * 100 + two_digits(at, 6)};
    }
    case '2':
      return {SnapshotKind::eve_final};
    case '3':
      return {SnapshotKind::last};
    default:
      return {SnapshotKind::final};
  }
}

std::string fault_text(const O1Fault& fault) {
  const std::string at = integer_text(static_cast<long long>(fault.position));
  switch (fault.kind) {
    case O1FaultKind::length:
      return std::string(LENGTH_FAULT_HEAD) + integer_text(fault.value) +
             std::string(LENGTH_FAULT_TAIL);
    case O1FaultKind::not_digits:
      return at + std::string(NOT_DIGITS_FAULT);
    case O1FaultKind::racecourse:
      return std::string(RACECOURSE_CODE) + integer_text(fault.value) +
             std::string(OUT_OF_RANGE);
    case O1FaultKind::meeting:
      return std::string(MEETING_NUMBER) + integer_text(fault.value) +
             std::string(OUT_OF_RANGE);
    case O1FaultKind::horse_number:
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

Status convert_o1_records(ByteSource& input, TextWriter& out,
                          TextWriter& errors, bool skip_malformed,
                          std::string_view input_name, ProgressLine& progress,
                          ImportCounts& counts, SnapshotChoice* choice) {
  RecordReader reader(input);
  RecordLine line;
  long long line_number = 0;
  O1Record record;
  O1Fault fault;
  for (;;) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    const RecordStatus read = reader.read_record(line);
    if (read == RecordStatus::end_of_file) break;
    if (read == RecordStatus::read_error) {
      return Status::failure_with_errno(INPUT_READ_FAILED_MESSAGE,
                                        reader.error());
    }
    ++line_number;
    switch (parse_line(line, record, fault)) {
      case O1Parse::other_type:
        continue;
      case O1Parse::no_odds:
        ++counts.no_odds;
        continue;
      case O1Parse::malformed:
        if (!skip_malformed) {
          return Status::failure(
              line_message(line_number, BAD_RECORD_TEXT, fault));
        }
        errors.put(MESSAGE_HEAD);
        if (!input_name.empty()) {
          errors.put(input_name);
          errors.put(": ");
        }
        errors.put(line_message(line_number, SKIPPED_RECORD_TEXT, fault));
        errors.put('\n');
        ++counts.skipped;
        continue;
      case O1Parse::record:
        if (choice != nullptr) {
          choice->offer(snapshot_race_of(record), snapshot_of(record), record);
          ++counts.offered;
          progress.tick(counts.offered);
          continue;
        }
        write_race_block(out, record);
        ++counts.races;
        progress.tick(counts.races);
        continue;
    }
  }
  if (counts.races + counts.offered + counts.skipped + counts.no_odds == 0)
    return Status::failure(NO_O1_RECORD_MESSAGE);
  return Status::ok();
}

}  // namespace zoltea
