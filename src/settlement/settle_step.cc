/*
 * Buys, settles and counts a betting report one race at a time. The loop in the last settle_report
 * reads a race, has settle_race make its bets and look its record up, refuses a race already met,
 * and then adds to the totals and counts before the caller's taker sees it. The other
 * settle_report and settle_report_part only prepare a reader for that loop, over a whole source or
 * a stretch of a file. find_wanted_races looks ahead over the same file and rewinds it, so it runs
 * before the settling. Command-line options are read through one table.
 */
#include "settlement/settle_step.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "platform/interrupt.h"
#include "platform/shift_jis.h"
#include "settlement/settle_rules.h"
#include "settlement/settle_texts.h"
#include "text/number_format.h"
#include "text/shown_text.h"

namespace zoltea {

namespace {

Status report_fault(const ReportFault& fault) {
  if (fault.utf8) {
    return Status::failure(shift_jis_from_utf8(
        "ﾚﾎﾟｰﾄがShift_JISではありません。UTF-8で保存されたﾚﾎﾟｰﾄのようです"
        "(iconv -f UTF-8 -t CP932で戻せます)。"));
  }
  return Status::failure(
      std::string(REPORT_LINE_HEAD) + integer_text(fault.line) +
      std::string(REPORT_LINE_FAULT) + std::string(fault.expected) +
      std::string(EXPECTED_TAIL));
}

// The report's next race; `ended` at the end of the report.
Status next_report_race(ReportReader& reader, ReportRace& race, bool& ended) {
  // Both the end of the report and a race give an ok status, so a caller tests the status first
  // and then `ended` before it uses `race`.
  ended = false;
  switch (reader.next_race(race)) {
    case ReportStatus::end:
      ended = true;
      return Status::ok();
    case ReportStatus::malformed:
      return report_fault(reader.fault());
    case ReportStatus::read_error:
      return Status::failure_with_errno(REPORT_READ_FAILED_MESSAGE,
                                        reader.error());
    case ReportStatus::race:
      break;
  }
  return Status::ok();
}

// How the race came out against `index`: when its record is found and its
// race was run, `bets` settled by it and `record` pointing at it.
Settled settled_by(const ResultIndex& index, const ReportRace& race,
                   RaceBets& bets, const HrRecord*& record,
                   const SettleOptions& options) {
  switch (index.find(race.key, record)) {
    case ResultIndex::Found::none:
      return Settled::no_result;
    case ResultIndex::Found::ambiguous:
      return Settled::ambiguous;
    case ResultIndex::Found::record:
      break;
  }
  // A cancelled race leaves `record` pointing at its record although nothing was settled;
  // settle_race clears it again.
  if (record->data_kind == HR_RACE_CANCELLED) return Settled::cancelled;
  settle(*record, bets, options.stake, options.refunds);
  return Settled::by_result;
}

// A whole number of decimal digits alone, at most `most`; true, leaving
// `value` as it is, for none (null).
template <typename Number>
bool whole_number_named(const char* text, Number most, Number& value) {
  if (text == nullptr) return true;
  const std::string_view given = text;
  // Twenty characters is the length of UINT64_MAX in decimal, the largest bound asked for here.
  // Signs, blanks and an empty value are refused, and leading zeros count towards the length.
  if (given.empty() || given.size() > 20 ||
      given.find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  Number number = 0;
  for (char digit : given) {
    const Number next = static_cast<Number>(digit - '0');
    // Tests number * 10 + next > most without computing it, which could overflow. With most 100000
    // and number 10000, a next digit 0 gives 10000 > 10000 and passes, while 1 gives 10000 > 9999
    // and is refused.
    if (number > (most - next) / 10) return false;
    number = number * 10 + next;
  }
  value = number;
  return true;
}

struct SettleOption {
  std::string_view name;
  bool choice;  // --buy and --marks, which the sweep does not take
  bool (*read)(const char* value, SettleOptions& options);
  // What it takes (UTF-8): the text, or, for a list of the names in a
  // table, the text made from the table.
  std::string_view allowed;
  std::string (*listed)() = nullptr;
};

constexpr SettleOption SETTLE_OPTIONS[] = {
    {"--stake", false,
     [](const char* value, SettleOptions& options) {
       return stake_named(value, options.stake);
     },
     "100円単位で、1,000,000円までです。"},
    {"--small-field-pairs", false,
     [](const char* value, SettleOptions& options) {
       return small_field_pairs_named(value, options.buying.small_fields);
     },
     "quinellaかnot-soldです。"},
    {"--refunds", false,
     [](const char* value, SettleOptions& options) {
       return refund_rule_named(value, options.refunds);
     },
     "leave-outかcountです。"},
    {"--pairs-as", false,
     [](const char* value, SettleOptions& options) {
       return pairs_as_named(value, options.buying.pairs_as);
     },
     "quinella、wide、bothのどれかです。"},
    {"--resamples", false,
     [](const char* value, SettleOptions& options) {
       // 0 is let through apart from the range. The number is stored before its lower bound is
       // tested, so 50 is refused with options.resamples already 50.
       return whole_number_named(value, MOST_RESAMPLES, options.resamples) &&
              (options.resamples == 0 || options.resamples >= LEAST_RESAMPLES);
     },
     "0(区間なし)か、100から100000までの整数です。"},
    {"--seed", false,
     [](const char* value, SettleOptions& options) {
       return whole_number_named(value, UINT64_MAX, options.seed);
     },
     "0から18446744073709551615までの整数です。"},
    {"--buy",
     true,
     [](const char* value, SettleOptions& options) {
       return bet_types_named(value, options.buying.types);
     },
     {},
     [] { return bet_type_words("、") + "をコンマで区切ります。"; }},
    {"--marks",
     true,
     [](const char* value, SettleOptions& options) {
       return marks_named(value, options.buying.marks);
     },
     {},
     [] { return mark_symbols() + "または" + mark_numbers("、") + "です。"; }},
};

void count(Settled settled, SettleCounts& counts) {
  ++counts.races;
  switch (settled) {
    case Settled::not_asked:
      return;
    case Settled::by_result:
      ++counts.settled;
      return;
    case Settled::no_result:
      ++counts.no_result;
      return;
    case Settled::ambiguous:
      ++counts.ambiguous;
      return;
    case Settled::cancelled:
      ++counts.cancelled;
      return;
  }
}

}  // namespace

// The rules are copied into the function, which may be called long after the caller's `rules` is
// gone.
BuyingRule picks_rule(const BuyingRules& rules) {
  return [rules](const ReportRace& race, RaceBets& bets) {
    return bets_of(race, bets, rules);
  };
}

bool settle_race(const ResultIndex* index, const ReportRace& race,
                 const BuyingRule& buy, const SettleOptions& options,
                 RaceBets& bets, Settled& settled, const HrRecord*& record) {
  record = nullptr;
  // Buying comes first because settling works on the bets it made. When buying fails, `settled`
  // keeps whatever the caller had in it.
  if (!buy(race, bets)) return false;
  settled = index != nullptr ? settled_by(*index, race, bets, record, options)
                             : Settled::not_asked;
  // The lookup may leave a record here for a race that was not settled, such as a cancelled one;
  // callers are promised null for those.
  if (settled != Settled::by_result) record = nullptr;
  return true;
}

Status same_race_twice(std::string_view file_head, std::string_view header,
                       long long line, long long first_line) {
  return Status::failure(
      std::string(file_head) + integer_text(line) +
      shift_jis_from_utf8("行目のﾚｰｽ(") + shown_text(header, "?") +
      shift_jis_from_utf8(")は") + integer_text(first_line) +
      shift_jis_from_utf8(
          "行目と同じﾚｰｽです。1ﾚｰｽを1度だけ精算するよう、1ﾚｰｽ1ﾌﾞﾛｯｸの"
          "ｵｯｽﾞﾌｧｲﾙ(kestramo-importの--snapshotにall以外)を使ってください。"));
}

bool read_settle_options(const OptionValue& value_of, bool with_choice,
                         SettleOptions& options, std::string_view& wrong,
                         std::string& allowed) {
  for (const SettleOption& option : SETTLE_OPTIONS) {
    if (option.choice && !with_choice) continue;
    // Options read before the wrong one have already changed `options`, so it is not fit for use
    // after a false.
    if (!option.read(value_of(option.name), options)) {
      wrong = option.name;
      allowed = shift_jis_from_utf8(option.listed != nullptr ? option.listed()
                                                             : option.allowed);
      return false;
    }
  }
  return true;
}

Status settle_report(ByteSource& report_source, const ResultIndex* index,
                     const BuyingRule& buy, TypeFigures& totals,
                     SettleCounts& counts, const SettledRaceTaker& take,
                     const SettleOptions& options) {
  ReportReader reader(report_source);
  return settle_report(reader, index, buy, totals, counts, take, options);
}

namespace {

// The bytes of a file from where it stands up to `count` more.
class FilePart final : public ByteSource {
 public:
  FilePart(ByteSource& file, long long count) : file_(file), left_(count) {}
  ReadResult read_some(char* buffer, std::size_t capacity) override {
    // An empty result, with no read of the file, once the stretch is used up: the reader then sees
    // an end although the file may go on.
    if (left_ <= 0) return {};
    // With 100 bytes left and room for 4096, 100 are asked for, so the next section is not
    // touched.
    const ReadResult read =
        file_.read_some(buffer, static_cast<std::size_t>(std::min<long long>(
                                    static_cast<long long>(capacity), left_)));
    left_ -= static_cast<long long>(read.count);
    return read;
  }

