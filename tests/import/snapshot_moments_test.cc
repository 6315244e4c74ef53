// Which odds a race's block comes from, on generated races whose snapshots
// have known announcement moments: under every rule, no snapshot chosen was
// announced after the cut-off, none announced at or before it and later
// than the chosen one was passed over, and the choice is the same however
// the times are written: hh:mm, hh:mm:ss, MMDDhhmm, ISO 8601 with or without
// seconds and with any zone or none, mixed row by row, or as O1 records.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "import/import_run.h"
#include "support/import_runner.h"
#include "support/o1_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using namespace std::chrono;
using testing::sjis;

// A moment of Japan time, counted as if Japan time were UTC.
using JapanTime = sys_seconds;

struct GeneratedRace {
  int number;  // race 1, 2, ...
  year_month_day date;
  std::vector<JapanTime> interim;  // snapshot i's horse 1 wins at i + 2.0
  bool has_final;                  // its horse 1 wins at 99.0
};

std::string two(unsigned value) {
  char text[4];
  std::snprintf(text, sizeof text, "%02u", value % 100);
  return text;
}

std::string iso_date(year_month_day date, char separator) {
  return std::to_string(static_cast<int>(date.year())) + separator +
         two(static_cast<unsigned>(date.month())) + separator +
         two(static_cast<unsigned>(date.day()));
}

// One way of writing `at` in a row of `race`, chosen at random among those
// that can hold it: a time of day only on the race's date, minutes alone
// only for a whole minute.
std::string written(JapanTime at, const GeneratedRace& race,
                    std::mt19937& random) {
  const sys_days day = floor<days>(at);
  const hh_mm_ss<seconds> clock(at - day);
  const bool whole_minute = clock.seconds().count() == 0;
  const bool on_race_day = day == sys_days(race.date);
  const auto hhmm = [](const hh_mm_ss<seconds>& of, bool seconds_too) {
    std::string text = two(static_cast<unsigned>(of.hours().count())) + ":" +
                       two(static_cast<unsigned>(of.minutes().count()));
    if (seconds_too)
      text += ":" + two(static_cast<unsigned>(of.seconds().count()));
    return text;
  };
  for (;;) {
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
      case 0:
        if (on_race_day && whole_minute) return hhmm(clock, false);
        break;
      case 1:
        if (on_race_day) return hhmm(clock, true);
        break;
      case 2:
        if (whole_minute) {
          const year_month_day date(day);
          return two(static_cast<unsigned>(date.month())) +
                 two(static_cast<unsigned>(date.day())) +
                 two(static_cast<unsigned>(clock.hours().count())) +
                 two(static_cast<unsigned>(clock.minutes().count()));
        }
        break;
      case 3: {  // no zone: Japan time
        const bool seconds_too = !whole_minute || random() % 2 == 0;
        return iso_date(year_month_day(day), '-') + "T" +
               hhmm(clock, seconds_too) +
               (seconds_too && random() % 2 == 0 ? ".000" : "");
      }
      default: {  // a zone
        const int offsets[] = {0,       9 * 60,   -5 * 60,     5 * 60 + 30,
                               14 * 60, -12 * 60, -3 * 60 - 30};
        const int offset = offsets[random() % 7];
        const sys_seconds local = at - hours(9) + minutes(offset);
        const sys_days local_day = floor<days>(local);
        const hh_mm_ss<seconds> local_clock(local - local_day);
        std::string zone;
        if (offset == 0 && random() % 2 == 0) {
          zone = "Z";
        } else {
          const int size = offset < 0 ? -offset : offset;
          zone = std::string(offset < 0 ? "-" : "+") +
                 two(static_cast<unsigned>(size / 60));
          const int form = static_cast<int>(random() % 3);
          if (form == 0) zone += ":" + two(static_cast<unsigned>(size % 60));
          if (form == 1) zone += two(static_cast<unsigned>(size % 60));
          if (form == 2 && size % 60 != 0)
            zone += ":" + two(static_cast<unsigned>(size % 60));
        }
        return iso_date(year_month_day(local_day), random() % 2 ? '-' : '/') +
               (random() % 2 ? "T" : " ") +
               hhmm(local_clock, !whole_minute || random() % 2 == 0) + zone;
      }
    }
  }
}

