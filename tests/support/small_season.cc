/*
 * Makes 24 races by arithmetic on one running race number, so the same flag gives the same season.
 * Each inner pass writes a report section and the HR record of that race from shared values, which
 * keeps the two matched.
 */
#include "support/small_season.h"

#include <algorithm>

#include "support/hr_builder.h"

namespace zoltea::testing {

SmallSeason small_season(bool dated) {
  SmallSeason season;
  const char* const days[] = {"2025/12/27", "2026/01/05", "2026/01/06"};
  const char* const courses[] = {"中山", "京都"};
  const char* const codes[] = {"06", "08"};
  int race = 0;
  for (int day_at = 0; day_at < 3; ++day_at) {
    const char* day = days[day_at];
    const std::string meeting_day = dated ? "1" : std::to_string(day_at + 1);
    for (int course = 0; course < 2; ++course) {
      for (int number = 1; number <= 4; ++number, ++race) {
        ReportSectionSpec section;
        // Any 11 races in a row cover each size from 6 to 16, since 5 and 11 share no factor:
        // races 0, 1 and 2 have 6, 11 and 16.
        const int runners = 6 + (race * 5) % 11;
        section.header = std::string("第1回") + courses[course] + meeting_day +
                         "日 " + (number < 10 ? " " : "") +
                         std::to_string(number) + "R" +
                         (dated ? std::string("  ") + day : std::string());
        section.rows = field_rows(runners);
        section.picks[0] = 1 + race % runners;
        section.picks[1] = 1 + (race + 1) % runners;
        section.picks[2] = 1 + (race + 2) % runners;
        // Picks wrap round the field, so the first may be the larger: race 11, of 6 runners, picks
        // 6, 1 and 2.
        section.pairs = {{std::min(section.picks[0], section.picks[1]),
                          std::max(section.picks[0], section.picks[1])}};
        season.sections.push_back(section);
        HrSpec result;
        const std::string date(day);
        result.year = date.substr(0, 4);
        result.month_day = date.substr(5, 2) + date.substr(8, 2);
        result.course_code = codes[course];
        result.kai = "01";
        result.day = "0" + meeting_day;
        result.race_number = "0" + std::to_string(number);
        // Every third race the first pick wins; otherwise a horse five places on, which among six
        // or more runners is never a pick.
        const int winner =
            race % 3 == 0 ? section.picks[0] : 1 + (race + 5) % runners;
        const std::string horse =
            (winner < 10 ? "0" : "") + std::to_string(winner);
        result.win = {{horse, 200 + 10 * race}};
        result.place = {{horse, 120}};
        if (runners > 8) {
          const int a = std::min(section.picks[0], section.picks[1]);
          const int b = std::max(section.picks[0], section.picks[1]);
          const auto two = [](int n) {
            return (n < 10 ? "0" : "") + std::to_string(n);
          };
          // Race 15 hits through 0102 too: with 15 runners its picks are 1, 2 and 3.
          result.quinella = {{race % 4 == 0 ? two(a) + two(b) : "0102", 1500}};
        }
        season.hr += hr_record(result) + "\r\n";
      }
    }
  }
  return season;
}

}  // namespace zoltea::testing
