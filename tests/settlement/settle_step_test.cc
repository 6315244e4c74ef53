// The settle step on reports and HR records made by hand: how each race
// comes out against the results, what reaches the totals and the counts,
// and where the step stops.
#include "settlement/settle_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/hr_builder.h"
#include "support/memory_stream.h"
#include "support/report_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::field_rows;
using testing::hr_record;
using testing::HrSpec;
using testing::report_of;
using testing::ReportSectionSpec;
using testing::sjis;

HrRecord parsed(const HrSpec& spec) {
  HrRecord record{};
  HrFault fault{};
  EXPECT_EQ(parse_hr_record(hr_record(spec), record, fault), HrParse::record);
  return record;
}

// 中山 第5回8日 (2026/12/20) race `race`, its win paying `win` yen on 1.
HrSpec nakayama(const std::string& race, char data_kind, long long win) {
  HrSpec spec;
  spec.data_kind = data_kind;
  spec.race_number = race;
  spec.win = {{"01", win}};
  return spec;
}

// 新潟 第2回4日 8R of `year`, which an undated report race cannot tell
// from the same meeting's race of another year.
HrSpec niigata_of(const std::string& year) {
  HrSpec spec;
  spec.year = year;
  spec.month_day = "0815";
  spec.course_code = "04";
  spec.kai = "02";
  spec.day = "04";
  spec.race_number = "08";
  spec.win = {{"01", 300}};
  return spec;
}

// A field of 10, its picks 1, 2 and 3 (◎ ○ ▲), and the pair of 1 and 2.
ReportSectionSpec section(const std::string& header) {
  ReportSectionSpec spec;
  spec.header = header;
  spec.rows = field_rows(10);
  spec.pairs = {{1, 2}};
  return spec;
}

struct RaceCase {
  const char* header;  // UTF-8
  Settled settled;
  long long win_paid;  // of the win bet on horse 1, when settled
};

// Every way a race comes out, one race each, in the report's order.
const RaceCase RACE_CASES[] = {
    {"第5回中山8日 11R  2026/12/20  確定オッズ", Settled::by_result, 250},
    {"第5回中山8日 12R  2026/12/20  確定オッズ", Settled::no_result, 0},
    {"第5回中山8日 10R  2026/12/20  確定オッズ", Settled::cancelled, 0},
    {"第5回中山8日  9R  2026/12/20  確定オッズ", Settled::no_result, 0},
    {"第2回新潟4日  8R", Settled::ambiguous, 0},
};

ResultIndex results() {
  ResultIndex index;
  index.add_file({parsed(nakayama("11", '1', 190)),
                  parsed(nakayama("10", HR_RACE_CANCELLED, 0)),
                  parsed(nakayama("09", HR_RECORD_DELETED, 400)),
                  parsed(niigata_of("2025"))});
  // The last record read of a race settles it.
  index.add_file(
      {parsed(nakayama("11", '2', 250)), parsed(niigata_of("2026"))});
  return index;
}

std::string every_case_report() {
  std::vector<ReportSectionSpec> sections;
  for (const RaceCase& each : RACE_CASES)
    sections.push_back(section(each.header));
  return report_of(sections);
}

const Bet* win_on_first(const RaceBets& bets) {
  for (int at = 0; at < bets.count; ++at) {
    if (bets.bets[at].type == BetType::win &&
        bets.bets[at].selection == horse_selection(1))
      return &bets.bets[at];
  }
  return nullptr;
}

struct Taken {
  std::string header;
  long long header_line;
  Settled settled;
  const HrRecord* record;
  long long win_paid;
};

Status settle_all(const std::string& report, const ResultIndex* index,
                  TypeFigures& totals, SettleCounts& counts,
                  std::vector<Taken>& taken) {
  MemorySource source(report, 13);
  return settle_report(
      source, index, picks_rule({}), totals, counts,
      [&](const SettledRace& race) {
        const Bet* win = win_on_first(race.bets);
        taken.push_back({race.race.header, race.race.header_line, race.settled,
                         race.record, win != nullptr ? win->paid : -1});
        return Status::ok();
      });
}

