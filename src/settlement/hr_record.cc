#include "settlement/hr_record.h"

#include "text/ascii.h"

namespace zoltea {

namespace {

bool all_blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// Where the blocks of entries stand (1-based), how many, their widths.
struct EntryBlock {
  std::size_t position;
  int count;
  std::size_t selection_width;
  std::size_t payout_width;
  std::size_t size;
};

constexpr EntryBlock ENTRY_BLOCKS[BET_TYPE_COUNT] = {
    {103, 3, 2, 9, 13},  // win
    {142, 5, 2, 9, 13},  // place
    {207, 3, 2, 9, 13},  // bracket quinella
    {246, 3, 4, 9, 16},  // quinella
};

class FieldReader {
 public:
  FieldReader(std::string_view line, HrFault& fault)
      : line_(line), fault_(fault) {}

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
  bool number(std::size_t position, std::size_t width, int& value) {
    long long wide = 0;
    const bool read = digits(position, width, wide);
    value = static_cast<int>(wide);
    return read;
  }
  // A flag byte, "0" or "1".
  bool flag(std::size_t position, bool& value) {
    int digit = 0;
    if (!number(position, 1, digit)) return false;
    if (digit > 1) {
      fault_ = {false, position, 0};
      return false;
    }
    value = digit == 1;
    return true;
  }
  std::string_view at(std::size_t position, std::size_t width) const {
    return line_.substr(position - 1, width);
  }

 private:
  std::string_view line_;
  HrFault& fault_;
};

}  // namespace

HrParse parse_hr_record(std::string_view line, HrRecord& record,
                        HrFault& fault) {
  if (!line.starts_with("HR")) return HrParse::other_type;
  if (line.size() < HR_SHORTEST_LENGTH) {
    fault = {true, 0, static_cast<long long>(line.size())};
    return HrParse::malformed;
  }
  FieldReader fields(line, fault);
  record.data_kind = line[2];
  int kind = 0;
  if (!fields.number(3, 1, kind) || !fields.number(12, 4, record.year) ||
      !fields.number(16, 4, record.month_day) ||
      !fields.number(20, 2, record.course_code) ||
      !fields.number(22, 2, record.kai) || !fields.number(24, 2, record.day) ||
      !fields.number(26, 2, record.race) ||
      !fields.number(30, 2, record.starters)) {
    return HrParse::malformed;
  }
  for (int type = 0; type < BET_TYPE_COUNT; ++type) {
    if (!fields.flag(32 + type, record.not_held[type]) ||
        !fields.flag(41 + type, record.special[type])) {
      return HrParse::malformed;
    }
  }
  record.refunded_horse[0] = record.refunded_bracket[0] =
      record.refunded_same_bracket[0] = false;
  for (int horse = 1; horse <= 28; ++horse) {
    if (!fields.flag(58 + horse, record.refunded_horse[horse]))
      return HrParse::malformed;
  }
  for (int bracket = 1; bracket <= 8; ++bracket) {
    if (!fields.flag(86 + bracket, record.refunded_bracket[bracket]) ||
        !fields.flag(94 + bracket, record.refunded_same_bracket[bracket])) {
      return HrParse::malformed;
    }
  }
  for (int type = 0; type < BET_TYPE_COUNT; ++type) {
    const EntryBlock& block = ENTRY_BLOCKS[type];
    record.entry_count[type] = 0;
    for (int entry = 0; entry < block.count; ++entry) {
      const std::size_t at = block.position + entry * block.size;
      // Unused: a blank number, or 00 without an amount (the third place of
      // a field of seven or fewer).
      const std::string_view number = fields.at(at, block.selection_width);
      const bool no_amount =
          all_blank(fields.at(at + block.selection_width, block.payout_width));
      if (all_blank(number) || (no_amount && number.find_first_not_of('0') ==
                                                 std::string_view::npos)) {
        continue;
      }
      int selection = 0;
      long long payout = 0;
      if (!fields.number(at, block.selection_width, selection) ||
          !fields.digits(at + block.selection_width, block.payout_width,
                         payout)) {
        return HrParse::malformed;
      }
      // Bracket pairs are two digits, horse pairs two numbers of two.
      if (type == BRACKET_QUINELLA_BET)
        selection = selection / 10 * 100 + selection % 10;
      record.entries[type][record.entry_count[type]++] = {
          selection, static_cast<std::int32_t>(payout)};
    }
  }
  return HrParse::record;
}

}  // namespace zoltea
