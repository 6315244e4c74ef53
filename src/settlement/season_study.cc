#include "settlement/season_study.h"

#include <algorithm>
#include <utility>

#include "settlement/settle_texts.h"

namespace zoltea {

namespace {

// The runs of sections of a report's dated races, kept by date as the
// first reading finds them: a run of one date's sections in a row is one
// stretch of bytes to read again.
class DatedRuns {
 public:
  void add(int date, const ByteRun& section) {
    if (!runs_.empty() && runs_.back().first == date &&
        runs_.back().second.end == section.start) {
      runs_.back().second.end = section.end;
    } else {
      runs_.push_back({date, section});
    }
  }
  // The runs by date; a date's in the order they came.
  const std::vector<std::pair<int, ByteRun>>& in_date_order() {
    std::stable_sort(
        runs_.begin(), runs_.end(),
        [](const auto& a, const auto& b) { return a.first < b.first; });
    return runs_;
  }

 private:
  std::vector<std::pair<int, ByteRun>> runs_;
};

// A season's tables fed in date order: before a race of a later date than
// the races before it, those races go into their groups.
class TablesInOrder {
 public:
  explicit TablesInOrder(SeasonTables& tables) : tables_(tables) {}
  void add(const SettledRace& race) {
    const int date = order_date(race.race.key);
    if (date != last_date_) {
      tables_.add_races_before(date);
      last_date_ = date;
    }
    tables_.add_race(race.race, race.bets);
  }

 private:
  SeasonTables& tables_;
  int last_date_ = 0;
};

}  // namespace

Status study_season(const StudyInputs& inputs, const BuyingRule& buy,
                    const SettleOptions& settling, const StudyRaceTaker& take,
                    SeasonStudy& study) {
  study.with_results = inputs.hr_count > 0;
  study.compared = study.with_results && inputs.versus != nullptr;
  const bool looked = study.with_results && inputs.report_file != nullptr &&
                      inputs.report_file->size() >= 0;
  WantedRaces wanted;
  bool in_order = false;
  ResultIndex& index = study.results;
  Status status = Status::ok();
  if (looked) {
    status = find_wanted_races(*inputs.report_file, wanted, in_order)
                 .about(inputs.report_name);
  }
  // The other report's races need their records too, and it is read once:
  // with another report, every record is kept.
  if (status.is_ok() && study.with_results) {
    status = read_result_files(inputs.hr_count, inputs.open_hr, index,
                               looked && !study.compared ? &wanted : nullptr);
  }
  if (!status.is_ok()) return status;

  const ResultIndex* settling_index = study.with_results ? &index : nullptr;
  const bool read_again = looked && !in_order;
  TablesInOrder in_date_order(study.tables);
  DatedRuns dated_runs;
  ReportReader reader(inputs.report);
  status =
      settle_report(
          reader, settling_index, buy, study.totals, study.counts,
          [&](const SettledRace& race) {
            study.lines = race.race.lines;
            const ByteRun section = {reader.section_start(),
                                     reader.section_end(),
                                     reader.lines_before_section()};
            if (race.settled == Settled::by_result) {
              if (read_again && has_date(race.race.key)) {
                dated_runs.add(order_date(race.race.key), section);
              } else if (in_order) {
                in_date_order.add(race);
              } else {
                study.tables.add_race(race.race, race.bets);
              }
              study.calibration.add_race(race.race, race.bets, *race.record);
              if (study.compared)
                study.versus.add_race(false, race.race, race.bets);
            }
            return take(race, section);
          },
          settling)
          .about(inputs.report_name);
  if (!status.is_ok()) return status;
  if (!study.with_results) return Status::ok();
  // Results of other days than the report's: tables of zeros would look
  // like a screening that never pays.
  if (study.counts.races > 0 &&
      study.counts.settled + study.counts.cancelled == 0) {
    return Status::failure(NOTHING_SETTLED_MESSAGE);
  }
  if (study.compared) {
    status =
        settle_other_report(*inputs.versus, index, buy, settling, study.versus)
            .about(inputs.versus_name);
    if (!status.is_ok()) return status;
  }
  TablesInOrder again(study.tables);
  for (const auto& [date, run] : dated_runs.in_date_order()) {
    status = settle_report_part(
                 *inputs.report_file, run, study.lines, &index, buy,
                 [&](const SettledRace& race) {
                   if (race.settled == Settled::by_result) again.add(race);
                   return Status::ok();
                 },
                 settling)
                 .about(inputs.report_name);
    if (!status.is_ok()) return status;
  }
  study.tables.measure(settling.resamples, settling.seed);
  if (study.compared) {
    study.versus_counts = study.versus.counts();
    study.versus_rows = study.versus.rows(VersusTable::same_races,
                                          settling.resamples, settling.seed);
    study.versus_day_rows = study.versus.rows(
        VersusTable::same_days, settling.resamples, settling.seed);
  }
  return Status::ok();
}

std::vector<SummaryCount> study_summary(const SettleCounts& counts) {
  std::vector<SummaryCount> lines = {{counts.settled, SETTLED_TAIL}};
  for (Settled why : {Settled::no_result, Settled::ambiguous}) {
    const long long races =
        why == Settled::no_result ? counts.no_result : counts.ambiguous;
    if (races > 0) lines.push_back({races, words_of(why).summary_tail});
  }
  return lines;
}

}  // namespace zoltea