TEST(SettleStep, EachRaceComesOutByItsRecordAndOnlySettledOnesCount) {
  const ResultIndex index = results();
  TypeFigures totals;
  SettleCounts counts;
  std::vector<Taken> taken;
  ASSERT_TRUE(
      settle_all(every_case_report(), &index, totals, counts, taken).is_ok());
  ASSERT_EQ(taken.size(), std::size(RACE_CASES));
  for (std::size_t at = 0; at < taken.size(); ++at) {
    const RaceCase& expected = RACE_CASES[at];
    SCOPED_TRACE(expected.header);
    EXPECT_EQ(taken[at].header, sjis(expected.header));
    EXPECT_EQ(taken[at].settled, expected.settled);
    const bool settled = expected.settled == Settled::by_result;
    EXPECT_EQ(taken[at].record != nullptr, settled);
    if (settled) {
      EXPECT_EQ(taken[at].record->data_kind, '2');
      EXPECT_EQ(taken[at].win_paid, expected.win_paid);
    }
  }
  EXPECT_EQ(counts.races, 5);
  EXPECT_EQ(counts.settled, 1);
  EXPECT_EQ(counts.no_result, 2);
  EXPECT_EQ(counts.cancelled, 1);
  EXPECT_EQ(counts.ambiguous, 1);
  // The one settled race alone: its win bet on the ◎ paid 250 of 100.
  EXPECT_EQ(totals.together.races, 1);
  EXPECT_EQ(totals.of(BetType::win).stake, 3 * BET_STAKE);
  EXPECT_EQ(totals.of(BetType::win).paid, 250);
}

TEST(SettleStep, WithoutResultsEveryRaceIsReadAndNoneSettled) {
  TypeFigures totals;
  SettleCounts counts;
  std::vector<Taken> taken;
  ASSERT_TRUE(
      settle_all(every_case_report(), nullptr, totals, counts, taken).is_ok());
  ASSERT_EQ(taken.size(), std::size(RACE_CASES));
  for (const Taken& race : taken) {
    EXPECT_EQ(race.settled, Settled::not_asked);
    EXPECT_EQ(race.record, nullptr);
  }
  EXPECT_EQ(counts.races, 5);
  EXPECT_EQ(
      counts.settled + counts.no_result + counts.ambiguous + counts.cancelled,
      0);
  EXPECT_EQ(totals.together.bets, 0);
}

TEST(SettleStep, StopsAtARaceGivenTwiceAtABadPairAndAtAFailedTake) {
  const ResultIndex index = results();
  const ReportSectionSpec first = section(RACE_CASES[0].header);
  const ReportSectionSpec other = section(RACE_CASES[1].header);
  ReportSectionSpec bad_pair = section(RACE_CASES[1].header);
  // A small field's pair is bought on its brackets, and there is no horse 9
  // in a field of 6 to take a bracket from.
  bad_pair.rows = field_rows(6);
  bad_pair.pairs = {{1, 9}};

  long long second_line = 0;  // where the second section's header stands
  {
    TypeFigures totals;
    SettleCounts counts;
    std::vector<Taken> taken;
    const Status status = settle_all(report_of({first, other, first}), &index,
                                     totals, counts, taken);
    ASSERT_EQ(taken.size(), 2u);
    // The sections are alike in length: the third opens as far after the
    // second as the second after the first.
    second_line = taken[1].header_line;
    const long long again = 2 * taken[1].header_line - taken[0].header_line;
    EXPECT_FALSE(status.is_ok());
    EXPECT_EQ(status.message(),
              sjis("ﾚﾎﾟｰﾄの" + std::to_string(again) + "行目のﾚｰｽ(" +
                   first.header + ")は" + std::to_string(taken[0].header_line) +
                   "行目と同じﾚｰｽです。1ﾚｰｽを1度だけ精算するよう、"
                   "1ﾚｰｽ1ﾌﾞﾛｯｸのｵｯｽﾞﾌｧｲﾙ(kestramo-importの--snapshotに"
                   "all以外)を使ってください。"));
  }
  {
    TypeFigures totals;
    SettleCounts counts;
    std::vector<Taken> taken;
    const Status status =
        settle_all(report_of({first, bad_pair}), &index, totals, counts, taken);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_FALSE(status.is_ok());
    EXPECT_EQ(status.message(),
              sjis("ﾚﾎﾟｰﾄの" + std::to_string(second_line) +
                   "行目に異常があります。組み合わせの行のはずです。"));
  }
  {
    TypeFigures totals;
    SettleCounts counts;
    int taken = 0;
    const std::string report = report_of({first, other});
    MemorySource source(report);
    const Status status = settle_report(source, &index, picks_rule({}), totals,
                                        counts, [&](const SettledRace&) {
                                          ++taken;
                                          return Status::failure("full");
                                        });
    EXPECT_EQ(status.message(), "full");
    EXPECT_EQ(taken, 1);
  }
}

}  // namespace
}  // namespace zoltea
