// The text and the CSV of kestramo-model: the season's counts, the
// coefficients of each period's fit and of the fit on every race, the
// scores out of sample, the place chances, the split calibration, and the
// reading in one sentence. The CSV has one header for every kind of row:
// `term` rows (a coefficient or a score of a period) and `calibration`
// rows (a band of one half of one source's chances).
#pragma once

#include "fitting/model_season.h"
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
                      const ModelSeasonCounts& counts,
                      const SignalStudy& study);

void write_model_csv(TextWriter& csv, const ModelRunFacts& facts,
                     const SignalStudy& study);

// Whether the divergence adds to the market: its coefficient's interval
// (fitted on every race) and the pooled delta_r2's lie wholly above 0.
bool divergence_adds(const SignalStudy& study);

}  // namespace zoltea
