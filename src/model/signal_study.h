// Whether a horse's divergence (the log of its place share over its win
// share) knows more about the winner than the market's chance does, judged
// out of sample. A season's races go into periods (years or months); each
// period after the first is predicted by fits on every race before it: the
// market's parameter (the power method's exponent or Shin's insider share),
// the conditional logit of the winner on log(market chance) and the
// divergence, and the discount exponents of the place chances. The
// predictions are scored against the finishes (log loss, Brier, pseudo-R^2
// of market and model, the gain with a bootstrap interval of race days;
// Benter's calibration split by whether the model rates a horse above the
// market; the place log loss of Harville and discounted Harville). The same
// fits on every race, in sample, stand beside them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"
#include "model/conditional_logit.h"
#include "model/place_chances.h"
#include "race/race_key.h"
#include "stats/calibration.h"
#include "stats/loss_difference.h"
#include "stats/parallel_work.h"

namespace zoltea {

enum class MarketMethod : std::uint8_t { multiplicative, power, shin };
enum class StudyPeriod : std::uint8_t { year, month };

// The most horses a race of the study holds, and the paid places.
inline constexpr int STUDY_MOST_HORSES = 18;
inline constexpr int STUDY_MOST_PLACES = 3;

// A race as the study reads it: its horses (those with win and place odds)
// at [first_horse, first_horse + horses) of the season's horse columns, the
// winners among them (several in a dead heat), and, where the result gives
// it whole, the first places in order.
struct StudyRace {
  int date = 0;                 // yyyymmdd
  std::uint32_t day_index = 0;  // its race day, below StudySeason::days
  std::uint32_t first_horse = 0;
  std::uint8_t horses = 0;
  std::uint8_t winner_count = 0;
  std::array<std::uint8_t, STUDY_MOST_HORSES> winners{};
  // 0 when the finish does not give the places whole (a dead heat, 特払,
  // fewer places paid than the field's).
  std::uint8_t placed_count = 0;
  std::array<std::uint8_t, STUDY_MOST_PLACES> placed{};
  // The 馬連 and ワイド lines its report lists, each a pair bought as both:
  // priced by no odds the family reads, so left out of the values and
  // counted.
  std::uint16_t pair_lines = 0;
  RaceKey key;  // for the race's records beside the odds file
};

// The races in date order, a day's together, and their horses' columns.
struct StudySeason {
  std::vector<StudyRace> races;
  std::vector<double> win_odds;
  std::vector<double> win_share;    // percent, as the family shows it
  std::vector<double> place_share;  // percent
  // For the bets' values, in the same columns: the place odds' low end (0
  // where the odds file leaves it blank or 複勝 was not paid as sold), the
  // horse's number, what
  // the result paid a win and a place bet per 100 yen (0 for a loss), and
  // whether the horse is a pick of a race the method reports. Empty for a
  // study that prices no bets.
  std::vector<double> place_low_odds;
  std::vector<std::uint8_t> horse_number;
  std::vector<int> win_paid;
  std::vector<int> place_paid;
  std::vector<std::uint8_t> picked;
  std::uint32_t days = 0;
};

struct StudyOptions {
  MarketMethod market = MarketMethod::multiplicative;
  StudyPeriod period = StudyPeriod::year;
  int resamples = 2000;
  std::uint64_t seed = 0;
  int threads = 0;  // 0: every core
  StopAsked stop = nullptr;
};

// The coefficients' order in StudyFit::logit.
inline constexpr int LOG_MARKET_TERM = 0;
inline constexpr int DIVERGENCE_TERM = 1;
inline constexpr int STUDY_TERMS = 2;

// What one set of races fitted.
struct StudyFit {
  ParameterFit market{};  // unused for the multiplicative market
  LogitFit logit;
  DiscountExponents exponents{};
  long long races = 0;         // with a winner among their horses
  long long placed_races = 0;  // with their places whole
};

// The bands of a horse's chance that the calibration tables count in, by
// their upper ends; the last band holds every chance up to 1.
inline constexpr std::array<double, 7> CALIBRATION_BAND_ENDS = {
    0.025, 0.05, 0.10, 0.15, 0.25, 0.40, 1.0};
inline constexpr int CALIBRATION_BANDS =
    static_cast<int>(CALIBRATION_BAND_ENDS.size());

enum class ChanceSource : std::uint8_t { model, market };
inline constexpr int CHANCE_SOURCES = 2;
// Whether the model rates the horse above the market or not.
enum class RatingHalf : std::uint8_t { above, below };
inline constexpr int RATING_HALVES = 2;

using CalibrationTable = std::array<
    std::array<std::array<Calibration, RATING_HALVES>, CALIBRATION_BANDS>,
    CHANCE_SOURCES>;

// The scores of predictions over some races, summed.
struct StudyScores {
  long long races = 0;
  long long horses = 0;
  double log_loss_market = 0.0;
  double log_loss_model = 0.0;
  double log_loss_equal = 0.0;
  double brier_market = 0.0;
  double brier_model = 0.0;
  long long placed_races = 0;
  double place_log_loss_harville = 0.0;
  double place_log_loss_discounted = 0.0;
  LossDifference delta_r2;  // of the model over the market
  CalibrationTable calibration{};
};

struct StudyPeriodResult {
  int period = 0;  // yyyy or yyyymm
  StudyFit fit;    // on every race before the period
  StudyScores scores;
};

struct SignalStudy {
  int first_period = 0;  // trained on only
  long long first_period_races = 0;
  std::vector<StudyPeriodResult> periods;  // those predicted, in order
  StudyFit fit_all;                        // on every race, in sample
  StudyScores pooled;                      // every predicted period's
  // Out of sample, in the season's horse columns: the model's win chances
  // of each predicted race (0 in the first period's); and of each race, the
  // index in `periods` of the period that predicts it, -1 in the first.
  std::vector<double> model_win;
  std::vector<int> predicted_by;
};

// The study of `season`. Fails when the season spans fewer than two
// periods, and, naming the period, when a fit cannot be made.
// REQUIRES: season.races in date order, each horse's shares above 0.
Status study_signal(const StudySeason& season, const StudyOptions& options,
                    SignalStudy& study);

// "2024" or "2024-05".
std::string period_text(int period);

// The mean loss a race: the sum over the races scored, 0 for none.
double per_race(double sum, long long races);

// 1 - log loss / log loss of equal chances, over the same races.
double r_squared(double log_loss, const StudyScores& scores);

}  // namespace zoltea
