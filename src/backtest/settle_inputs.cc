/*
 * Feeds settling from two inputs: the results are read whole into an index, while the report is
 * pulled one race at a time with its bets built but not settled. Parse faults of either become a
 * Status whose message names the line.
 */
#include "backtest/settle_inputs.h"

#include <string>

#include "backtest/backtest_texts.h"
#include "backtest/hr_record.h"
#include "platform/record_reader.h"
#include "shell/program_shell.h"
#include "text/number_format.h"

namespace zoltea {

namespace {

std::string number_text(long long value) {
  return std::string(format_integer(value, 0, Padding::blanks).view());
}

Status hr_fault(long long line, const HrFault& fault) {
  std::string message = number_text(line) + std::string(BAD_HR_TEXT);
  if (fault.length) {
    message += std::string(HR_LENGTH_HEAD) + number_text(fault.value) +
               std::string(HR_LENGTH_TAIL);
  } else {
    message += number_text(static_cast<long long>(fault.position)) +
               std::string(NOT_DIGITS_TAIL);
  }
  return Status::failure(message);
}

Status report_fault(const ReportFault& fault) {
  return Status::failure(
      std::string(REPORT_LINE_HEAD) + number_text(fault.line) +
      std::string(REPORT_LINE_FAULT) + std::string(fault.expected) +
      std::string(EXPECTED_TAIL));
}

}  // namespace

Status read_result_file(ByteSource& hr_source, ResultIndex& index) {
  RecordReader reader(hr_source);
  RecordLine line;
  long long line_number = 0;
  HrRecord record;
  HrFault fault;
  for (;;) {
    // Asked before each record, so an interrupt ends even a long file between two records.
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    const RecordStatus read = reader.read_record(line);
    if (read == RecordStatus::end_of_file) return Status::ok();
    if (read == RecordStatus::read_error) {
      return Status::failure_with_errno(HR_READ_FAILED_MESSAGE, reader.error());
    }
    ++line_number;
    switch (parse_hr_record(line.text(), record, fault)) {
      case HrParse::other_type:
        continue;
      case HrParse::malformed:
        return hr_fault(line_number, fault);
      case HrParse::record:
        index.add(record);
        continue;
    }
  }
}

// Returns ok both for a race and for the end of the report, so a caller has to test ended before
// it uses race and bets; at the end bets keeps whatever it held.
Status next_report_race(ReportReader& reader, ReportRace& race, RaceBets& bets,
                        bool& ended) {
  ended = false;
  switch (reader.next_race(race)) {
    case ReportStatus::end:
      ended = true;
      return Status::ok();
    case ReportStatus::malformed:
      return report_fault(reader.fault());
    case ReportStatus::read_error:
      return Status::failure_with_errno(REPORT_READ_FAILED_MESSAGE,
                                        reader.error());
    case ReportStatus::race:
      break;
  }
  // bets_of is false when a pair names a horse for which the runner table gives no bracket. The
  // reader has accepted the race by then, so the fault is given the header's line rather than the
  // pair's own.
  if (!bets_of(race, bets))
    return report_fault({race.header_line, PAIR_LINE_WORD});
  return Status::ok();
}

}  // namespace zoltea
