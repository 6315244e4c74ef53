#include "import/snapshot_choice.h"

#include <algorithm>

#include "import/race_block_writer.h"
#include "platform/interrupt.h"

namespace zoltea {

namespace {

bool digits_in_range(std::string_view text, int low, int high, int& value) {
  if (text.empty() || text.size() > 2) return false;
  value = 0;
  for (char byte : text) {
    if (byte < '0' || byte > '9') return false;
    value = value * 10 + (byte - '0');
  }
  return value >= low && value <= high;
}

// hh:mm or h:mm, as hhmm.
bool read_clock(std::string_view text, int& time) {
  const std::size_t colon = text.find(':');
  int hours = 0, minutes = 0;
  if (colon == std::string_view::npos ||
      !digits_in_range(text.substr(0, colon), 0, 23, hours) ||
      text.size() - colon != 3 ||
      !digits_in_range(text.substr(colon + 1), 0, 59, minutes)) {
    return false;
  }
  time = hours * 100 + minutes;
  return true;
}

// MMDDhhmm, as mmdd and hhmm.
bool read_moment(std::string_view text, int& month_day, int& time) {
  int month = 0, day = 0, hours = 0, minutes = 0;
  if (text.size() != 8 || !digits_in_range(text.substr(0, 2), 1, 12, month) ||
      !digits_in_range(text.substr(2, 2), 1, 31, day) ||
      !digits_in_range(text.substr(4, 2), 0, 23, hours) ||
      !digits_in_range(text.substr(6, 2), 0, 59, minutes)) {
    return false;
  }
  month_day = month * 100 + day;
  time = hours * 100 + minutes;
  return true;
}

int month_day_of(std::string_view mmdd) {
  int month = 0, day = 0;
  if (mmdd.size() != 4 || !digits_in_range(mmdd.substr(0, 2), 0, 99, month) ||
      !digits_in_range(mmdd.substr(2, 2), 0, 99, day)) {
    return 0;
  }
  return month * 100 + day;
}

// A moment of a race's odds as one number that orders them, mmddhhmm: a
// year earlier where its month and day come after the race's (odds of a
// race early in January announced late in December).
long long moment(int race_month_day, int month_day, int time) {
  const long long value = month_day * 10000LL + time;
  return race_month_day > 0 && month_day > race_month_day ? value - 100000000
                                                          : value;
}

}  // namespace

bool read_snapshot_rule(std::string_view text, SnapshotOptions& options) {
  constexpr std::string_view BEFORE = "before=";
  if (text == "latest") {
    options.rule = SnapshotRule::latest;
  } else if (text == "final") {
    options.rule = SnapshotRule::final;
  } else if (text == "last-interim") {
    options.rule = SnapshotRule::last_interim;
  } else if (text == "all") {
    options.rule = SnapshotRule::all;
  } else if (text.starts_with(BEFORE)) {
    const std::string_view when = text.substr(BEFORE.size());
    options.rule = SnapshotRule::before;
    options.before_month_day = 0;
    if (!read_clock(when, options.before_time) &&
        !read_moment(when, options.before_month_day, options.before_time)) {
      return false;
    }
  } else {
    return false;
  }
  return true;
}

namespace {

int four_digits(std::string_view text) {
  int value = 0;
  for (char byte : text.substr(0, 4)) {
    value = value * 10 + (byte >= '0' && byte <= '9' ? byte - '0' : 0);
  }
  return value;
}

// The race in one number: the year and mmdd of four digits each (14 bits),
// whether the mmdd is known, the racecourse (4 bits), kai, day and race
// (7 bits each).
std::uint64_t packed(const SnapshotRace& race) {
  std::uint64_t key = static_cast<std::uint64_t>(four_digits(race.year));
  key = key << 14 | static_cast<std::uint64_t>(four_digits(race.month_day));
  key = key << 1 | (race.month_day.empty() ? 0u : 1u);
  key = key << 4 | static_cast<std::uint64_t>(race.course & 0xF);
  for (int part : {race.kai, race.day, race.race})
    key = key << 7 | static_cast<std::uint64_t>(part & 0x7F);
  return key;
}

template <std::size_t N>
std::uint8_t copy_text(std::string_view text, char (&to)[N]) {
  const std::size_t size = std::min(text.size(), N);
  std::copy_n(text.begin(), size, to);
  return static_cast<std::uint8_t>(size);
}

}  // namespace

void SnapshotChoice::offer(const SnapshotRace& race, const Snapshot& snapshot,
                           const O1Record& odds) {
  const auto [found, added] = race_at_.try_emplace(packed(race), races_.size());
  if (added) races_.emplace_back().month_day = month_day_of(race.month_day);
  Held& held = races_[found->second];
  if (!takes_place_of(snapshot, held)) return;
  held.chosen = true;
  held.snapshot = snapshot;
  HeldOdds& to = held.odds;
  to.data_kind = odds.data_kind;
  to.year_size = copy_text(odds.year, to.year);
  to.month_day_size = copy_text(odds.month_day, to.month_day);
  to.announced_size = copy_text(odds.announced, to.announced);
  to.course_code = static_cast<std::int16_t>(odds.course_code);
  to.meeting = static_cast<std::int16_t>(odds.meeting);
  to.day = static_cast<std::int16_t>(odds.day);
  to.race_number = static_cast<std::int16_t>(odds.race_number);
  to.entered = static_cast<std::int16_t>(odds.entered);
  to.runners = static_cast<std::int16_t>(odds.runners);
  for (int at = 0; at < O1_HORSE_ENTRIES; ++at) {
    to.numbers[at] = static_cast<std::uint8_t>(odds.horses[at].number);
    to.win[at] = odds.horses[at].win.tenths;
    to.place_lowest[at] = odds.horses[at].place_lowest.tenths;
  }
  for (int at = 0; at < O1_BRACKET_PAIRS; ++at) {
    to.pair_first[at] = static_cast<std::uint8_t>(odds.pairs[at].first);
    to.pair_second[at] = static_cast<std::uint8_t>(odds.pairs[at].second);
    to.pair_odds[at] = odds.pairs[at].odds.tenths;
  }
}

bool SnapshotChoice::takes_place_of(const Snapshot& snapshot,
                                    const Held& held) const {
  const int race_day = held.month_day;
  const auto when = [&](const Snapshot& of) {
    return moment(race_day, of.announced_month_day, of.announced_time);
  };
  const bool interim = snapshot.kind == SnapshotKind::interim;
  // Of two snapshots alike, the later read wins.
  const bool not_earlier =
      !held.chosen || !interim || when(snapshot) >= when(held.snapshot);
  switch (options_.rule) {
    case SnapshotRule::latest:
      if (!held.chosen || snapshot.kind > held.snapshot.kind) return true;
      return snapshot.kind == held.snapshot.kind && not_earlier;
    case SnapshotRule::final:
      return snapshot.kind == SnapshotKind::final;
    case SnapshotRule::last_interim:
      return interim && not_earlier;
    case SnapshotRule::before: {
      const int day =
          options_.before_month_day > 0 ? options_.before_month_day : race_day;
      return interim &&
             when(snapshot) <= moment(race_day, day, options_.before_time) &&
             not_earlier;
    }
    case SnapshotRule::all:
      return true;
  }
  return false;
}

Status SnapshotChoice::write(TextWriter& out, ProgressLine& progress,
                             long long& written, long long& passed_over) const {
  for (const Held& race : races_) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    if (!race.chosen) {
      ++passed_over;
      continue;
    }
    const HeldOdds& odds = race.odds;
    O1Record record{};
    record.data_kind = odds.data_kind;
    record.year = {odds.year, odds.year_size};
    record.month_day = {odds.month_day, odds.month_day_size};
    record.announced = {odds.announced, odds.announced_size};
    record.course_code = odds.course_code;
    record.meeting = odds.meeting;
    record.day = odds.day;
    record.race_number = odds.race_number;
    record.entered = odds.entered;
    record.runners = odds.runners;
    for (int at = 0; at < O1_HORSE_ENTRIES; ++at) {
      record.horses[at] = {
          odds.numbers[at], {odds.win[at]}, {odds.place_lowest[at]}};
    }
    for (int at = 0; at < O1_BRACKET_PAIRS; ++at) {
      record.pairs[at] = {
          odds.pair_first[at], odds.pair_second[at], {odds.pair_odds[at]}};
    }
    write_race_block(out, record);
    ++written;
    progress.tick(written);
  }
  return Status::ok();
}

}  // namespace zoltea
