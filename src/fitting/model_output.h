// The text and the CSV of kestramo-model: the season's counts, the
// coefficients of each period's fit and of the fit on every race, the
// scores out of sample, the place chances, the split calibration, and the
// bets' realized 回収率 by band of expected value, and the reading in one
// sentence. The CSV has one header for every kind of row: `term` rows (a
// coefficient or a score of a period), `calibration` rows (a band of one
// half of one source's chances) and `ev_band` rows (a band of value of one
// bet type, its rate and interval as estimate, low and high). With H1
// stakes, the check of the payout rule: its text, and the shares of the
// payouts it reproduces within 10 yen as `term` rows of `all`.
#pragma once

#include "fitting/model_season.h"
#include "fitting/model_values.h"
#include "fitting/payout_check.h"
#include "model/signal_study.h"
#include "platform/text_writer.h"

namespace zoltea {

struct ModelRunFacts {
  MarketMethod market = MarketMethod::multiplicative;
  StudyPeriod period = StudyPeriod::year;
};

// The option values of the methods and periods, as the command line takes
// them and the outputs name them.
inline constexpr std::string_view MARKET_METHOD_NAMES[] = {
    "multiplicative", "power", "shin"};
inline constexpr std::string_view STUDY_PERIOD_NAMES[] = {"year", "month"};

void write_model_text(TextWriter& out, const ModelRunFacts& facts,
                      const StudySeason& season,
                      const ModelSeasonCounts& counts, const SignalStudy& study,
                      const ValueTables& values, const PayoutCheck* payouts);

void write_model_csv(TextWriter& csv, const ModelRunFacts& facts,
                     const SignalStudy& study, const ValueTables& values,
                     const PayoutCheck* payouts);

// Whether the divergence adds to the market: its coefficient's interval
// (fitted on every race) and the pooled delta_r2's lie wholly above 0.
bool divergence_adds(const SignalStudy& study);

}  // namespace zoltea
