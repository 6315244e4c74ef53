#include "import/o1_record.h"

#include "text/ascii.h"

namespace zoltea {

namespace {

constexpr std::size_t HEADER_DIGITS_FROM = 2;
constexpr std::size_t HEADER_DIGITS_TO = 43;
constexpr std::size_t WIN_ENTRIES_AT = 43;
constexpr std::size_t WIN_ENTRY_SIZE = 8;
constexpr std::size_t PLACE_ENTRIES_AT = 267;
constexpr std::size_t PLACE_ENTRY_SIZE = 12;
constexpr std::size_t PAIR_ENTRIES_AT = 603;
constexpr std::size_t PAIR_ENTRY_SIZE = 9;
constexpr int MAX_HORSE_NUMBER = 18;
constexpr int MAX_MEETING = 9;  // 第N回 is one byte wide in the odds file

bool all_digits(std::string_view text) {
  for (char byte : text) {
    if (!is_digit(byte)) return false;
  }
  return true;
}

bool all_blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

int number_of(std::string_view digits) {
  int value = 0;
  for (char byte : digits) value = value * 10 + (byte - '0');
  return value;
}

// An odds field: its tenths, 0 for the no-odds codes; false when it is none
// of the forms a record may hold.
bool read_odds(std::string_view field, O1Odds& odds) {
  if (all_digits(field)) {
    odds.tenths = number_of(field);
    return true;
  }
  odds.tenths = 0;
  return all_blank(field) ||
         field.find_first_not_of('-') == std::string_view::npos ||
         field.find_first_not_of('*') == std::string_view::npos;
}

// A horse number field: 1-18, or 0 for an unused (blank or "00") entry.
// False for anything else; `number` is then what the digits said, or -1.
bool read_horse_number(std::string_view field, int& number) {
  if (all_blank(field)) {
    number = 0;
    return true;
  }
  if (!all_digits(field)) {
    number = -1;
    return false;
  }
  number = number_of(field);
  return number <= MAX_HORSE_NUMBER;
}

O1Parse malformed(O1Fault& fault, O1FaultKind kind, std::size_t offset,
                  long long value) {
  fault = {kind, offset + 1, value};
  return O1Parse::malformed;
}

}  // namespace

O1Parse parse_o1_record(std::string_view line, O1Record& record,
                        O1Fault& fault) {
  if (!line.starts_with("O1")) return O1Parse::other_type;
  if (line.size() != O1_RECORD_LENGTH) {
    return malformed(fault, O1FaultKind::length, 0,
                     static_cast<long long>(line.size()));
  }
  if (line[2] == '9' || line[2] == '0') return O1Parse::no_odds;
  for (std::size_t at = HEADER_DIGITS_FROM; at < HEADER_DIGITS_TO; ++at) {
    if (!is_digit(line[at]))
      return malformed(fault, O1FaultKind::not_digits, at, 0);
  }
  record.data_kind = line[2];
  record.created = line.substr(3, 8);
  record.year = line.substr(11, 4);
  record.month_day = line.substr(15, 4);
  record.course_code = number_of(line.substr(19, 2));
  record.meeting = number_of(line.substr(21, 2));
  record.day = number_of(line.substr(23, 2));
  record.race_number = number_of(line.substr(25, 2));
  record.announced = line.substr(27, 8);
  record.entered = number_of(line.substr(35, 2));
  record.runners = number_of(line.substr(37, 2));
  if (record.course_code < 1 || record.course_code > 10)
    return malformed(fault, O1FaultKind::racecourse, 19, record.course_code);
  if (record.meeting < 1 || record.meeting > MAX_MEETING)
    return malformed(fault, O1FaultKind::meeting, 21, record.meeting);

  for (int entry = 0; entry < O1_HORSE_ENTRIES; ++entry) {
    O1Horse& horse = record.horses[entry];
    const std::size_t win_at = WIN_ENTRIES_AT + entry * WIN_ENTRY_SIZE;
    const std::size_t place_at = PLACE_ENTRIES_AT + entry * PLACE_ENTRY_SIZE;
    const std::string_view win = line.substr(win_at, WIN_ENTRY_SIZE);
    const std::string_view place = line.substr(place_at, PLACE_ENTRY_SIZE);
    int place_number = 0;
    if (!read_horse_number(win.substr(0, 2), horse.number))
      return malformed(fault, O1FaultKind::horse_number, win_at, horse.number);
    if (!read_horse_number(place.substr(0, 2), place_number)) {
      return malformed(fault, O1FaultKind::horse_number, place_at,
                       place_number);
    }
    if (!read_odds(win.substr(2, 4), horse.win))
      return malformed(fault, O1FaultKind::odds, win_at + 2, 0);
    if (!read_odds(place.substr(2, 4), horse.place_lowest))
      return malformed(fault, O1FaultKind::odds, place_at + 2, 0);
    // Win and place entries stand in the same horse order; an entry whose
    // two numbers differ cannot be placed.
    if (place_number != horse.number)
      return malformed(fault, O1FaultKind::number_mismatch, place_at, 0);
  }

  for (int entry = 0; entry < O1_BRACKET_PAIRS; ++entry) {
    O1BracketPair& pair = record.pairs[entry];
    const std::size_t pair_at = PAIR_ENTRIES_AT + entry * PAIR_ENTRY_SIZE;
    const std::string_view field = line.substr(pair_at, PAIR_ENTRY_SIZE);
    if (all_blank(field.substr(0, 2))) {
      pair = {0, 0, {0}};
      continue;
    }
    if (!all_digits(field.substr(0, 2)))
      return malformed(fault, O1FaultKind::bracket_pair, pair_at, 0);
    if (!read_odds(field.substr(2, 5), pair.odds))
      return malformed(fault, O1FaultKind::odds, pair_at + 2, 0);
    pair.first = field[0] - '0';
    pair.second = field[1] - '0';
    if (pair.first < 1 || pair.first > pair.second || pair.second > 8)
      return malformed(fault, O1FaultKind::bracket_pair, pair_at, 0);
  }
  return O1Parse::record;
}

}  // namespace zoltea