 private:
  ByteSource& file_;
  long long left_;
};

}  // namespace

Status settle_report_part(FileSource& report, const ByteRun& run,
                          const ScreeningLines& lines, const ResultIndex* index,
                          const BuyingRule& buy, const SettledRaceTaker& take,
                          const SettleOptions& options) {
  const int error = report.seek_to(run.start);
  if (error != 0)
    return Status::failure_with_errno(REPORT_READ_FAILED_MESSAGE, error);
  FilePart part(report, run.end - run.start);
  ReportReader reader(part, lines, run.lines_before);
  // Filled by the loop and dropped at the end: the caller gets the part's races through `take`
  // alone and adds up any totals itself.
  TypeFigures totals;
  SettleCounts counts;
  return settle_report(reader, index, buy, totals, counts, take, options);
}

Status find_wanted_races(FileSource& report, WantedRaces& wanted,
                         bool& in_order) {
  ReportReader reader(report);
  ReportRace race;
  in_order = true;
  int last_date = 0;
  for (;;) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    if (reader.next_race(race) != ReportStatus::race) break;
    wanted.add(race.key);
    // Equal dates keep the order and one step back loses it for good: dates 5, 5, 7 leave true, 5,
    // 7, 6 leave false. Starting from 0 lets the first race pass.
    in_order = in_order && order_date(race.key) >= last_date;
    last_date = order_date(race.key);
  }
  wanted.sort();
  const int error = report.seek_to(0);
  return error == 0
             ? Status::ok()
             : Status::failure_with_errno(REPORT_READ_FAILED_MESSAGE, error);
}

Status settle_report(ReportReader& reader, const ResultIndex* index,
                     const BuyingRule& buy, TypeFigures& totals,
                     SettleCounts& counts, const SettledRaceTaker& take,
                     const SettleOptions& options) {
  // Both are filled anew for each race and handed to `take` by reference, so a taker that keeps a
  // race has to copy it.
  ReportRace race;
  RaceBets bets;
  // Lives for one call, so a race is checked against the others that this reader gave and not
  // against another part's.
  std::map<RaceIdentity, long long> header_lines;
  for (;;) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    bool ended = false;
    const Status read = next_report_race(reader, race, ended);
    if (!read.is_ok()) return read;
    if (ended) return Status::ok();
    Settled settled = Settled::not_asked;
    const HrRecord* record = nullptr;
    if (!settle_race(index, race, buy, options, bets, settled, record))
      return report_fault({race.header_line, PAIR_LINE_WORD});
    const auto [first, added] =
        header_lines.try_emplace(identity_of(race.key), race.header_line);
    if (!added) {
      return same_race_twice(REPORT_LINE_HEAD, race.header, race.header_line,
                             first->second);
    }
    if (settled == Settled::by_result)
      add_race(totals, race_figures(bets.bets, bets.count));
    // Counts and totals are updated before the race is handed on, so they include a race whose
    // taker then fails.
    count(settled, counts);
    const Status taken = take({race, bets, settled, record});
    if (!taken.is_ok()) return taken;
  }
}

}  // namespace zoltea