// The table of `races`: every snapshot two horses, each row's time written
// its own way, the rows of all snapshots shuffled.
std::string table_of(const std::vector<GeneratedRace>& races,
                     std::mt19937& random) {
  std::vector<std::string> rows;
  for (const GeneratedRace& race : races) {
    const std::string key = iso_date(race.date, '-') + ",05,3,8," +
                            std::to_string(race.number) + ",";
    for (std::size_t at = 0; at < race.interim.size(); ++at) {
      for (int horse = 1; horse <= 2; ++horse) {
        rows.push_back(key + std::to_string(horse) + "," +
                       std::to_string(horse == 1 ? at + 2 : 50) + ".0,1.1," +
                       written(race.interim[at], race, random) + "\n");
      }
    }
    if (race.has_final) {
      for (int horse = 1; horse <= 2; ++horse) {
        rows.push_back(key + std::to_string(horse) + "," +
                       (horse == 1 ? "99" : "50") + ".0,1.1,\n");
      }
    }
  }
  // The races' first rows keep their order: the blocks come in it.
  std::shuffle(rows.begin() + 1, rows.end(), random);
  std::string table =
      "date,racecourse,kai,day,race_no,horse_no,win_odds,place_odds,time\n";
  for (const std::string& row : rows) table += row;
  return table;
}

// The same snapshots as O1 records, when every moment is a whole minute.
std::optional<std::string> records_of(const std::vector<GeneratedRace>& races) {
  std::string records;
  for (const GeneratedRace& race : races) {
    testing::O1Spec spec;
    spec.year = std::to_string(static_cast<int>(race.date.year()));
    spec.month_day = two(static_cast<unsigned>(race.date.month())) +
                     two(static_cast<unsigned>(race.date.day()));
    spec.course_code = "05";
    spec.meeting = "03";
    spec.race_number = two(static_cast<unsigned>(race.number));
    for (std::size_t at = 0; at < race.interim.size(); ++at) {
      const JapanTime when = race.interim[at];
      const sys_days day = floor<days>(when);
      const hh_mm_ss<seconds> clock(when - day);
      if (clock.seconds().count() != 0) return std::nullopt;
      const year_month_day date(day);
      spec.data_kind = '1';
      spec.announced = two(static_cast<unsigned>(date.month())) +
                       two(static_cast<unsigned>(date.day())) +
                       two(static_cast<unsigned>(clock.hours().count())) +
                       two(static_cast<unsigned>(clock.minutes().count()));
      spec.horses = testing::o1_entries({{at + 2.0, 1.1}, {50.0, 1.1}});
      records += testing::o1_record(spec) + "\r\n";
    }
    if (race.has_final) {
      spec.data_kind = '5';
      spec.announced = "00000000";
      spec.horses = testing::o1_entries({{99.0, 1.1}, {50.0, 1.1}});
      records += testing::o1_record(spec) + "\r\n";
    }
  }
  return records;
}

struct Rule {
  std::string text;  // as --snapshot takes it
  SnapshotRule rule;
  int cut_month_day;  // 0 for a time of day
  seconds cut_second;
};

// Horse 1's win odds in the block the rule gives `race`, or nullopt when
// the rule names no snapshot of it: worked out from the generated moments.
std::optional<int> expected_odds(const GeneratedRace& race, const Rule& rule) {
  std::optional<JapanTime> cut;
  if (rule.rule == SnapshotRule::before) {
    // On the race's own date, or the month and day given, in the race's
    // year or, where they come after its own, the year before.
    year_month_day cut_date = race.date;
    if (rule.cut_month_day > 0) {
      const int race_month_day =
          static_cast<int>(static_cast<unsigned>(race.date.month()) * 100 +
                           static_cast<unsigned>(race.date.day()));
      const bool year_before = rule.cut_month_day > race_month_day;
      cut_date =
          year_month_day(race.date.year() - years(year_before ? 1 : 0),
                         month(static_cast<unsigned>(rule.cut_month_day / 100)),
                         day(static_cast<unsigned>(rule.cut_month_day % 100)));
    }
    cut = sys_days(cut_date) + rule.cut_second;
  }
  if (rule.rule == SnapshotRule::final || rule.rule == SnapshotRule::latest) {
    if (race.has_final) return 990;
    if (rule.rule == SnapshotRule::final) return std::nullopt;
  }
  std::optional<std::size_t> best;
  for (std::size_t at = 0; at < race.interim.size(); ++at) {
    if (cut && race.interim[at] > *cut) continue;
    if (!best || race.interim[at] > race.interim[*best]) best = at;
  }
  if (!best) return std::nullopt;
  return static_cast<int>(*best + 2) * 10;
}

