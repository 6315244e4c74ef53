/*
 * Builds a 960-byte odds record by appending its fields in order, and prepares entries and heading
 * text for tests. Because nothing is placed by position, one field of the wrong width would shift
 * all that follow; widths are therefore checked on the way and the total at the end.
 */
#include "support/o1_builder.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "support/sjis.h"

namespace zoltea::testing {

namespace {

std::string two_digits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

void check_width(const std::string& field, std::size_t width) {
  if (field.size() != width)
    throw std::invalid_argument("O1 field of the wrong width");
}

}  // namespace

std::string o1_record(const O1Spec& spec) {
  std::string record = "O1";
  record += spec.data_kind;
  // The order of this list is the order of the fields in the record; each is checked against its
  // width before it is appended.
  for (const auto& [field, width] : {std::pair{&spec.created, 8},
                                     {&spec.year, 4},
                                     {&spec.month_day, 4},
                                     {&spec.course_code, 2},
                                     {&spec.meeting, 2},
                                     {&spec.day, 2},
                                     {&spec.race_number, 2},
                                     {&spec.announced, 8},
                                     {&spec.entered, 2},
                                     {&spec.runners, 2}}) {
    check_width(*field, static_cast<std::size_t>(width));
    record += *field;
  }
  record += "7773";
  // Each of the 28 slots takes 8 bytes, 2 + 4 + 2, and stays blank when there is no horse for it.
  for (int entry = 0; entry < 28; ++entry) {
    if (entry < static_cast<int>(spec.horses.size())) {
      const O1Entry& horse = spec.horses[entry];
      check_width(horse.win, 4);
      record += two_digits(horse.number) + horse.win + "01";
    } else {
      record += std::string(8, ' ');
    }
  }
  // The same horses again in slots of 12 bytes, 2 + 4 + 4 + 2.
  for (int entry = 0; entry < 28; ++entry) {
    if (entry < static_cast<int>(spec.horses.size())) {
      const O1Entry& horse = spec.horses[entry];
      check_width(horse.place_lowest, 4);
      check_width(horse.place_highest, 4);
      record += two_digits(horse.number) + horse.place_lowest +
                horse.place_highest + "01";
    } else {
      record += std::string(12, ' ');
    }
  }
  // Slots of 9 bytes, 1 + 1 + 5 + 2, so both numbers of a pair must have one digit.
  for (int entry = 0; entry < 36; ++entry) {
    if (entry < static_cast<int>(spec.pairs.size())) {
      const O1Pair& pair = spec.pairs[entry];
      check_width(pair.odds, 5);
      record += std::to_string(pair.first) + std::to_string(pair.second) +
                pair.odds + "01";
    } else {
      record += std::string(9, ' ');
    }
  }
  record += std::string(33, '0');
  // 39 + 4 + 224 + 336 + 324 + 33 = 960. This also catches what no width check covers, such as a
  // pair number of 10.
  if (record.size() != 960)
    throw std::logic_error("O1 record of the wrong length");
  return record;
}

std::vector<O1Entry> o1_entries(
    const std::vector<std::pair<double, double>>& odds) {
  std::vector<O1Entry> entries;
  for (const auto& [win, place] : odds) {
    char win_text[8], place_text[8];
    // Odds are stored in tenths, so 4.5 becomes 0045. lround absorbs a product that falls just
    // short of a whole number, which a plain cast would lower by one.
    std::snprintf(win_text, sizeof win_text, "%04ld", std::lround(win * 10));
    std::snprintf(place_text, sizeof place_text, "%04ld",
                  std::lround(place * 10));
    // Numbers follow the order of `odds` from 1, and the one place value serves as both lowest and
    // highest.
    entries.push_back({static_cast<int>(entries.size()) + 1, win_text,
                       place_text, place_text});
  }
  return entries;
}

// The counts are inserted as given, so the caller supplies any padding. The dashes are ASCII and
// need no conversion.
std::string four_lines(const char* entered, const char* runners) {
  return sjis(std::string("登録") + entered + "頭  出走" + runners + "頭\n\n") +
         sjis(
             "  枠連                              馬  単勝         複勝      "
             "馬  単勝         複勝\n") +
         std::string(78, '-') + "\n";
}

}  // namespace zoltea::testing
