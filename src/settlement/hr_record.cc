/*
 * Turns one HR line, laid out by fixed positions, into an HrRecord. parse_hr_record checks the
 * type and the length, then reads the race's key, the flags and the paying entries through one
 * FieldReader, which notes the first byte that does not fit in the caller's HrFault. Flags and
 * blocks are found by the rows of BET_KINDS and stored by bet type, whatever their order in the
 * line. Only HrParse::record means that the record is filled; after a malformed line it may be
 * filled in part.
 */
#include "settlement/hr_record.h"

#include <algorithm>
#include <array>

#include "text/ascii.h"

namespace zoltea {

namespace {

// True for an empty text too.
bool all_blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// Reads fields by their 1-based positions and holds the caller's fault by reference. The line is
// indexed without a length check, so a caller must know that the field lies within it:
// parse_hr_record checks the shortest length, read_entries the end of each block.
class FieldReader {
 public:
  FieldReader(std::string_view line, HrFault& fault)
      : line_(line), fault_(fault) {}

  // The digits at 1-based `position`; false, noting the fault, otherwise.
  bool digits(std::size_t position, std::size_t width, long long& value) {
    value = 0;
    // Position 12 with width 4 reads indexes 11 to 14; "2024" builds up as 2, 20, 202, 2024.
    for (std::size_t at = position - 1; at < position - 1 + width; ++at) {
      if (!is_digit(line_[at])) {
        // The index counts from 0 and the fault's position from 1, hence the one added.
        fault_ = {false, at + 1, 0};
        return false;
      }
      value = value * 10 + (line_[at] - '0');
    }
    return true;
  }
  // For widths whose value fits an int; nine digits still do. On failure the value holds the
  // digits before the fault.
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
    // A digit from 2 to 9 is a fault at the flag's own position, as a byte that is no digit is.
    if (digit > 1) {
      fault_ = {false, position, 0};
      return false;
    }
    value = digit == 1;
    return true;
  }
  std::size_t size() const { return line_.size(); }
  std::string_view at(std::size_t position, std::size_t width) const {
    return line_.substr(position - 1, width);
  }

 private:
  std::string_view line_;
  HrFault& fault_;
};

}  // namespace

namespace {

// The kinds in the order their blocks and flags stand in the record, which
// a fault's position is found in.
constexpr std::array<const BetKind*, BET_TYPE_COUNT> KINDS_IN_RECORD_ORDER =
    [] {
      std::array<const BetKind*, BET_TYPE_COUNT> kinds{};
      for (int at = 0; at < BET_TYPE_COUNT; ++at) kinds[at] = &BET_KINDS[at];
      // Only the pointers are sorted, at compile time; BET_KINDS keeps its own order.
      std::sort(kinds.begin(), kinds.end(),
                [](const BetKind* a, const BetKind* b) {
                  return a->hr.position < b->hr.position;
                });
      return kinds;
    }();

bool read_flags(FieldReader& fields, HrRecord& record) {
  for (const BetKind* kind : KINDS_IN_RECORD_ORDER) {
    const int type = type_index(kind->type);
    // A kind's flag is its offset within a group of flags, the same offset in both groups. The
    // results go in by bet type, not by place in the record.
    if (!fields.flag(HR_FLAG_POSITIONS[0] + kind->hr.flag,
                     record.not_held[type]) ||
        !fields.flag(HR_FLAG_POSITIONS[1] + kind->hr.flag,
                     record.special[type])) {
      return false;
    }
  }
  // No horse or bracket has number 0, so no byte is read for it; cleared here, it keeps nothing
  // from an earlier use of the record.
  record.refunded_horse[0] = record.refunded_bracket[0] =
      record.refunded_same_bracket[0] = false;
  for (int horse = 1; horse <= HR_MOST_HORSES; ++horse) {
    // Horse 1 is at position 59, horse 28 at 86.
    if (!fields.flag(58 + horse, record.refunded_horse[horse])) return false;
  }
  for (int bracket = 1; bracket <= HR_BRACKETS; ++bracket) {
    // Bracket 1 has its flags at 87 and 95, bracket 8 at 94 and 102.
    if (!fields.flag(86 + bracket, record.refunded_bracket[bracket]) ||
        !fields.flag(94 + bracket, record.refunded_same_bracket[bracket])) {
      return false;
    }
  }
  return true;
}

// The paying entries of `kind`'s block.
bool read_entries(FieldReader& fields, const BetKind& kind, HrRecord& record) {
  const HrBlock& block = kind.hr;
  const int numbers = kind.selection == SelectionForm::horse ? 1 : 2;
  const std::size_t selection_width = block.number_width * numbers;
  // A win entry takes 2 + 9 + 2 = 13 bytes, a quinella entry 2 * 2 + 9 + 3 = 16.
  const std::size_t size =
      selection_width + block.payout_width + block.popularity_width;
  const int type = type_index(kind.type);
  record.entry_count[type] = 0;
  // A record cut short before the block: the kind was not sold.
  if (block.position - 1 + block.entries * size > fields.size()) return true;
  for (int entry = 0; entry < block.entries; ++entry) {
    const std::size_t at = block.position + entry * size;
    // Unused: a blank number, or 00 without an amount (the third place of
    // a field of seven or fewer).
    const std::string_view number = fields.at(at, selection_width);
    // The amount decides for a number of zeros: with one it is a 特払 or 不成立 entry and is kept,
    // without one it is skipped.
    const bool no_amount =
        all_blank(fields.at(at + selection_width, block.payout_width));
    if (all_blank(number) || (no_amount && number.find_first_not_of('0') ==
                                               std::string_view::npos)) {
      continue;
    }
    // The second number stays 0 for a kind of one horse.
    int first = 0, second = 0;
    long long payout = 0;
    if (!fields.number(at, block.number_width, first) ||
        (numbers == 2 &&
         !fields.number(at + block.number_width, block.number_width, second)) ||
        !fields.digits(at + selection_width, block.payout_width, payout)) {
      return false;
    }
    // Unused entries leave no gap: the count is also the next free index. Nine digits of payout
    // fit the 32 bits.
    record.entries[type][record.entry_count[type]++] = {
        {static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)},
        static_cast<std::int32_t>(payout)};
  }
  return true;
}

}  // namespace

HrParse parse_hr_record(std::string_view line, HrRecord& record,
                        HrFault& fault) {
  // Another record type is no error, and neither the record nor the fault is touched.
  if (!line.starts_with("HR")) return HrParse::other_type;
  // Must come before the reads below, which rely on the key and the flags being within the line.
  if (line.size() < HR_SHORTEST_LENGTH) {
    fault = {true, 0, static_cast<long long>(line.size())};
    return HrParse::malformed;
  }
  FieldReader fields(line, fault);
  record.data_kind = line[2];
  RaceKey& key = record.key;
  // Read only to make sure that the data kind is a digit; the record keeps the character. A
  // cancelled or deleted race is parsed like the others, and the caller has to look at data_kind.
  int kind = 0;
  if (!fields.number(3, 1, kind) || !fields.number(12, 4, key.year) ||
      !fields.number(16, 4, key.month_day) ||
      !fields.number(20, 2, key.course_code) ||
      !fields.number(22, 2, key.kai) ||
      !fields.number(24, 2, key.meeting_day) ||
      !fields.number(26, 2, key.race) ||
      !fields.number(30, 2, record.starters) || !read_flags(fields, record)) {
    return HrParse::malformed;
  }
  for (const BetKind* each : KINDS_IN_RECORD_ORDER) {
    if (!read_entries(fields, *each, record)) return HrParse::malformed;
  }
  return HrParse::record;
}

}  // namespace zoltea
