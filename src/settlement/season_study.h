// The settled-season study that kestramo-backtest and kestramo-view share:
// the HR files read, each race of the report bought by a buying rule and
// settled (settle_step.h), and what the programs show gathered from them:
// the totals and the counts of the summary lines, the season's tables with
// their intervals, the calibration tables and, given another report, the
// two compared on the races both hold and on the race days both cover. The
// programs keep their options and their writers; each race is handed to the
// program as it is settled, so that its output can be written as the report is
// read.
//
// A season's tables take its races in date order without holding them
// (season_tables.h). A report in a regular file is looked through first, for
// the HR records its races need and whether its dates never go back: where
// they never do, each day's races join the tables as the next day begins;
// where they do, its settled races with a date are read again for the tables
// once every race is read, in date order.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "platform/byte_stream.h"
#include "platform/files.h"
#include "race/screening_lines.h"
#include "settlement/calibration_tables.h"
#include "settlement/figures.h"
#include "settlement/report_versus.h"
#include "settlement/result_files.h"
#include "settlement/season_tables.h"
#include "settlement/settle_step.h"

namespace zoltea {

// What a study reads, and what its messages call each file (Shift_JIS).
struct StudyInputs {
  ByteSource& report;
  // The same report in a file that can be read again, or null (standard
  // input, a pipe, or a program that reads it once).
  FileSource* report_file = nullptr;
  std::string_view report_name;
  // With no HR files, the races are read and handed on, not settled, and
  // the study gathers nothing from them.
  std::size_t hr_count = 0;
  InputOpener open_hr;
  // The other report of a comparison, or null; read once the report is.
  ByteSource* versus = nullptr;
  std::string_view versus_name;
};

// A race of the report as the study's first reading hands it on: settled
// as the settle step hands it, and where its section stands in the report
// (for a program that reads it again).
using StudyRaceTaker =
    std::function<Status(const SettledRace& race, const ByteRun& section)>;

// What the programs show of a study.
struct SeasonStudy {
  bool with_results = false;  // HR files were given
  // Their records (of the report's races alone, where the report was
  // looked through and no other report given), for a program that settles
  // the report's races again.
  ResultIndex results;
  ScreeningLines lines;  // the report's
  TypeFigures totals;    // of the settled races
  SettleCounts counts;   // up to date as each race is handed on
  SeasonTables tables;   // measured, with results
  CalibrationTables calibration;
  bool compared = false;  // another report was given
  ReportVersus versus;
  VersusCounts versus_counts;
  // With their intervals: on the races both hold, and each whole strategy
  // on the race days both cover.
  std::vector<VersusRow> versus_rows;
  std::vector<VersusRow> versus_day_rows;
};

// The whole study: the HR files read, each race of the report bought by
// `buy`, settled, gathered and handed to `take`; with results, a report of
// which no race found its record (nor was cancelled) is a failure, and the
// other report is settled against the same records. Stops at the first
// failure: a fault of a file, named as `inputs` name it, or one that `take`
// returns. REQUIRES: `study` as constructed.
Status study_season(const StudyInputs& inputs, const BuyingRule& buy,
                    const SettleOptions& settling, const StudyRaceTaker& take,
                    SeasonStudy& study);

// A line of a study's summary on the error stream: a count of races and
// what follows it (Shift_JIS, with its line end).
struct SummaryCount {
  long long races;
  std::string_view tail;
};
// The races settled, then those without a record and those whose record
// cannot be told, each where there are some.
std::vector<SummaryCount> study_summary(const SettleCounts& counts);

}  // namespace zoltea
