/*
 * Reads one O1 line into a race's odds by fixed byte offsets. The type and the length are tested
 * first, which keeps the offsets after them inside the line; then the header is tested for digits,
 * so that its numbers can be taken without further checks. Horse entries and bracket pairs follow,
 * each field tested before it is stored. The first fault ends the parse, and `odds` may then be
 * partly filled.
 */
#include "import/o1_record.h"

#include "import/moment.h"
#include "text/ascii.h"

namespace zoltea {

namespace {

constexpr std::size_t HEADER_DIGITS_FROM = 2;
constexpr std::size_t HEADER_DIGITS_TO = 43;
// Each block begins where the one before it ends: 43 + 28 x 8 = 267, 267 + 28 x 12 = 603. A change
// to one size or count moves the offsets after it.
constexpr std::size_t WIN_ENTRIES_AT = 43;
constexpr std::size_t WIN_ENTRY_SIZE = 8;
constexpr std::size_t PLACE_ENTRIES_AT = 267;
constexpr std::size_t PLACE_ENTRY_SIZE = 12;
constexpr std::size_t PAIR_ENTRIES_AT = 603;
constexpr std::size_t PAIR_ENTRY_SIZE = 9;
constexpr int MAX_MEETING = 9;  // 第N回 is one byte wide in the odds file
constexpr int O1_HORSE_ENTRIES = 28;
constexpr int O1_BRACKET_PAIRS = 36;

bool all_digits(std::string_view text) {
  for (char byte : text) {
    if (!is_digit(byte)) return false;
  }
  return true;
}

bool all_blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// REQUIRES: digits throughout, which callers test beforehand. The longest field passed here has
// five digits, so an int cannot overflow.
int number_of(std::string_view digits) {
  int value = 0;
  for (char byte : digits) value = value * 10 + (byte - '0');
  return value;
}

// An odds field: its tenths, 0 for the no-odds codes; false when it is none
// of the forms a record may hold.
bool read_odds(std::string_view field, int& tenths) {
  // "0123" gives 123, that is 12.3; "0000" gives 0 and so falls together with the no-odds codes.
  // Below, a code must fill the field: "----" passes, "--**" does not.
  if (all_digits(field)) {
    tenths = number_of(field);
    return true;
  }
  tenths = 0;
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
  // "00" becomes 0 here, the same as a blank field. A number that is too high stays in `number`,
  // so that the fault can report it.
  number = number_of(field);
  return number <= MAX_HORSE_NUMBER;
}

// Turns a 0-based offset into the 1-based position of O1Fault: the first win entry, at 43, is
// reported as 44. Returning the result lets a caller record the fault and leave in one statement.
O1Parse malformed(O1Fault& fault, O1FaultKind kind, std::size_t offset,
                  long long value) {
  fault = {kind, offset + 1, value};
  return O1Parse::malformed;
}

// The meeting's date: a year and a month and day of one.
bool read_meeting_date(std::string_view year, std::string_view month_day,
                       RaceKey& key) {
  key.year = number_of(year);
  key.month_day = number_of(month_day);
  return is_calendar_day(key.year, key.month_day / 100, key.month_day % 100);
}

// The announcement, mmddhhmm, as a moment of the race; 00000000 is none.
bool read_announced(std::string_view field, const RaceKey& key,
                    Moment& announced) {
  announced = {};
  if (field == "00000000") return true;
  int month_day = 0, second = 0;
  if (!read_month_day_clock(field, month_day, second)) return false;
  announced = race_moment(key, month_day, second);
  return true;
}

// '4' and '5' reach the default as named final odds; a digit such as '7' gets the same kind with
// `named` false.
SnapshotKind kind_of(char data_kind, bool& named) {
  named = data_kind >= '1' && data_kind <= '5';
  switch (data_kind) {
    case '1':
      return SnapshotKind::interim;
    case '2':
      return SnapshotKind::eve_final;
    case '3':
      return SnapshotKind::last;
    default:
      return SnapshotKind::final;
  }
}

}  // namespace

O1Parse parse_o1_record(std::string_view line, RaceOdds& odds, O1Fault& fault) {
  if (!line.starts_with("O1")) return O1Parse::other_type;
  if (line.size() != O1_RECORD_LENGTH) {
    return malformed(fault, O1FaultKind::length, 0,
                     static_cast<long long>(line.size()));
  }
  // Tested before the header's digits, so that a cancelled or deleted record with blank fields is
  // not called malformed. `odds` is not touched.
  if (line[2] == '9' || line[2] == '0') return O1Parse::no_odds;
  for (std::size_t at = HEADER_DIGITS_FROM; at < HEADER_DIGITS_TO; ++at) {
    if (!is_digit(line[at]))
      return malformed(fault, O1FaultKind::not_digits, at, 0);
  }
  // Clears what an earlier record may have left, since unused entries below write nothing.
  odds = {};
  odds.kind = kind_of(line[2], odds.kind_named);
  RaceKey& key = odds.key;
  // The date has to be read before the announcement, whose year is worked out from it: for a race
  // on 5 January, one of 28 December falls in the year before.
  if (!read_meeting_date(line.substr(11, 4), line.substr(15, 4), key))
    return malformed(fault, O1FaultKind::date, 11, 0);
  key.course_code = number_of(line.substr(19, 2));
  key.kai = number_of(line.substr(21, 2));
  key.meeting_day = number_of(line.substr(23, 2));
  key.race = number_of(line.substr(25, 2));
  // Two digits give at most 99, which fits the eight bits.
  odds.entered = static_cast<std::uint8_t>(number_of(line.substr(35, 2)));
  odds.runners = static_cast<std::uint8_t>(number_of(line.substr(37, 2)));
  if (key.course_code < 1 || key.course_code > 10)
    return malformed(fault, O1FaultKind::racecourse, 19, key.course_code);
  if (key.kai < 1 || key.kai > MAX_MEETING)
    return malformed(fault, O1FaultKind::meeting, 21, key.kai);
  if (!read_announced(line.substr(27, 8), key, odds.announced))
    return malformed(fault, O1FaultKind::announced, 27, 0);

  for (int entry = 0; entry < O1_HORSE_ENTRIES; ++entry) {
    const std::size_t win_at = WIN_ENTRIES_AT + entry * WIN_ENTRY_SIZE;
    const std::size_t place_at = PLACE_ENTRIES_AT + entry * PLACE_ENTRY_SIZE;
    const std::string_view win = line.substr(win_at, WIN_ENTRY_SIZE);
    const std::string_view place = line.substr(place_at, PLACE_ENTRY_SIZE);
    int number = 0, place_number = 0, win_tenths = 0, place_tenths = 0;
    if (!read_horse_number(win.substr(0, 2), number))
      return malformed(fault, O1FaultKind::horse_number, win_at, number);
    if (!read_horse_number(place.substr(0, 2), place_number)) {
      return malformed(fault, O1FaultKind::horse_number, place_at,
                       place_number);
    }
    if (!read_odds(win.substr(2, 4), win_tenths))
      return malformed(fault, O1FaultKind::odds, win_at + 2, 0);
    // These four digits are the lowest place odds; the highest odds and the popularity after them
    // are not read.
    if (!read_odds(place.substr(2, 4), place_tenths))
      return malformed(fault, O1FaultKind::odds, place_at + 2, 0);
    // Win and place entries stand in the same horse order; an entry whose
    // two numbers differ cannot be placed.
    if (place_number != number)
      return malformed(fault, O1FaultKind::number_mismatch, place_at, 0);
    // An unused entry is not stored, yet its odds fields have been checked above and can still
    // make the record malformed.
    if (number > 0) set_horse(odds, number, win_tenths, place_tenths);
  }

  for (int entry = 0; entry < O1_BRACKET_PAIRS; ++entry) {
    const std::size_t pair_at = PAIR_ENTRIES_AT + entry * PAIR_ENTRY_SIZE;
    const std::string_view field = line.substr(pair_at, PAIR_ENTRY_SIZE);
    // A blank pair is passed over before its odds are looked at, unlike an unused horse entry.
    // "00" is not blank and fails the range test below.
    if (all_blank(field.substr(0, 2))) continue;
    int tenths = 0;
    if (!all_digits(field.substr(0, 2)))
      return malformed(fault, O1FaultKind::bracket_pair, pair_at, 0);
    if (!read_odds(field.substr(2, 5), tenths))
      return malformed(fault, O1FaultKind::odds, pair_at + 2, 0);
    const int first = field[0] - '0', second = field[1] - '0';
    // The lower bracket must come first, and two equal ones are a valid pair. This test has to
    // precede bracket_pair_at, whose result is used as an index.
    if (first < 1 || first > second || second > BRACKET_COUNT)
      return malformed(fault, O1FaultKind::bracket_pair, pair_at, 0);
    odds.pairs[bracket_pair_at(first, second)] = held_tenths(tenths);
  }
  return O1Parse::record;
}

}  // namespace zoltea
