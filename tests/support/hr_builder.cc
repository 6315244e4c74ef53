/*
 * Assembles a fixed-length record by overwriting a blank one field by field at 1-based positions.
 * put() guards the record's end and put_entries() lays out repeated payout slots; slots without an
 * entry stay blank.
 */
#include "support/hr_builder.h"

#include <cstdio>
#include <stdexcept>

namespace zoltea::testing {

namespace {

// Writes `text` at 1-based `position` of `record`.
void put(std::string& record, std::size_t position, const std::string& text) {
  // One byte at position 717 still fits a 717-byte record, two do not. Since the replacement is as
  // long as what it replaces, later positions never shift.
  if (position - 1 + text.size() > record.size())
    throw std::invalid_argument("HR field past the record");
  record.replace(position - 1, text.size(), text);
}

// `size` must equal selection, nine payout digits and popularity together: 2 + 9 + 2 = 13, or 4 +
// 9 + 3 = 16 for quinella. A second win entry thus starts at 103 + 13 = 116.
void put_entries(std::string& record, std::size_t position, std::size_t size,
                 std::size_t most, const std::vector<HrPayout>& entries,
                 const std::string& popularity = "01") {
  if (entries.size() > most) throw std::invalid_argument("too many entries");
  for (std::size_t at = 0; at < entries.size(); ++at) {
    char payout[16];
    std::snprintf(payout, sizeof payout, "%09lld", entries[at].payout);
    put(record, position + at * size,
        entries[at].selection + payout + popularity);
  }
}

}  // namespace

std::string hr_record(const HrSpec& spec) {
  std::string record(717, ' ');
  put(record, 1, std::string("HR") + spec.data_kind + "20261221");
  put(record, 12,
      spec.year + spec.month_day + spec.course_code + spec.kai + spec.day +
          spec.race_number + spec.starters + spec.starters);
  put(record, 32, spec.not_held);
  put(record, 36, "00000");
  put(record, 41, spec.special);
  put(record, 45, "00000");
  put(record, 50, "000000000");
  std::string horses(28, '0'), brackets(8, '0'), same(8, '0');
  // Numbers count from 1, so horse 7 sets the flag at index 6; horses must lie in 1 to 28,
  // brackets in 1 to 8.
  for (int horse : spec.refunded_horses) horses[horse - 1] = '1';
  for (int bracket : spec.refunded_brackets) brackets[bracket - 1] = '1';
  for (int bracket : spec.refunded_same_brackets) same[bracket - 1] = '1';
  put(record, 59, horses);
  put(record, 87, brackets);
  put(record, 95, same);
  put_entries(record, 103, 13, 3, spec.win);
  put_entries(record, 142, 13, 5, spec.place);
  put_entries(record, 207, 13, 3, spec.bracket_quinella);
  put_entries(record, 246, 16, 3, spec.quinella, "001");
  return record;
}

}  // namespace zoltea::testing
