/*
 * Turns a screened race's picks into report text: first the picks' numbers, then the pairs that
 * for_each_pick_pair offers and is_partner accepts by win share. The table is only read, so picks
 * and shares must be set beforehand.
 */
#include "report/pick_lines.h"

#include <algorithm>
#include <cstring>

#include "race/field_rules.h"
#include "race/pick_pairs.h"
#include "text/number_format.h"

namespace zoltea {

namespace {

void put_two_digits(TextWriter& report, int number) {
  report.put(format_integer(number, 2, Padding::zeros).view());
}

// "<lead>%02d - %02d\n", built whole and written at once.
void write_pair_line(TextWriter& report, std::string_view lead, int smaller,
                     int larger) {
  // The 32 extra bytes hold the lead, " - " and the newline; nothing checks the lead's length, and
  // the labels passed here take 10.
  char line[2 * NUMBER_TEXT_SIZE + 32];
  std::memcpy(line, lead.data(), lead.size());
  char* out = write_integer(line + lead.size(), smaller, 2, Padding::zeros);
  std::memcpy(out, " - ", 3);
  out = write_integer(out + 3, larger, 2, Padding::zeros);
  *out++ = '\n';
  report.put(std::string_view(line, static_cast<std::size_t>(out - line)));
}

}  // namespace

void write_pick_lines(TextWriter& report, const RaceTable& table,
                      const ScreeningLines& lines) {
  report.put(WIN_PLACE_LABEL);
  for (int pick = 0; pick < PICKS; ++pick) {
    put_two_digits(report, table.picks[pick]);
    report.put(pick < 2 ? PICK_SEPARATOR : PICK_END);
  }

  // Only the label depends on the field size; the pairs carry horse numbers either way.
  const std::string_view label = pairs_are_brackets(table.runner_count)
                                     ? BRACKET_QUINELLA_LABEL
                                     : QUINELLA_LABEL;
  bool labelled = false;
  for_each_pick_pair(table, [&](int pick_index, const HorseSlot& horse) {
    // Returning before `labelled` changes keeps the label for the first ◎ pair actually written.
    if (!is_partner(lines, pick_index, horse.win_share)) return;
    const int pick = table.picks[pick_index];
    // The label stands on the first ◎ pair only.
    const bool first = pick_index == 0 && !labelled;
    labelled = labelled || pick_index == 0;
    // With pick 7 and horse 3 the line reads "03 - 07".
    write_pair_line(report, first ? label : CONTINUATION,
                    std::min<int>(horse.number, pick),
                    std::max<int>(horse.number, pick));
  });
}

}  // namespace zoltea
