// The cells of an odds table's rows, each read into what it says: the
// race's date, racecourse, meeting, day and number or its race_id, a horse
// number, win and place odds, and when the row's odds were announced. Cells
// are read without the blanks and tabs around them; each reader answers
// false for a cell that is none of its forms.
#pragma once

#include <string_view>

#include "import/csv_table.h"
#include "import/moment.h"
#include "race/race_key.h"

namespace zoltea {

// The numbers of a row: 第N回 1-9 (one byte in the odds file), N日目 1-99,
// the race 1-12 and the horse 1-18.
bool read_kai(std::string_view cell, int& kai);
bool read_day(std::string_view cell, int& day);
bool read_race_number(std::string_view cell, int& race);
bool read_horse_number(std::string_view cell, int& number);

// yyyy-mm-dd, yyyy/mm/dd (months and days of one digit too) or yyyymmdd,
// into the key's year and mmdd.
bool read_table_date(std::string_view cell, RaceKey& key);

// JV-Data's two date columns: the year (KAISAI_NEN) and mmdd
// (KAISAI_GAPPI).
bool read_year_and_month_day(std::string_view year, std::string_view month_day,
                             RaceKey& key);

// A racecourse's name (札幌 .. 小倉) or its JV-Data code 01-10.
bool read_racecourse(std::string_view cell, TextEncoding encoding, int& code);

// yyyyCCKKDDRR, which gives no mmdd, or yyyymmddCCKKDDRR.
bool read_race_id(std::string_view cell, RaceKey& key);

// Odds as tenths, rounded half up on the decimal text; 0 for no odds
// (empty, 取消, 除外, - or ---).
bool read_odds(std::string_view cell, TextEncoding encoding, long long& tenths);

// A place cell: odds, or the range of odds that results pages show
// ("1.2 - 1.5", "1.2-1.5", "1.2～1.5", "1.2~1.5"), whose low end is taken.
bool read_place_odds(std::string_view cell, TextEncoding encoding,
                     long long& tenths);

// When a row of `race` was announced: hh:mm or hh:mm:ss (on the race's
// date where it has one), MMDDhhmm (of the race's year, as race_moment
// has it), or ISO 8601 (read_iso_moment); unknown for an empty cell, a row
// of the race's final odds.
bool read_announced(std::string_view cell, const RaceKey& race,
                    Moment& announced);

}  // namespace zoltea
