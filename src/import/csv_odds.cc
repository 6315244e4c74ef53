#include "import/csv_odds.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "import/csv_table.h"
#include "import/import_texts.h"
#include "import/table_cells.h"
#include "platform/interrupt.h"
#include "text/number_format.h"

namespace zoltea {

namespace {

using enum TableColumn;

// One row as read: a horse's odds in one snapshot of a race.
struct TableRow {
  RaceKey key;
  Moment announced;  // unknown for the race's final odds
  int number = 0;
  long long win = 0;  // tenths
  long long place = 0;
};

// "<N><text>": a message about line N.
Status line_failure(long long line, std::string_view text) {
  return Status::failure(integer_text(line) + std::string(text));
}

// "<N>行目の<field><tail>", the tail by default saying it is malformed.
Status line_fault(long long line, std::string_view field,
                  std::string_view tail = FIELD_WRONG) {
  return line_failure(
      line, std::string(LINE_HEAD) + std::string(field) + std::string(tail));
}

Status read_key(const std::vector<std::string>& row, const ColumnMap& map,
                TextEncoding encoding, long long line, RaceKey& key) {
  key = {};
  if (map.reads_race_id()) {
    if (!read_race_id(map.cell(row, race_id), key))
      return line_fault(line, RACE_ID_FIELD);
    return Status::ok();
  }
  if (!(map.reads_year()
            ? read_year_and_month_day(map.cell(row, year),
                                      map.cell(row, month_day), key)
            : read_table_date(map.cell(row, date), key))) {
    return line_fault(line, DATE_FIELD);
  }
  if (!read_racecourse(map.cell(row, racecourse), encoding, key.course_code))
    return line_fault(line, RACECOURSE_FIELD);
  if (!read_race_number(map.cell(row, race_no), key.race))
    return line_fault(line, RACE_NUMBER_FIELD);
  if (map.has(kai) && !read_kai(map.cell(row, kai), key.kai))
    return line_fault(line, MEETING_FIELD);
  if (map.has(day) && !read_day(map.cell(row, day), key.meeting_day))
    return line_fault(line, DAY_FIELD);
  return Status::ok();
}

// A row of `field_count` cells, as the header has: a row cut short would
// read its missing cells as empty, and a horse without place odds would
// shift the shares of its whole race.
Status read_row(const std::vector<std::string>& cells, std::size_t field_count,
                const ColumnMap& map, TextEncoding encoding, long long line,
                TableRow& row) {
  if (cells.size() != field_count) {
    return line_failure(line,
                        std::string(FIELD_COUNT_HEAD) +
                            integer_text(static_cast<long long>(field_count)) +
                            std::string(FIELD_COUNT_MIDDLE) +
                            integer_text(static_cast<long long>(cells.size())) +
                            std::string(FIELD_COUNT_TAIL));
  }
  const Status key = read_key(cells, map, encoding, line, row.key);
  if (!key.is_ok()) return key;
  if (!read_horse_number(map.cell(cells, horse_no), row.number))
    return line_fault(line, HORSE_FIELD);
  if (!read_odds(map.cell(cells, win_odds), encoding, row.win))
    return line_fault(line, WIN_ODDS_FIELD);
  if (!read_place_odds(map.cell(cells, place_odds), encoding, row.place))
    return line_fault(line, PLACE_ODDS_FIELD);
  if (!read_announced(map.cell(cells, time), row.key, row.announced))
    return line_fault(line, TIME_FIELD);
  return Status::ok();
}

// The snapshots of a table, in the order of their first row: one race's
// odds at one moment each.
class TableSnapshots {
 public:
  // Adds the row's horse to its snapshot; fails on a horse the snapshot
  // has already.
  Status add(const TableRow& row, long long line) {
    const auto [found, added] =
        at_.try_emplace({packed_race(row.key), row.announced}, odds_.size());
    if (added) odds_.push_back(first_odds(row));
    RaceOdds& odds = odds_[found->second];
    if (has_horse(odds, row.number)) {
      return line_fault(line,
                        std::string(HORSE_FIELD) + integer_text(row.number),
                        DUPLICATE_HORSE);
    }
    set_horse(odds, row.number, row.win, row.place);
    ++odds.entered;
    if (row.win > 0) ++odds.runners;
    return Status::ok();
  }

  bool empty() const { return odds_.empty(); }

  // Offers every snapshot, in order, letting go of each once offered, so
  // that the choice grows into the memory the table's snapshots leave.
  Status offer_to(SnapshotChoice& choice) {
    std::unordered_map<Key, std::size_t, KeyHash>().swap(at_);
    for (; !odds_.empty(); odds_.pop_front()) {
      if (interrupt_signal() != 0) return stopped_by_interrupt();
      choice.offer(odds_.front());
    }
    return Status::ok();
  }

 private:
  struct Key {
    std::uint64_t race;
    Moment announced;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      const std::uint64_t moment =
          static_cast<std::uint64_t>(key.announced.date) << 17 ^
          static_cast<std::uint64_t>(key.announced.second + 1);
      return std::hash<std::uint64_t>()(key.race * 0x9E3779B97F4A7C15u ^
                                        moment);
    }
  };

  // A snapshot's odds before its first horse: interim where the table says
  // when they were announced, else the race's final odds, whose kind the
  // table does not name.
  static RaceOdds first_odds(const TableRow& row) {
    RaceOdds odds;
    odds.key = row.key;
    odds.announced = row.announced;
    odds.kind =
        is_known(row.announced) ? SnapshotKind::interim : SnapshotKind::final;
    odds.kind_named = is_known(row.announced);
    return odds;
  }

  // A deque, which never copies what it holds to grow.
  std::deque<RaceOdds> odds_;
  std::unordered_map<Key, std::size_t, KeyHash> at_;
};

// The failure for a row whose snapshot the rule cannot tell from its
// cut-off.
Status undecided(long long line, const SnapshotChoice& choice) {
  return line_failure(line, std::string(UNDATED_RACE_HEAD) + "--snapshot " +
                                snapshot_rule_text(choice.options()) +
                                std::string(UNDATED_RACE_TAIL));
}

}  // namespace

Status convert_odds_table(ByteSource& input, const ColumnHeaders& headers,
                          SnapshotChoice& choice) {
  CsvReader reader(input);
  std::vector<std::string> cells;
  if (!reader.next_row(cells)) {
    return reader.status().is_ok() ? Status::failure(NO_CSV_ROW_MESSAGE)
                                   : reader.status();
  }
  ColumnMap map;
  const Status mapped = map_columns(cells, reader.encoding(), headers, map);
  if (!mapped.is_ok()) return mapped;
  const std::size_t field_count = cells.size();

  TableSnapshots snapshots;
  TableRow row;
  while (reader.next_row(cells)) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    const long long line = reader.row_line();
    const Status read =
        read_row(cells, field_count, map, reader.encoding(), line, row);
    if (!read.is_ok()) return read;
    if (!choice.decides(row.key, row.announced)) return undecided(line, choice);
    const Status added = snapshots.add(row, line);
    if (!added.is_ok()) return added;
  }
  if (!reader.status().is_ok()) return reader.status();
  if (snapshots.empty()) return Status::failure(NO_CSV_ROW_MESSAGE);
  return snapshots.offer_to(choice);
}

}  // namespace zoltea
