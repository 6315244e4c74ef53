/*
 * Turns the races of an odds file into the season that the model is fitted on. Each race is
 * analysed, matched with its HR record and, when that record settles it, appended; a race turned
 * away goes into one of the counts instead. The horses of all races lie in parallel columns of the
 * season, and a race finds its own by first_horse and its number of horses. Winners and placed
 * horses are stored as positions within the race, not as horse numbers. Once all races are read
 * they are sorted by date and their days numbered.
 */
#include "fitting/model_season.h"

#include <algorithm>

#include "analysis/race_chain.h"
#include "race/pick_pairs.h"
#include "race/race_key.h"
#include "race/screening_lines.h"
#include "settlement/hr_record.h"
#include "settlement/odds_races.h"
#include "stats/harville.h"

namespace zoltea {

namespace {

// Below 0 because 0 is a real position, that of the first horse kept.
constexpr int NOT_A_HORSE = -1;

// Where each horse number stands among the race's horses kept.
struct HorseIndex {
  // Indexed by the horse number itself, from 1, hence the extra element.
  int of_number[HR_MOST_HORSES + 1];
};

// False where the record marks the bet type as special or not held; callers then do not take its
// entries as a result.
bool is_paying(const HrRecord& record, BetType type) {
  const int at = static_cast<int>(type);
  return !record.special[at] && !record.not_held[at];
}

// The horses of the race's entries of `type`, or false when one of them is
// not a horse kept.
bool horses_paid(const HrRecord& record, BetType type, const HorseIndex& index,
                 std::vector<int>& horses) {
  const int at = static_cast<int>(type);
  horses.clear();
  for (int entry = 0; entry < record.entry_count[at]; ++entry) {
    const int number = record.entries[at][entry].selection.first;
    // The number comes from the record, so its range is checked before it is used as an index. On
    // false, `horses` may hold part of the list.
    if (number < 1 || number > HR_MOST_HORSES) return false;
    if (index.of_number[number] == NOT_A_HORSE) return false;
    horses.push_back(index.of_number[number]);
  }
  // A type without entries also gives true, with an empty list, so the caller has to test for
  // that.
  return true;
}

// The first places in order, where the record gives them whole: one winner,
// one 馬連 pair holding it, and the 複勝 horses of the field's places.
bool read_places(const HrRecord& record, const HorseIndex& index, int winner,
                 int places, StudyRace& race) {
  if (places < 2 || !is_paying(record, BetType::quinella) ||
      !is_paying(record, BetType::place))
    return false;
  const int quinella = static_cast<int>(BetType::quinella);
  // More than one 馬連 entry leaves the second place undecided.
  if (record.entry_count[quinella] != 1) return false;
  const Selection pair = record.entries[quinella][0].selection;
  const int first = pair.first, second = pair.second;
  if (first < 1 || second < 1 || first > HR_MOST_HORSES ||
      second > HR_MOST_HORSES)
    return false;
  const int a = index.of_number[first], b = index.of_number[second];
  if (a == NOT_A_HORSE || b == NOT_A_HORSE || (a != winner && b != winner))
    return false;
  // The pair has no order of its own, so the runner-up is whichever horse is not the winner. With
  // the winner at 3 and the pair at 5 and 3, a is 5 and becomes the runner-up.
  const int runner_up = a == winner ? b : a;
  std::vector<int> placed;
  // The count must match exactly: four 複勝 horses where three places are paid mean a tie, and the
  // order is not whole.
  if (!horses_paid(record, BetType::place, index, placed) ||
      static_cast<int>(placed.size()) != places)
    return false;
  const auto holds = [&](int horse) {
    return std::find(placed.begin(), placed.end(), horse) != placed.end();
  };
  if (!holds(winner) || !holds(runner_up)) return false;
  // The race is written to only from here on, after every test has passed, so a false return
  // leaves it as it was.
  race.placed[0] = static_cast<std::uint8_t>(winner);
  race.placed[1] = static_cast<std::uint8_t>(runner_up);
  // The third is the placed horse that is neither of the first two: of 0, 3 and 5, with winner 3
  // and runner-up 5, it is 0.
  if (places == 3) {
    for (int horse : placed)
      if (horse != winner && horse != runner_up)
        race.placed[2] = static_cast<std::uint8_t>(horse);
  }
  race.placed_count = static_cast<std::uint8_t>(places);
  return true;
}

// What the record's entries of `type` paid the horse of `number`, per 100
// yen.
int paid_to(const HrRecord& record, BetType type, int number) {
  // Gives 0 for a horse without an entry, and the sum if its number stands in several.
  const int at = static_cast<int>(type);
  int paid = 0;
  for (int entry = 0; entry < record.entry_count[at]; ++entry) {
    if (record.entries[at][entry].selection.first == number)
      paid += record.entries[at][entry].payout;
  }
  return paid;
}

// An empty pick is 0, which matches no horse here because the caller passes numbers from 1 up.
bool is_pick(const RaceTable& table, int number) {
  return std::find(std::begin(table.picks), std::end(table.picks), number) !=
         std::end(table.picks);
}

// The 馬連 and ワイド lines a report of the race lists.
int pair_lines_of(const RaceTable& table, const ScreeningLines& lines) {
  // A pair counts when its pick is filled and the partner's win share passes is_partner under the
  // given lines.
  int pairs = 0;
  for_each_pick_pair(table, [&](int pick_index, const HorseSlot& partner) {
    if (table.picks[pick_index] != 0 &&
        is_partner(lines, pick_index, partner.win_share))
      ++pairs;
  });
  return pairs;
}

// Cuts every column back to `first` horses. A column added to keep_race must be cut here as well,
// or the columns stop lining up after the first race dropped.
void drop_horses_from(StudySeason& season, std::size_t first) {
  season.win_odds.resize(first);
  season.win_share.resize(first);
  season.place_share.resize(first);
  season.place_low_odds.resize(first);
  season.horse_number.resize(first);
  season.win_paid.resize(first);
  season.place_paid.resize(first);
  season.picked.resize(first);
}

// Keeps the race of `table` when its record settles it; `reported`, whether
// the method reports it.
void keep_race(const RaceTable& table, bool reported,
               const ResultIndex& results, StudySeason& season,
               ModelSeasonCounts& counts) {
  RaceKey key;
  const HrRecord* record = nullptr;
  // The key must be read before it can be looked up. The tests run in this order and each returns,
  // so a race is counted under one reason only.
  if (!read_race_key(table.header_line, key) ||
      results.find(key, record) != ResultIndex::Found::record) {
    ++counts.no_result;
    return;
  }
  if (record->data_kind == '9') {
    ++counts.cancelled;
    return;
  }
  // A race without a date could be neither sorted nor given a day.
  if (!has_date(key)) {
    ++counts.undated;
    return;
  }
  StudyRace race;
  race.date = date_number(key);
  race.key = key;
  // The size before this race's horses are added, which is also where the columns are cut back if
  // the race is dropped.
  race.first_horse = static_cast<std::uint32_t>(season.win_odds.size());
  HorseIndex index;
  std::fill(std::begin(index.of_number), std::end(index.of_number),
            NOT_A_HORSE);
  int left_out = 0;
  for (int slot = 1; slot <= table.runner_count; ++slot) {
    const HorseSlot& horse = table.slots[slot];
    // Written as !(x > 0.0) so that a share that is not a number is left out too.
    if (horse.number < 1 || horse.number > HR_MOST_HORSES ||
        !(horse.win_share > 0.0) || !(horse.place_share > 0.0)) {
      ++left_out;
      continue;
    }
    // Positions run without gaps over the horses kept: with numbers 1, 2 and 4 kept and 3 left
    // out, 4 gets position 2 and 3 stays NOT_A_HORSE.
    index.of_number[horse.number] = race.horses++;
    season.win_odds.push_back(horse.win_odds);
    season.win_share.push_back(horse.win_share);
    season.place_share.push_back(horse.place_share);
    // 0.0 stands for no place odds where the record pays no place bets.
    season.place_low_odds.push_back(
        is_paying(*record, BetType::place) ? horse.place_odds : 0.0);
    season.horse_number.push_back(static_cast<std::uint8_t>(horse.number));
    season.win_paid.push_back(paid_to(*record, BetType::win, horse.number));
    season.place_paid.push_back(paid_to(*record, BetType::place, horse.number));
    season.picked.push_back(reported && is_pick(table, horse.number));
  }
  std::vector<int> winners;
  // The winners can only be checked once the index is complete, so the horses are already in the
  // columns and have to be taken out again. A winner that was left out fails here as well. The
  // horses left out of a dropped race are not counted.
  if (race.horses < 2 || !is_paying(*record, BetType::win) ||
      !horses_paid(*record, BetType::win, index, winners) || winners.empty()) {
    drop_horses_from(season, race.first_horse);
    ++counts.no_winner;
    return;
  }
  if (reported) {
    race.pair_lines =
        static_cast<std::uint16_t>(pair_lines_of(table, ScreeningLines{}));
  }
  race.winner_count = static_cast<std::uint8_t>(winners.size());
  for (std::size_t at = 0; at < winners.size(); ++at)
    race.winners[at] = static_cast<std::uint8_t>(winners[at]);
  // The places paid follow from the starters of the record; the number of horses kept serves only
  // where the record gives none.
  const int runners = record->starters > 0 ? record->starters : race.horses;
  // A dead heat for first skips read_places. Such a race is still kept, with its winners but
  // without its places, and is counted.
  if (winners.size() != 1 ||
      !read_places(*record, index, winners[0], paid_places(runners), race))
    ++counts.places_not_whole;
  counts.horses_left_out += left_out;
  season.races.push_back(race);
}

// The races in date order, a day's in the order of the file, and each
// race's day numbered.
void order_races(StudySeason& season) {
  // Only the races move; first_horse still points at the right horses, as the columns stay put.
  std::stable_sort(
      season.races.begin(), season.races.end(),
      [](const StudyRace& a, const StudyRace& b) { return a.date < b.date; });
  int last_date = 0;
  season.days = 0;
  // A new day starts wherever the date changes, which holds only for sorted races. Dates A, A, B
  // give day_index 0, 0, 1 and two days.
  for (StudyRace& race : season.races) {
    if (race.date != last_date) ++season.days;
    last_date = race.date;
    race.day_index = season.days - 1;
  }
}

}  // namespace

// On a failed read the season is returned as far as it got, neither sorted nor with its days
// numbered, so the caller must not use it.
Status read_model_season(ByteSource& odds_source, const ResultIndex& results,
                         StudySeason& season, ModelSeasonCounts& counts) {
  RaceTable table{};
  const Status status = read_odds_races(
      odds_source, table,
      [&](RaceTable& race, long long) {
        // Comes first because keep_race needs to know whether the race is reported to mark picks
        // and count pair lines.
        const bool reported = analyse_race(race);
        keep_race(race, reported, results, season, counts);
      },
      counts.read);
  if (!status.is_ok()) return status;
  order_races(season);
  return Status::ok();
}

}  // namespace zoltea
