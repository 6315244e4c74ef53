/*
 * Reads a printed report back into races, holding each line against the texts that the report is
 * printed with. The first next_race takes the banner and a screening line if there is one; each
 * call then takes one section, from its empty line to its closing rule. Lines come through
 * next_line, which can give the last one again after a push_back, and which keeps the line number
 * and offset that faults and sections are noted with. After malformed or read_error the reader
 * stands in the middle of a section, so the caller should not go on to a next race.
 */
#include "settlement/report_reader.h"

#include <charconv>
#include <string>

#include "platform/shift_jis.h"
#include "race/field_rules.h"
#include "race/odds_layout.h"
#include "report/pick_lines.h"
#include "report/race_section.h"
#include "report/screening_line.h"
#include "settlement/settle_texts.h"
#include "text/banner.h"
#include "text/marks.h"
#include "text/number_format.h"
#include "text/text_scan.h"

namespace zoltea {

namespace {

// Takes off one newline at most, as the lines compared with these texts come without theirs.
std::string without_newline(std::string_view text) {
  if (text.ends_with('\n')) text.remove_suffix(1);
  return std::string(text);
}

const std::string RULE =
    without_newline(std::string(RULE_HALF_1) + std::string(RULE_HALF_2));
const std::string TITLE =
    without_newline(std::string(TITLE_LINE_1) + std::string(TITLE_LINE_2));
const std::string HEADINGS = without_newline(std::string(COLUMN_HEADINGS_1) +
                                             std::string(COLUMN_HEADINGS_2));
const std::string PICK_SEPARATOR_TEXT = std::string(PICK_SEPARATOR);
const std::string PICK_END_TEXT = without_newline(PICK_END);

// "%02d": two digits (a number of more digits would widen it).
bool take_pick_number(std::string_view& text, int& value) {
  // The length taken off the text is the width of the number: "07" passes, "7" is refused.
  const std::string_view before = text;
  return take_number(text, value, 4) && before.size() - text.size() >= 2;
}

// A number of the report's number text: "%2d" or "%5.1f", a minus sign
// allowed, as kestramo writes whatever its odds file held.
bool take_value(std::string_view& text, double& value, bool decimal) {
  // Keeps the start of the text while the takes below move past sign, digits and decimal, so that
  // the token is all of "-1.5" and from_chars sees nothing after it.
  const std::string_view before = text;
  take(text, "-");
  if (!take_digits(text, NUMBER_TEXT_SIZE)) return false;
  if (decimal && (!take(text, ".") || !take_digits(text, 1))) return false;
  const std::string_view token = before.substr(0, before.size() - text.size());
  return std::from_chars(token.data(), token.data() + token.size(), value).ec ==
         std::errc();
}

// " %2d    %2d     %5.1f       %5.1f       %5.1f       %5.1f      %s"
bool read_horse_row(std::string_view rest, ReportRow& row) {
  double bracket = 0, number = 0;
  // In the order in which the columns stand in the row. The values go straight into the row, so a
  // refused row may be filled in part.
  double* const decimals[] = {&row.win_odds, &row.place_odds, &row.win_share,
                              &row.place_share};
  skip_blanks(rest);
  if (!take_value(rest, bracket, false)) return false;
  skip_blanks(rest);
  if (!take_value(rest, number, false)) return false;
  for (double* value : decimals) {
    skip_blanks(rest);
    if (!take_value(rest, *value, true)) return false;
  }
  // Checked while still doubles, since converting a double that an int cannot hold is undefined.
  if (bracket < -32768 || bracket > 32767 || number < -32768 ||
      number > 32767) {
    return false;
  }
  row.bracket = static_cast<int>(bracket);
  row.number = static_cast<int>(number);
  skip_blanks(rest);
  // The index is the mark's value: 0 for none, 1 for FIRST_MARK. The rest of the line must be
  // exactly the mark, so text after it refuses the row.
  const std::string_view marks[] = {"", FIRST_MARK, SECOND_MARK, THIRD_MARK};
  for (int mark = 0; mark < 4; ++mark) {
    if (rest == marks[mark]) {
      row.mark = mark;
      return true;
    }
  }
  return false;
}

// "【単勝指数】 %6.1f 【複勝指数】 %6.1f"
bool read_index_line(std::string_view line, double& win_index,
                     double& place_index) {
  if (!take(line, WIN_INDEX_LABEL)) return false;
  skip_blanks(line);
  // No blanks are skipped before the second label: it has to follow the first number directly.
  if (!take_value(line, win_index, true) || !take(line, PLACE_INDEX_LABEL))
    return false;
  skip_blanks(line);
  return take_value(line, place_index, true) && line.empty();
}

bool read_win_place_line(std::string_view line, int picks[3]) {
  if (!take(line, WIN_PLACE_LABEL)) return false;
  for (int pick = 0; pick < PICKS; ++pick) {
    if (!take_pick_number(line, picks[pick])) return false;
    // The separator follows the first two picks and the end text the third; nothing may stand
    // after that.
    if (!take(line, pick < 2 ? std::string_view(PICK_SEPARATOR_TEXT)
                             : std::string_view(PICK_END_TEXT))) {
      return false;
    }
  }
  return line.empty();
}

// What a pair line starts with; none means that no known label matched, which is not the same as a
// continuation.
enum class PairLead { quinella, bracket_quinella, continuation, none };

// Takes the label off the line, so that read_pair_numbers gets the numbers alone.
PairLead take_pair_lead(std::string_view& line) {
  if (take(line, QUINELLA_LABEL)) return PairLead::quinella;
  if (take(line, BRACKET_QUINELLA_LABEL)) return PairLead::bracket_quinella;
  if (take(line, CONTINUATION)) return PairLead::continuation;
  return PairLead::none;
}

bool read_pair_numbers(std::string_view line, ReportPair& pair) {
  // The smaller number comes first and the two differ: "03 - 07" is read, "07 - 03" and "05 - 05"
  // are refused.
  return take_pick_number(line, pair.first) && take(line, " - ") &&
         take_pick_number(line, pair.second) && line.empty() &&
         pair.first < pair.second;
}

}  // namespace

ReportReader::Got ReportReader::next_line(std::string_view& line) {
  // A line given again was counted when it was first read, so its number and offset stay as they
  // are.
  if (pushed_back_) {
    pushed_back_ = false;
  } else {
    line_start_ = lines_.offset();
    const RecordStatus read = lines_.read_record(line_);
    if (read == RecordStatus::end_of_file) return Got::end;
    if (read == RecordStatus::read_error) return Got::failed;
    ++line_number_;
  }
  // A view into line_, good until the next record is read into it.
  line = line_.text();
  return Got::line;
}

// Blames the line read last and returns the status, so that a caller can note the fault and leave
// in one statement.
ReportStatus ReportReader::malformed(std::string_view expected) {
  fault_ = {line_number_, expected};
  return ReportStatus::malformed;
}

// For a line that must be there: the end of the file is a fault here, not an end. The status is
// set only when false is returned.
bool ReportReader::required_line(std::string_view& line,
                                 std::string_view expected,
                                 ReportStatus& status) {
  const Got got = next_line(line);
  if (got == Got::line) return true;
  if (got == Got::failed) {
    status = ReportStatus::read_error;
  } else {
    ++line_number_;  // the line that should follow the last one
    status = malformed(expected);
  }
  return false;
}

// ReportStatus::race here means only that the line matched; callers go on with it and return any
// other status.
ReportStatus ReportReader::expect(std::string_view text,
                                  std::string_view expected) {
  std::string_view line;
  ReportStatus status;
  if (!required_line(line, expected, status)) return status;
  return line == text ? ReportStatus::race : malformed(expected);
}

ReportStatus ReportReader::next_race(ReportRace& race) {
  ReportStatus status;
  if (!banner_read_) {
    // Walks pointers, not copies, so that the check below can tell by address that it was the
    // title that failed.
    for (const std::string* text : {&RULE, &TITLE, &RULE}) {
      status = expect(*text, BANNER_WORD);
      if (status != ReportStatus::race) {
        // The title matches once converted to UTF-8, so the report was saved in another encoding.
        // The status stays malformed; the flag lets the caller say why.
        if (status == ReportStatus::malformed && text == &TITLE &&
            line_.text() == utf8_from_shift_jis(TITLE)) {
          fault_.utf8 = true;
        }
        return status;
      }
    }
    // Later calls start at a section's empty line.
    banner_read_ = true;
    std::string_view line;
    // The screening line is optional. An end of file is not dealt with here: the read after this
    // block meets it and decides.
    const Got got = next_line(line);
    if (got == Got::failed) return ReportStatus::read_error;
    if (got == Got::line) {
      if (!line.starts_with(SCREENING_LINE_LABEL)) {
        // It should be the empty line that opens the first section, which is read again below.
        push_back();
      } else if (!read_screening_line(line, screening_lines_)) {
        return malformed(SCREENING_LINE_WORD);
      }
    }
  }
  std::string_view line;
  const Got got = next_line(line);
  if (got == Got::failed) return ReportStatus::read_error;
  // Only here, between two sections, is the end of the file the proper end of the report; further
  // down required_line makes it a fault.
  if (got == Got::end) return ReportStatus::end;
  if (!line.empty()) return malformed(EMPTY_LINE_WORD);
  // The section begins at its empty line, not at its header, so both are noted before the next
  // read moves them.
  section_start_ = line_start_;
  section_line_ = line_number_;

  if (!required_line(line, HEADER_WORD, status)) return status;
  race.lines = screening_lines_;
  // Copied, since the view's text is replaced by the next line read.
  race.header = line;
  race.header_line = line_number_;
  // A header of 255 bytes has no newline, and the rule line follows it on
  // the same line.
  if (!required_line(line, RULE_WORD, status)) return status;
  // The headings where the rule was due, and a header ending in the rule, show that the two were
  // joined. The rule is cut from the header, and the headings are pushed back for the expect
  // below.
  if (line == HEADINGS && std::string_view(race.header).ends_with(RULE)) {
    race.header.resize(race.header.size() - RULE.size());
    push_back();
  } else if (line != RULE) {
    return malformed(RULE_WORD);
  }
  // Read only now that a joined rule has been cut off. The line count has moved past the header,
  // so the fault is given the header's own line.
  if (!read_race_key(race.header, race.key)) {
    fault_ = {race.header_line, HEADER_WORD};
    return ReportStatus::malformed;
  }
  status = expect(HEADINGS, HEADINGS_WORD);
  if (status == ReportStatus::race) status = expect(RULE, RULE_WORD);
  if (status != ReportStatus::race) return status;

  race.runner_count = 0;
  for (;;) {
    if (!required_line(line, HORSE_ROW_WORD, status)) return status;
    // A rule ends the rows only after at least one horse; before that it is refused as a bad row.
    if (line == RULE && race.runner_count > 0) break;
    // The count is tested first, so that no row is read past the end of the array.
    if (race.runner_count == REPORT_MAX_RUNNERS ||
        !read_horse_row(line, race.rows[race.runner_count])) {
      return malformed(HORSE_ROW_WORD);
    }
    ++race.runner_count;
  }

  if (!required_line(line, INDEX_LINE_WORD, status)) return status;
  if (!read_index_line(line, race.win_index, race.place_index))
    return malformed(INDEX_LINE_WORD);
  status = expect(RULE, RULE_WORD);
  if (status != ReportStatus::race) return status;
  if (!required_line(line, WIN_PLACE_WORD, status)) return status;
  if (!read_win_place_line(line, race.picks)) return malformed(WIN_PLACE_WORD);

  // The number of runners decides which of the two labels the pairs must carry, so all rows must
  // have been read by now.
  const PairLead field_label = pairs_are_brackets(race.runner_count)
                                   ? PairLead::bracket_quinella
                                   : PairLead::quinella;
  race.pair_count = 0;
  for (;;) {
    if (!required_line(line, RULE_WORD, status)) return status;
    // The closing rule may come at once: a race without pairs is accepted.
    if (line == RULE) return ReportStatus::race;
    std::string_view rest = line;
    const PairLead lead = take_pair_lead(rest);
    if (lead == PairLead::none) return malformed(PAIR_LINE_WORD);
    // A label may stand only before the first pair, and it must be the one for this field; later
    // pairs come on continuation lines.
    if (lead != PairLead::continuation &&
        (race.pair_count > 0 || lead != field_label)) {
      return malformed(PAIR_LABEL_WORD);
    }
    ReportPair pair{};
    // Read into a local first, so a refused line never reaches the race's pairs, and a pair beyond
    // the most allowed is refused before it is stored.
    if (race.pair_count == REPORT_MAX_PAIRS || !read_pair_numbers(rest, pair))
      return malformed(PAIR_LINE_WORD);
    race.pairs[race.pair_count++] = pair;
  }
}

}  // namespace zoltea