// Horse 1's win odds (tenths) in each block of `odds`, by race number.
std::vector<std::pair<int, int>> chosen_of(const std::string& odds) {
  std::vector<std::pair<int, int>> chosen;
  const std::string head = sjis("第");
  for (std::size_t at = odds.find(head); at != std::string::npos;
       at = odds.find(head, at + 1)) {
    // "第3回東京8日 NR": the race number 13 bytes in.
    const int race = std::stoi(odds.substr(at + 13, 2));
    std::size_t line = at;
    for (int down = 0; down < 5; ++down) line = odds.find('\n', line) + 1;
    const std::string win = odds.substr(line + 37, 5);
    chosen.push_back({race, static_cast<int>(std::stod(win) * 10 + 0.5)});
  }
  return chosen;
}

TEST(SnapshotMoments, NoChoiceDependsOnHowItsTimesAreWritten) {
  std::mt19937 random(20240502);
  const sys_days first_day = sys_days(2024y / January / 1);
  int checked = 0, with_cut_at_a_snapshot = 0;
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE(trial);
    // Every other trial has moments of whole minutes only, which O1 records
    // can carry too.
    const bool with_seconds = trial % 2 == 0;
    std::vector<GeneratedRace> races;
    std::vector<JapanTime> all;
    for (int number = 1; number <= 2; ++number) {
      GeneratedRace race;
      race.number = number;
      // Early January days often: odds announced on the last day of the
      // year before.
      const int offset = random() % 4 == 0 ? static_cast<int>(random() % 3)
                                           : static_cast<int>(random() % 366);
      race.date = year_month_day(first_day + days(offset));
      const int count = 1 + static_cast<int>(random() % 5);
      while (static_cast<int>(race.interim.size()) < count) {
        // From 18:00 the day before to 17:00 on the race's day.
        const JapanTime at = sys_days(race.date) - hours(6) +
                             minutes(random() % (23 * 60)) +
                             seconds(with_seconds ? random() % 60 : 0);
        if (std::find(race.interim.begin(), race.interim.end(), at) ==
            race.interim.end()) {
          race.interim.push_back(at);
        }
      }
      race.has_final = random() % 2 == 0;
      all.insert(all.end(), race.interim.begin(), race.interim.end());
      races.push_back(race);
    }
    // A cut-off at a snapshot's own minute, or a minute either side of it.
    const JapanTime near = all[random() % all.size()];
    const JapanTime cut_at =
        floor<minutes>(near) + minutes(random() % 3) - minutes(1);
    const sys_days cut_day = floor<days>(cut_at);
    const year_month_day cut_date(cut_day);
    const seconds cut_second = cut_at - cut_day;
    const hh_mm_ss<seconds> clock(cut_second);
    const std::string hhmm =
        two(static_cast<unsigned>(clock.hours().count())) + ":" +
        two(static_cast<unsigned>(clock.minutes().count()));
    const int cut_month_day =
        static_cast<int>(static_cast<unsigned>(cut_date.month()) * 100 +
                         static_cast<unsigned>(cut_date.day()));
    const std::string mmddhhmm = two(cut_month_day / 100) +
                                 two(cut_month_day % 100) + hhmm.substr(0, 2) +
                                 hhmm.substr(3, 2);
    if (cut_at == near) ++with_cut_at_a_snapshot;
    const Rule rules[] = {
        {"latest", SnapshotRule::latest, 0, {}},
        {"final", SnapshotRule::final, 0, {}},
        {"last-interim", SnapshotRule::last_interim, 0, {}},
        {"before=" + hhmm, SnapshotRule::before, 0, cut_second},
        {"before=" + mmddhhmm, SnapshotRule::before, cut_month_day, cut_second},
    };
    const std::string table = table_of(races, random);
    const std::optional<std::string> records = records_of(races);
    for (const Rule& rule : rules) {
      SCOPED_TRACE(rule.text);
      std::vector<std::pair<int, int>> expected;
      for (const GeneratedRace& race : races) {
        if (const std::optional<int> odds = expected_odds(race, rule))
          expected.push_back({race.number, *odds});
      }
      ImportOptions options;
      ASSERT_TRUE(read_snapshot_rule(rule.text, options.snapshot));
      for (const std::string* input : {&table, records ? &*records : nullptr}) {
        if (input == nullptr) continue;
        const testing::ImportOutput out =
            testing::import_in_memory(*input, options, 64);
        EXPECT_EQ(out.status, expected.empty() ? 1 : 0) << out.errors << "\n"
                                                        << *input;
        EXPECT_EQ(chosen_of(out.odds), expected) << *input;
        ++checked;
      }
    }
  }
  // The generator reaches the cases the property is about.
  EXPECT_GT(with_cut_at_a_snapshot, 50);
  EXPECT_GT(checked, 2800);
}

}  // namespace
}  // namespace zoltea
