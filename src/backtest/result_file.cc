/*
 * Reads a source record by record, parses each line as an HR record and adds the good ones to the
 * index. The loop ends at the end of the file, at a malformed record, at a read error or at an
 * interrupt; records added before a failure stay in the index.
 */
#include "backtest/result_file.h"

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

}  // namespace

Status read_result_file(ByteSource& hr_source, ResultIndex& index) {
  RecordReader reader(hr_source);
  RecordLine line;
  long long line_number = 0;
  HrRecord record;
  HrFault fault;
  for (;;) {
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

}  // namespace zoltea
