/*
 * Parses and prints the --snapshot rule, and applies it to a stream of race odds. Under `all`,
 * offer writes each snapshot at once and holds nothing; under the other rules it keeps one
 * candidate a race, which takes_place_of lets a later offer replace, and finish writes the
 * candidates. The map gives a race's position in the deque, and the deque's order is the output
 * order. finish therefore has to come after the last offer.
 */
#include "import/snapshot_choice.h"

#include "import/import_texts.h"
#include "import/race_block_writer.h"
#include "platform/interrupt.h"
#include "text/number_format.h"

namespace zoltea {

namespace {

constexpr std::string_view BEFORE = "before=";

// The rules that --snapshot names by a word alone; `before` takes a cut-off
// after its BEFORE, in either of BEFORE_FORMS.
struct SnapshotRuleWord {
  SnapshotRule rule;
  std::string_view word;
};
constexpr SnapshotRuleWord SNAPSHOT_RULE_WORDS[] = {
    {SnapshotRule::latest, "latest"},
    {SnapshotRule::final, "final"},
    {SnapshotRule::last_interim, "last-interim"},
    {SnapshotRule::all, "all"},
};
constexpr std::string_view BEFORE_FORMS[] = {"MMDDhhmm", "hh:mm"};

std::string two_digits(int value) {
  return integer_text(value, 2, Padding::zeros);
}

}  // namespace

// Sets the rule and clears the day before the cut-off is parsed, so after a false answer `options`
// may already be changed.
bool read_snapshot_rule(std::string_view text, SnapshotOptions& options) {
  for (const SnapshotRuleWord& named : SNAPSHOT_RULE_WORDS) {
    if (text == named.word) {
      options.rule = named.rule;
      return true;
    }
  }
  if (!text.starts_with(BEFORE)) return false;
  const std::string_view when = text.substr(BEFORE.size());
  options.rule = SnapshotRule::before;
  // A zero day stands for each race's own day, and it stays zero when the clock form matches.
  options.before_month_day = 0;
  return read_clock(when, options.before_second) ||
         read_month_day_clock(when, options.before_month_day,
                              options.before_second);
}

std::string snapshot_rule_words(std::string_view separator) {
  std::string words;
  for (const SnapshotRuleWord& named : SNAPSHOT_RULE_WORDS)
    words.append(named.word).append(separator);
  for (std::string_view form : BEFORE_FORMS)
    words.append(BEFORE).append(form).append(separator);
  // Each form was appended with a separator after it; this cuts off the last one.
  words.resize(words.size() - separator.size());
  return words;
}

std::string snapshot_rule_text(const SnapshotOptions& options) {
  for (const SnapshotRuleWord& named : SNAPSHOT_RULE_WORDS) {
    if (named.rule == options.rule) return std::string(named.word);
  }
  // Only `before` gets here, as the table lacks it. 32700 seconds give 9 hours and 545 % 60 = 5
  // minutes: "before=09:05".
  const int hours = options.before_second / 3600;
  const int minutes = options.before_second / 60 % 60;
  if (options.before_month_day == 0)
    return std::string(BEFORE) + two_digits(hours) + ":" + two_digits(minutes);
  return std::string(BEFORE) + two_digits(options.before_month_day / 100) +
         two_digits(options.before_month_day % 100) + two_digits(hours) +
         two_digits(minutes);
}

bool SnapshotChoice::decides(const RaceKey& race,
                             const Moment& announced) const {
  if (options_.rule != SnapshotRule::before || has_date(race)) return true;
  // With no date on either side, the times of day can still be compared.
  return options_.before_month_day == 0 && announced.date == 0;
}

Moment SnapshotChoice::cut_off(const RaceKey& race) const {
  if (options_.before_month_day > 0)
    return race_moment(race, options_.before_month_day, options_.before_second);
  return {date_number(race), options_.before_second};
}

void SnapshotChoice::offer(const RaceOdds& odds) {
  if (options_.rule == SnapshotRule::all) {
    write(odds);
    return;
  }
  // The size is taken before the race is added, so it is the index that emplace_back then fills.
  // Entries must not be removed or reordered, or the map's indexes go wrong.
  const auto [found, added] =
      race_at_.try_emplace(packed_race(odds.key), races_.size());
  // The key is stored even if no snapshot is ever chosen, so the race keeps its place and finish
  // can count it as passed over.
  if (added) races_.emplace_back().odds.key = odds.key;
  Held& held = races_[found->second];
  progress_.tick(++counts_.offered);
  if (!takes_place_of(odds, held)) return;
  // Counts races, not snapshots: a replacement leaves it unchanged.
  if (!held.chosen) ++chosen_;
  held.chosen = true;
  held.odds = odds;
}

bool SnapshotChoice::takes_place_of(const RaceOdds& odds,
                                    const Held& held) const {
  const bool interim = odds.kind == SnapshotKind::interim;
  // Of two snapshots alike, the later read wins.
  const bool not_earlier =
      !held.chosen || !interim || odds.announced >= held.odds.announced;
  switch (options_.rule) {
    case SnapshotRule::latest:
      // Kinds compare in the order of their enumerators, so a final snapshot displaces an interim
      // one, and an interim one read later cannot displace it back.
      if (!held.chosen || odds.kind > held.odds.kind) return true;
      return odds.kind == held.odds.kind && not_earlier;
    case SnapshotRule::final:
      // Times are not compared here, so the final odds read last win.
      return odds.kind == SnapshotKind::final;
    case SnapshotRule::last_interim:
      return interim && not_earlier;
    case SnapshotRule::before:
      // An interim snapshot of no known moment may have come after it.
      return interim && is_known(odds.announced) &&
             odds.announced <= cut_off(odds.key) && not_earlier;
    case SnapshotRule::all:
      return true;
  }
  return false;
}

void SnapshotChoice::write(const RaceOdds& odds) {
  write_race_block(out_, odds);
  ++counts_.races;
  if (!has_win_odds(odds)) ++counts_.without_win;
  if (!has_place_odds(odds)) ++counts_.without_place;
  progress_.tick(counts_.races);
}

Status SnapshotChoice::finish() {
  // Checked before the loop so that a failure leaves no blocks written. Under `all`, races_ is
  // empty and this is passed.
  if (!races_.empty() && chosen_ == 0) {
    return Status::failure(integer_text(static_cast<long long>(races_.size())) +
                           std::string(NO_RACE_CHOSEN_TAIL))
        .about("--snapshot " + snapshot_rule_text(options_));
  }
  for (const Held& race : races_) {
    // Asked before each race, so a stop falls between blocks and not inside one.
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    if (!race.chosen) {
      ++counts_.passed_over;
      continue;
    }
    write(race.odds);
  }
  return Status::ok();
}

}  // namespace zoltea
