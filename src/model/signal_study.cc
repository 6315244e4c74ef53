#include "model/signal_study.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <span>
#include <utility>

#include "model/market_chances.h"
#include "model/model_texts.h"
#include "stats/harville.h"
#include "stats/portable_math.h"

namespace zoltea {

namespace {

// A chance this near 0 or 1 is taken as this near in the place log loss: a
// horse can place at a chance a double rounds to 0 and leave an infinite loss
// of no meaning.
constexpr double LEAST_PLACE_CHANCE = 1e-15;

int period_of(int date, StudyPeriod period) {
  return period == StudyPeriod::year ? date / 10000 : date / 100;
}

struct PeriodRange {
  int period;
  std::size_t first_race, end_race;
};

std::vector<PeriodRange> periods_of(const StudySeason& season,
                                    StudyPeriod period) {
  std::vector<PeriodRange> ranges;
  for (std::size_t at = 0; at < season.races.size(); ++at) {
    const int of = period_of(season.races[at].date, period);
    if (ranges.empty() || ranges.back().period != of)
      ranges.push_back({of, at, at});
    ranges.back().end_race = at + 1;
  }
  return ranges;
}

std::span<const double> horses_of(const std::vector<double>& column,
                                  const StudyRace& race) {
  return std::span(column).subspan(race.first_horse, race.horses);
}

std::vector<int> winners_of(const StudyRace& race) {
  return {race.winners.begin(), race.winners.begin() + race.winner_count};
}

// The market's chances of a race's horses at the method's parameter.
std::vector<double> market_chances_of(const StudySeason& season,
                                      const StudyRace& race,
                                      MarketMethod method, double parameter) {
  const std::span<const double> odds = horses_of(season.win_odds, race);
  switch (method) {
    case MarketMethod::power:
      return power_chances_at(odds, parameter);
    case MarketMethod::shin:
      return shin_chances_at(odds, parameter);
    case MarketMethod::multiplicative:
      break;
  }
  std::vector<double> chances(race.horses);
  double total = 0.0;
  for (double share : horses_of(season.win_share, race)) total += share;
  const std::span<const double> shares = horses_of(season.win_share, race);
  for (std::size_t h = 0; h < chances.size(); ++h)
    chances[h] = shares[h] / total;
  return chances;
}

// The races up to some end, as the fits and the scores read them: each
// race's market chances, its logit terms (log chance, divergence), and its
// finish for the discount exponents where it gives one.
struct MarketRaces {
  std::vector<std::vector<double>> chances;  // by race
  std::vector<LogitRace> logit;              // by race
  std::vector<RaceFinish> finishes;
  std::vector<std::size_t> finish_race;  // the race of each finish
  // The logit races of the second and third places, made once for every
  // prefix the fits take: the second's one a finish, the third's of the
  // finishes that place three, each with its finish.
  std::vector<LogitRace> second_place, third_place;
  std::vector<std::size_t> third_finish;
};

MarketRaces market_races_of(const StudySeason& season, std::size_t end,
                            MarketMethod method, double parameter) {
  MarketRaces races;
  races.chances.reserve(end);
  races.logit.reserve(end);
  for (std::size_t at = 0; at < end; ++at) {
    const StudyRace& race = season.races[at];
    std::vector<double> chances =
        market_chances_of(season, race, method, parameter);
    LogitRace logit;
    logit.terms.reserve(2 * chances.size());
    const std::span<const double> win = horses_of(season.win_share, race);
    const std::span<const double> place = horses_of(season.place_share, race);
    for (std::size_t h = 0; h < chances.size(); ++h) {
      logit.terms.push_back(portable_log(chances[h]));
      logit.terms.push_back(portable_log(place[h] / win[h]));
    }
    logit.winners = winners_of(race);
    if (race.placed_count > 0) {
      RaceFinish finish;
      finish.win_chances = chances;
      finish.placed.assign(race.placed.begin(),
                           race.placed.begin() + race.placed_count);
      LogitRace second, third;
      place_logit_race(finish, 2, second);
      races.second_place.push_back(std::move(second));
      if (place_logit_race(finish, 3, third)) {
        races.third_place.push_back(std::move(third));
        races.third_finish.push_back(races.finishes.size());
      }
      races.finishes.push_back(std::move(finish));
      races.finish_race.push_back(at);
    }
    races.logit.push_back(std::move(logit));
    races.chances.push_back(std::move(chances));
  }
  return races;
}

std::vector<RaceOdds> race_odds_of(const StudySeason& season) {
  std::vector<RaceOdds> races;
  races.reserve(season.races.size());
  for (const StudyRace& race : season.races) {
    const std::span<const double> odds = horses_of(season.win_odds, race);
    races.push_back({{odds.begin(), odds.end()}, winners_of(race)});
  }
  return races;
}

// The market's parameter fitted on the first `end` races: the power method's
// exponent or Shin's share, nothing for the multiplicative market.
Status fit_market(std::span<const RaceOdds> races, MarketMethod method,
                  ParameterFit& fit) {
  switch (method) {
    case MarketMethod::power:
      return fit_power_exponent(races, fit);
    case MarketMethod::shin:
      return fit_shin_share(races, fit);
    case MarketMethod::multiplicative:
      break;
  }
  fit = {1.0, 0.0, 0.0};
  return Status::ok();
}

// The three fits of a set of races, each of them a task of its own: the
// logit of the winner, and the exponents of the second and third places.
enum class FitPart { logit, second_place, third_place };
constexpr int FIT_PARTS = 3;

// One part of the fit on the first `end` races of `races`.
Status fit_part(const MarketRaces& races, std::size_t end, FitPart part,
                StudyFit& fit) {
  if (part == FitPart::logit) {
    // From the market's own chances, where the answer lies near.
    constexpr double START[STUDY_TERMS] = {1.0, 0.0};
    fit.races = static_cast<long long>(end);
    return fit_conditional_logit(std::span(races.logit).first(end), STUDY_TERMS,
                                 fit.logit, START);
  }
  const std::size_t finishes =
      static_cast<std::size_t>(std::lower_bound(races.finish_race.begin(),
                                                races.finish_race.end(), end) -
                               races.finish_race.begin());
  if (part == FitPart::second_place) {
    fit.placed_races = static_cast<long long>(finishes);
    return fit_one_term_logit(std::span(races.second_place).first(finishes),
                              fit.exponents.second);
  }
  const std::size_t thirds = static_cast<std::size_t>(
      std::lower_bound(races.third_finish.begin(), races.third_finish.end(),
                       finishes) -
      races.third_finish.begin());
  return fit_one_term_logit(std::span(races.third_place).first(thirds),
                            fit.exponents.third);
}

int band_of(double chance) {
  for (int band = 0; band < CALIBRATION_BANDS - 1; ++band)
    if (chance < CALIBRATION_BAND_ENDS[band]) return band;
  return CALIBRATION_BANDS - 1;
}

double place_log_loss(std::span<const double> in_places,
                      const StudyRace& race) {
  double loss = 0.0;
  for (std::size_t h = 0; h < in_places.size(); ++h) {
    const double chance =
        std::clamp(in_places[h], LEAST_PLACE_CHANCE, 1.0 - LEAST_PLACE_CHANCE);
    const bool placed =
        std::find(race.placed.begin(), race.placed.begin() + race.placed_count,
                  static_cast<std::uint8_t>(h)) !=
        race.placed.begin() + race.placed_count;
    loss -= portable_log(placed ? chance : 1.0 - chance);
  }
  return loss;
}

// Scores the races [first, end) of `races` by `fit`, each race day's log
// losses into `days`, the model's chances into `model_win`'s columns.
void score_races(const StudySeason& season, const MarketRaces& races,
                 std::size_t first, std::size_t end, const StudyFit& fit,
                 StudyScores& scores, std::vector<DayLosses>& days,
                 std::vector<double>& model_win) {
  for (std::size_t at = first; at < end; ++at) {
    const StudyRace& race = season.races[at];
    const std::vector<double>& market = races.chances[at];
    const std::vector<double> model =
        conditional_logit_chances(races.logit[at], fit.logit.coefficients);
    std::copy(model.begin(), model.end(), model_win.begin() + race.first_horse);
    const std::vector<int> winners = winners_of(race);
    const double market_loss = race_log_loss(market, winners);
    const double model_loss = race_log_loss(model, winners);
    const double equal_loss = equal_chances_log_loss(race.horses);
    ++scores.races;
    scores.horses += race.horses;
    scores.log_loss_market += market_loss;
    scores.log_loss_model += model_loss;
    scores.log_loss_equal += equal_loss;
    scores.brier_market += race_brier_score(market, winners);
    scores.brier_model += race_brier_score(model, winners);
    DayLosses& day = days[race.day_index];
    day.first += market_loss;
    day.second += model_loss;
    day.base += equal_loss;

    const double winner_share = 1.0 / static_cast<double>(winners.size());
    for (std::size_t h = 0; h < market.size(); ++h) {
      const double won = std::find(winners.begin(), winners.end(),
                                   static_cast<int>(h)) != winners.end()
                             ? winner_share
                             : 0.0;
      const int half = static_cast<int>(
          model[h] > market[h] ? RatingHalf::above : RatingHalf::below);
      add_share_of_outcome(scores.calibration[static_cast<int>(
                               ChanceSource::model)][band_of(model[h])][half],
                           model[h], won);
      add_share_of_outcome(scores.calibration[static_cast<int>(
                               ChanceSource::market)][band_of(market[h])][half],
                           market[h], won);
    }
    if (race.placed_count > 0) {
      ++scores.placed_races;
      // Plain Harville as the calibration tables take a place bet's
      // implied chance.
      scores.place_log_loss_harville += place_log_loss(
          harville_place_probabilities(market, race.placed_count), race);
      scores.place_log_loss_discounted += place_log_loss(
          discounted_harville_place_chances(market, race.placed_count,
                                            fit.exponents.second.estimate,
                                            fit.exponents.third.estimate),
          race);
    }
  }
}

void add_scores(StudyScores& total, const StudyScores& part) {
  total.races += part.races;
  total.horses += part.horses;
  total.log_loss_market += part.log_loss_market;
  total.log_loss_model += part.log_loss_model;
  total.log_loss_equal += part.log_loss_equal;
  total.brier_market += part.brier_market;
  total.brier_model += part.brier_model;
  total.placed_races += part.placed_races;
  total.place_log_loss_harville += part.place_log_loss_harville;
  total.place_log_loss_discounted += part.place_log_loss_discounted;
  for (int source = 0; source < CHANCE_SOURCES; ++source) {
    for (int band = 0; band < CALIBRATION_BANDS; ++band) {
      for (int half = 0; half < RATING_HALVES; ++half) {
        Calibration& into = total.calibration[source][band][half];
        const Calibration& from = part.calibration[source][band][half];
        into.bets += from.bets;
        into.seen += from.seen;
        into.implied += from.implied;
        into.variance += from.variance;
      }
    }
  }
}

// A set of races that the study fits, and, for a period, the races it
// then scores.
struct FitSet {
  std::size_t fit_end = 0, score_end = 0;
  StudyFit* fit = nullptr;
  StudyScores* scores = nullptr;     // null for the fit on every race
  std::unique_ptr<MarketRaces> own;  // where the market has a parameter
  const MarketRaces* races = nullptr;
  Status status = Status::ok();
  Status part_status[FIT_PARTS] = {Status::ok(), Status::ok(), Status::ok()};
};

// The first failure of a set, in the order the parts are fitted one after
// another.
Status set_status(const FitSet& set) {
  if (!set.status.is_ok()) return set.status;
  for (const Status& status : set.part_status)
    if (!status.is_ok()) return status;
  return Status::ok();
}

}  // namespace

Status study_signal(const StudySeason& season, const StudyOptions& options,
                    SignalStudy& study) {
  const std::vector<PeriodRange> ranges = periods_of(season, options.period);
  if (ranges.size() < 2) {
    return Status::failure(
        options.period == StudyPeriod::year ? ONE_YEAR_ONLY : ONE_MONTH_ONLY);
  }
  study = {};
  study.first_period = ranges.front().period;
  study.first_period_races = static_cast<long long>(ranges.front().end_race);
  study.periods.resize(ranges.size() - 1);

  const std::vector<RaceOdds> odds = race_odds_of(season);
  // The multiplicative market has no parameter: its races serve every fit.
  std::unique_ptr<MarketRaces> shared;
  if (options.market == MarketMethod::multiplicative) {
    shared = std::make_unique<MarketRaces>(
        market_races_of(season, season.races.size(), options.market, 1.0));
  }
  // Set 0 is every race; set t fits the races before period t and scores
  // it. Each step's tasks run side by side: the market's parameter of each
  // set and its races' chances, the three fits of each set, the scores of
  // each period.
  std::vector<FitSet> sets(ranges.size());
  for (std::size_t at = 0; at < sets.size(); ++at) {
    FitSet& set = sets[at];
    if (at == 0) {
      set.fit_end = set.score_end = season.races.size();
      set.fit = &study.fit_all;
    } else {
      StudyPeriodResult& result = study.periods[at - 1];
      result.period = ranges[at].period;
      set.fit_end = ranges[at].first_race;
      set.score_end = ranges[at].end_race;
      set.fit = &result.fit;
      set.scores = &result.scores;
    }
  }
  share_work(
      sets.size(), options.threads, options.stop, [&](std::size_t at, int) {
        FitSet& set = sets[at];
        set.status = fit_market(std::span(odds).first(set.fit_end),
                                options.market, set.fit->market);
        if (!set.status.is_ok()) return;
        if (shared) {
          set.races = shared.get();
          return;
        }
        set.own = std::make_unique<MarketRaces>(market_races_of(
            season, set.score_end, options.market, set.fit->market.estimate));
        set.races = set.own.get();
      });
  share_work(sets.size() * FIT_PARTS, options.threads, options.stop,
             [&](std::size_t task, int) {
               FitSet& set = sets[task / FIT_PARTS];
               if (!set.status.is_ok()) return;
               const auto part = static_cast<FitPart>(task % FIT_PARTS);
               set.part_status[task % FIT_PARTS] =
                   fit_part(*set.races, set.fit_end, part, *set.fit);
             });
  for (std::size_t at = 0; at < sets.size(); ++at) {
    if (const Status status = set_status(sets[at]); !status.is_ok()) {
      return status.about(
          at == 0 ? std::string_view(ALL_RACES_SUBJECT)
                  : std::string_view(period_text(ranges[at].period)));
    }
  }
  std::vector<DayLosses> days(season.days);
  study.model_win.assign(season.win_odds.size(), 0.0);
  study.predicted_by.assign(season.races.size(), -1);
  for (std::size_t task = 1; task < ranges.size(); ++task) {
    std::fill(study.predicted_by.begin() + ranges[task].first_race,
              study.predicted_by.begin() + ranges[task].end_race,
              static_cast<int>(task - 1));
  }
  share_work(sets.size() - 1, options.threads, options.stop,
             [&](std::size_t task, int) {
               FitSet& set = sets[task + 1];
               score_races(season, *set.races, set.fit_end, set.score_end,
                           *set.fit, *set.scores, days, study.model_win);
               set.own.reset();
             });

  const std::uint32_t first_day = season.races[ranges[1].first_race].day_index;
  for (std::size_t task = 1; task < ranges.size(); ++task) {
    StudyScores& scores = study.periods[task - 1].scores;
    const std::uint32_t from = season.races[ranges[task].first_race].day_index;
    const std::uint32_t to =
        season.races[ranges[task].end_race - 1].day_index + 1;
    scores.delta_r2 =
        loss_difference(std::span(days).subspan(from, to - from),
                        options.resamples, options.seed, options.stop);
    add_scores(study.pooled, scores);
  }
  study.pooled.delta_r2 = loss_difference(
      std::span(days).subspan(first_day, season.days - first_day),
      options.resamples, options.seed, options.stop);
  return Status::ok();
}

std::string period_text(int period) {
  char text[16];
  if (period >= 100000) {
    std::snprintf(text, sizeof text, "%04d-%02d", period / 100, period % 100);
  } else {
    std::snprintf(text, sizeof text, "%04d", period);
  }
  return text;
}

double per_race(double sum, long long races) {
  return races > 0 ? sum / static_cast<double>(races) : 0.0;
}

double r_squared(double log_loss, const StudyScores& scores) {
  return scores.log_loss_equal > 0.0
             ? pseudo_r_squared(log_loss, scores.log_loss_equal)
             : 0.0;
}

}  // namespace zoltea
