/*
 * Finds an input's format from its first line and then lets the converter read that line again.
 * PeekedSource gathers bytes in ahead_ until a line stop, the limit or the end, and its read_some
 * hands them out before it turns to the source. One table serves the option's values, the list of
 * names and the detection.
 */
#include "import/input_format.h"

#include <algorithm>
#include <cstring>

#include "import/import_texts.h"

namespace zoltea {

namespace {

constexpr std::string_view LINE_STOPS{"\n\x1A", 2};

// Other record types count too: a file may open with one, and the O1 route passes over such lines.
bool is_jv_data(std::string_view first_line, const ColumnHeaders& headers) {
  const InputKind kind = input_kind_of(first_line, headers);
  return kind == InputKind::o1_records || kind == InputKind::hr_records ||
         kind == InputKind::other_records;
}

bool is_odds_table(std::string_view first_line, const ColumnHeaders& headers) {
  return input_kind_of(first_line, headers) == InputKind::odds_table;
}

struct FormatEntry {
  InputFormat format;
  std::string_view name;  // as --format gives it
  bool (*recognises)(std::string_view first_line, const ColumnHeaders&);
};

// Tried in this order on an input's first line.
constexpr FormatEntry INPUT_FORMATS[] = {
    {InputFormat::o1, "o1", is_jv_data},
    {InputFormat::csv, "csv", is_odds_table},
};

}  // namespace

// `format` is left as it was when no name matches. InputFormat::detect has no entry, so it cannot
// be asked for by name.
bool read_input_format(std::string_view name, InputFormat& format) {
  for (const FormatEntry& entry : INPUT_FORMATS) {
    if (entry.name == name) {
      format = entry.format;
      return true;
    }
  }
  return false;
}

std::string input_format_names() {
  std::string names;
  for (const FormatEntry& entry : INPUT_FORMATS) {
    if (!names.empty()) names += ", ";
    names += entry.name;
  }
  return names;
}

int PeekedSource::peek_first_line() {
  char buffer[4096];
  while (ahead_.find_first_of(LINE_STOPS) == std::string::npos &&
         ahead_.size() < PEEK_LIMIT) {
    const ReadResult result = source_.read_some(buffer, sizeof buffer);
    if (result.error != 0) return result.error;
    if (result.count == 0) break;
    ahead_.append(buffer, result.count);
  }
  return 0;
}

std::string_view PeekedSource::first_line() const {
  // Without a stop, find_first_of gives npos and substr keeps all that was read. The view points
  // into ahead_, so another peek may invalidate it.
  std::string_view line = ahead_;
  line = line.substr(0, line.find_first_of(LINE_STOPS));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

ReadResult PeekedSource::read_some(char* buffer, std::size_t capacity) {
  // Bytes read ahead and bytes of the source are not mixed in one call, so a count below
  // `capacity` does not mean the end.
  if (delivered_ == ahead_.size()) return source_.read_some(buffer, capacity);
  const std::size_t count = std::min(capacity, ahead_.size() - delivered_);
  std::memcpy(buffer, ahead_.data() + delivered_, count);
  delivered_ += count;
  return {count, 0};
}

Status recognise_format(PeekedSource& peeked, const ColumnHeaders& headers,
                        InputFormat& format) {
  const int error = peeked.peek_first_line();
  if (error != 0)
    return Status::failure_with_errno(INPUT_READ_FAILED_MESSAGE, error);
  for (const FormatEntry& entry : INPUT_FORMATS) {
    if (entry.recognises(peeked.first_line(), headers)) {
      format = entry.format;
      return Status::ok();
    }
  }
  return Status::failure(NEITHER_FORMAT_MESSAGE);
}

}  // namespace zoltea
