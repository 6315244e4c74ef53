/*
 * Writes the finished study of the market's and the model's winning chances as a sectioned
 * Shift_JIS report and as one CSV of term, calibration and value-band rows. Nothing is fitted
 * here: the writers take the results as they stand and add only intervals, rates and layout.
 * terms_of and scores_of set the names and order of the coefficients and scores for both outputs,
 * and headings are built from the same lists as the cells. divergence_adds gives the verdict that
 * the closing section words.
 */
#include "fitting/model_output.h"

#include <cmath>
#include <string>
#include <string_view>

#include "base/enum_table.h"
#include "platform/shift_jis.h"
#include "stats/normal.h"
#include "text/banner.h"
#include "text/columns.h"
#include "text/number_format.h"
#include "text/output_kinds.h"

namespace zoltea {

namespace {

// The names are picked by the enum's number, so a method added without a name would read past the
// end of the table.
static_assert(std::size(MARKET_METHOD_NAMES) == 3, "one name a method");
static_assert(std::size(STUDY_PERIOD_NAMES) == 2, "one name a period");

// The output's texts, in UTF-8 here and written in Shift_JIS.
std::string sjis(std::string_view utf8) { return shift_jis_from_utf8(utf8); }

// Goes into the Shift_JIS text and the CSV unconverted, which plain ASCII allows.
constexpr std::string_view ALL_PERIODS = "all";
constexpr int PERIOD_WIDTH = 9;
constexpr int COUNT_WIDTH = 9;
constexpr int COEFFICIENT_DECIMALS = 4;
constexpr int SCORE_DECIMALS = 5;
constexpr int CALIBRATION_DECIMALS = 2;
// The half width of the coefficients' 95 % intervals, in standard errors.
const double INTERVAL_HALF_WIDTH = normal_quantile(0.975);

std::string_view market_name(MarketMethod method) {
  return MARKET_METHOD_NAMES[static_cast<int>(method)];
}

// The term of the market's own parameter, where it has one.
std::string_view market_term(MarketMethod method) {
  // Empty for the multiplicative method, which has no parameter; terms_of does not ask for it
  // then.
  return method == MarketMethod::power  ? "power"
         : method == MarketMethod::shin ? "shin_z"
                                        : "";
}

struct Estimate {
  double value;
  double low, high;
};

// A value of 0.5 with a standard error of 0.1 gives about 0.304 to 0.696, as the half width is
// about 1.96 standard errors.
Estimate estimate_of(double value, double standard_error) {
  return {value, value - INTERVAL_HALF_WIDTH * standard_error,
          value + INTERVAL_HALF_WIDTH * standard_error};
}

// The coefficients of one fit, by their terms, in the order shown.
struct FitTerm {
  // A view, so it has to name a text that outlives the list; terms_of gives literals.
  std::string_view term;
  Estimate estimate;
};

// Four terms under the multiplicative method and five under the others, whose own parameter comes
// third. The heading, the rows of the text and the CSV all walk this list, so a term added here
// appears in each of them.
std::vector<FitTerm> terms_of(const StudyFit& fit, MarketMethod method) {
  const LogitFit& logit = fit.logit;
  std::vector<FitTerm> terms = {
      {"log_market",
       estimate_of(logit.coefficients[LOG_MARKET_TERM],
                   logit.standard_errors[LOG_MARKET_TERM])},
      {"divergence",
       estimate_of(logit.coefficients[DIVERGENCE_TERM],
                   logit.standard_errors[DIVERGENCE_TERM])}};
  if (method != MarketMethod::multiplicative) {
    terms.push_back({market_term(method),
                     estimate_of(fit.market.estimate,
                                 fit.market.standard_error)});
  }
  terms.push_back({"harville_exponent_2",
                   estimate_of(fit.exponents.second.estimate,
                               fit.exponents.second.standard_error)});
  terms.push_back({"harville_exponent_3",
                   estimate_of(fit.exponents.third.estimate,
                               fit.exponents.third.standard_error)});
  return terms;
}

// The scores of some races, each a mean a race but the pseudo-R^2.
struct ScoreTerm {
  std::string_view term;
  double value;
};

// The names steer the writers: the text's score table leaves out those that begin with "place_",
// and the CSV gives bounds to "delta_r2" alone. Losses and Brier scores are sums divided by the
// races they were taken over, which for the place losses are the placed races and not all the
// predicted ones.
std::vector<ScoreTerm> scores_of(const StudyScores& scores) {
  return {
      {"log_loss_market", per_race(scores.log_loss_market, scores.races)},
      {"log_loss_model", per_race(scores.log_loss_model, scores.races)},
      {"brier_market", per_race(scores.brier_market, scores.races)},
      {"brier_model", per_race(scores.brier_model, scores.races)},
      {"r2_market", r_squared(scores.log_loss_market, scores)},
      {"r2_model", r_squared(scores.log_loss_model, scores)},
      {"delta_r2", scores.delta_r2.estimate},
      {"place_log_loss_harville",
       per_race(scores.place_log_loss_harville, scores.placed_races)},
      {"place_log_loss_discounted",
       per_race(scores.place_log_loss_discounted, scores.placed_races)},
  };
}

std::string band_text(int band) {
  // The table holds upper ends only, so the first band starts at 0 and the others at the end
  // before them. With ends of 0.05 and 0.1, band 1 would read "0.050-0.100".
  const double low = band == 0 ? 0.0 : CALIBRATION_BAND_ENDS[band - 1];
  return decimal_text(low, 3) + "-" +
         decimal_text(CALIBRATION_BAND_ENDS[band], 3);
}

// Indexed by the source and half numbers of the calibration array, so the names must keep that
// array's order.
constexpr std::string_view SOURCE_NAMES[] = {"model", "market"};
constexpr std::string_view HALF_NAMES[] = {"above", "below"};
static_assert(std::size(SOURCE_NAMES) == CHANCE_SOURCES);
static_assert(std::size(HALF_NAMES) == RATING_HALVES);

// Cells of a line built whole, so that its end carries no blanks.
std::string left(std::string_view text, int width) {
  std::string cell(text);
  // Width is counted in bytes, which equals columns in Shift_JIS, where a full-width character
  // takes two of each. The text must therefore be converted first. One that is too long is kept
  // whole and pushes the rest of the line along.
  if (static_cast<int>(cell.size()) < width) cell.append(width - cell.size(), ' ');
  return cell;
}

std::string right(std::string_view text, int width) {
  std::string cell;
  if (static_cast<int>(text.size()) < width) cell.assign(width - text.size(), ' ');
  return cell + std::string(text);
}

// Stripping by byte cannot cut a character in half, since a blank is never the second byte of a
// Shift_JIS character.
void put_line(TextWriter& out, std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  out.put(line);
  out.put('\n');
}

void put_count_line(TextWriter& out, std::string_view utf8_label,
                    long long count) {
  put_left(out, sjis(utf8_label), 40);
  put_number(out, count, COUNT_WIDTH);
  out.put('\n');
}

void write_section_head(TextWriter& out, std::string_view utf8_title) {
  out.put('\n');
  write_rule_line(out);
  out.put(sjis(utf8_title));
  out.put('\n');
  write_rule_line(out);
}

std::string signed_text(double value, int decimals) {
  std::string text = decimal_text(value, decimals);
  // The sign is judged from the finished text, so zero is shown with a plus: 0.25 to four decimals
  // gives "+0.2500".
  return text.starts_with('-') ? text : "+" + text;
}

std::string interval_text(double low, double high, int decimals) {
  return signed_text(low, decimals) + sjis(" ～ ") +
         signed_text(high, decimals);
}

void write_facts(TextWriter& out, const ModelRunFacts& facts,
                 const StudySeason& season, const ModelSeasonCounts& counts,
                 const SignalStudy& study) {
  write_section_head(out, MODEL_TITLE_UTF8);
  out.put(sjis("市場の確率: ") + std::string(market_name(facts.market)) +
          sjis(facts.market == MarketMethod::multiplicative
                   ? " (単勝得票率)\n"
                   : " (その係数は予測する期間より前の全レースで当てはめ)\n"));
  // The sentence is converted in two pieces around period_text, whose result goes in as it is and
  // so has to be valid Shift_JIS already.
  out.put(sjis(facts.period == StudyPeriod::year
                   ? "前向き検証: 年ごと。各年をそれより前の全レースで当てはめて予測し、"
                     "最初の年("
                   : "前向き検証: 月ごと。各月をそれより前の全レースで当てはめて予測し、"
                     "最初の月(") +
          period_text(study.first_period) + sjis(")は当てはめるだけです。\n"));
  out.put('\n');
  put_count_line(out, "オッズファイルのレース", counts.read);
  put_count_line(out, "  払戻データのないレース", counts.no_result);
  put_count_line(out, "  中止のレース", counts.cancelled);
  put_count_line(out, "  日付のないレース", counts.undated);
  put_count_line(out, "  勝ち馬にオッズのないレース", counts.no_winner);
  put_count_line(out, "使ったレース",
                 static_cast<long long>(season.races.size()));
  put_count_line(out, "  着順が3着(2着)まで揃わないレース",
                 counts.places_not_whole);
  // The pooled scores cover predicted races only, so this falls short of the races used by those
  // of the first period, which serve the fit alone.
  put_count_line(out, "  予測したレース", study.pooled.races);
  put_count_line(out, "使った馬", static_cast<long long>(season.win_odds.size()));
  put_count_line(out, "オッズのない馬・取消の馬(使ったレースの)",
                 counts.horses_left_out);
}

// The cell is 9 + 22 = 31 columns, the width write_coefficients gives each heading. "+0.5000" with
// " (+0.3040 ～ +0.6960)" takes 21 of the 22, so a bound of ten or more uses up the last blank.
std::string estimate_cell(const Estimate& estimate) {
  return right(signed_text(estimate.value, COEFFICIENT_DECIMALS), 9) +
         left(" (" +
                  interval_text(estimate.low, estimate.high,
                                COEFFICIENT_DECIMALS) +
                  ")",
              22);
}

void write_terms_line(TextWriter& out, std::string_view period,
                      const StudyFit& fit, MarketMethod method) {
  std::string line = left(period, PERIOD_WIDTH);
  for (const FitTerm& term : terms_of(fit, method))
    line += "  " + estimate_cell(term.estimate);
  put_line(out, line);
}

void write_coefficients(TextWriter& out, const ModelRunFacts& facts,
                        const SignalStudy& study) {
  write_section_head(out, "【係数】");
  out.put(sjis("各期間の行はその期間より前の全レースで当てはめた係数、allは全レース"
               "で当てはめた標本内の係数です。括弧は95%区間です。\n"));
  std::string heading = left(sjis("期間"), PERIOD_WIDTH);
  // The heading takes its terms from the fit over all races, the rows from their own fits. They
  // agree in number and order because the same method is passed to both.
  for (const FitTerm& term : terms_of(study.fit_all, facts.market))
    heading += "  " + left(term.term, 31);
  put_line(out, heading);
  for (const StudyPeriodResult& result : study.periods)
    write_terms_line(out, period_text(result.period), result.fit, facts.market);
  // The last row is the fit over every race, so unlike the rows above it was not made from earlier
  // races alone.
  write_terms_line(out, ALL_PERIODS, study.fit_all, facts.market);
}

// Wide enough for the longest term's name and a blank before it.
constexpr int SCORE_WIDTH = 17;

void write_scores_line(TextWriter& out, std::string_view period,
                       const StudyScores& scores) {
  std::string line = left(period, PERIOD_WIDTH) +
                     right(integer_text(scores.races), 7);
  for (const ScoreTerm& score : scores_of(scores)) {
    // The place losses are taken over another count of races than the one this row shows;
    // write_places has them beside their own count.
    if (score.term.starts_with("place_")) continue;
    line += right(signed_text(score.value, SCORE_DECIMALS), SCORE_WIDTH);
  }
  line += "  ";
  // An undefined interval is said in words, so that its bounds are not read as a result.
  line += scores.delta_r2.defined
              ? interval_text(scores.delta_r2.low, scores.delta_r2.high,
                              SCORE_DECIMALS)
              : sjis("区間なし");
  put_line(out, line);
}

void write_scores(TextWriter& out, const SignalStudy& study) {
  write_section_head(out, "【標本外の予測】");
  out.put(sjis("対数損失とブライアスコアは1レース当たり、R2は等確率に対する"
               "マクファデンの擬似決定係数、delta_r2はその差(モデル - 市場)で、"
               "区間は開催日を組にしたブートストラップの95%区間です。\n"));
  std::string heading = left(sjis("期間"), PERIOD_WIDTH) + right(sjis("レース"), 7);
  // Only the names matter here. The skip must match that of write_scores_line, or the headings
  // would stand over the wrong scores.
  for (const ScoreTerm& score : scores_of(study.pooled)) {
    if (score.term.starts_with("place_")) continue;
    heading += right(score.term, SCORE_WIDTH);
  }
  put_line(out, heading + sjis("  delta_r2の区間"));
  for (const StudyPeriodResult& result : study.periods)
    write_scores_line(out, period_text(result.period), result.scores);
  write_scores_line(out, ALL_PERIODS, study.pooled);
}

void write_places(TextWriter& out, const SignalStudy& study) {
  write_section_head(out, "【複勝圏の確率】");
  out.put(sjis("市場の確率からのハービル式と割引ハービル式(2着・3着の指数は"
               "前の全レースで当てはめ)の、着順の揃ったレースの1レース当たりの"
               "対数損失(標本外)です。\n"));
  put_left(out, sjis("期間"), PERIOD_WIDTH);
  put_right(out, sjis("レース"), 7);
  put_right(out, "place_log_loss_harville", 26);
  put_right(out, "place_log_loss_discounted", 28);
  out.put('\n');
  // Shows the placed races, which are also what the two losses are divided by. The last cell is
  // set to the right, so the line can be put out directly without leaving blanks at its end.
  const auto line = [&](std::string_view period, const StudyScores& scores) {
    put_left(out, period, PERIOD_WIDTH);
    put_number(out, scores.placed_races, 7);
    put_right(out,
              decimal_text(per_race(scores.place_log_loss_harville,
                                    scores.placed_races),
                           SCORE_DECIMALS),
              26);
    put_right(out,
              decimal_text(per_race(scores.place_log_loss_discounted,
                                    scores.placed_races),
                           SCORE_DECIMALS),
              28);
    out.put('\n');
  };
  for (const StudyPeriodResult& result : study.periods)
    line(period_text(result.period), result.scores);
  line(ALL_PERIODS, study.pooled);
}

void write_calibration(TextWriter& out, const SignalStudy& study) {
  write_section_head(out, "【較正(標本外)】");
  out.put(sjis("勝つ確率の帯ごとの頭数、確率の和(期待)、実際の勝ち馬と Z。"
               "above はモデルが市場より高く見る馬、below はそうでない馬です。"
               "modelはモデルの確率、marketは市場の確率で帯を分けます。\n"));
  put_left(out, "source", 8);
  put_left(out, "band", 13);
  put_left(out, "half", 7);
  put_right(out, "horses", 9);
  put_right(out, "expected", 11);
  put_right(out, "seen", 9);
  put_right(out, "z", 8);
  out.put('\n');
  // Every combination of source, band and half gets a line, also where no horse fell into it, so
  // the table keeps its shape from run to run. Only the pooled figures are shown; those of the
  // single periods are in the CSV.
  for (int source = 0; source < CHANCE_SOURCES; ++source) {
    for (int band = 0; band < CALIBRATION_BANDS; ++band) {
      for (int half = 0; half < RATING_HALVES; ++half) {
        const Calibration& cell = study.pooled.calibration[source][band][half];
        put_left(out, SOURCE_NAMES[source], 8);
        put_left(out, band_text(band), 13);
        put_left(out, HALF_NAMES[half], 7);
        put_number(out, cell.bets, 9);
        put_right(out, decimal_text(cell.implied, CALIBRATION_DECIMALS), 11);
        put_right(out, decimal_text(cell.seen, CALIBRATION_DECIMALS), 9);
        put_right(out, signed_text(calibration_z(cell), CALIBRATION_DECIMALS),
                  8);
        out.put('\n');
      }
    }
  }
}

// "0.8-0.9", the first band from 0 and the last open above.
std::string value_band_text(int band) {
  // The last band has no upper end and is written as "1.2-" if its lower end is 1.2;
  // VALUE_BAND_ENDS is not read at that index.
  const std::string low =
      band == 0 ? "0.0" : decimal_text(VALUE_BAND_ENDS[band - 1], 1);
  return band == VALUE_BANDS - 1
             ? low + "-"
             : low + "-" + decimal_text(VALUE_BAND_ENDS[band], 1);
}

// Each route of a value as the CSV's term and the text's bet column name
// it.
struct RouteWords {
  ValueRoute route;
  std::string_view term;
  std::string_view utf8;
};
constexpr RouteWords ROUTE_WORDS[] = {
    {ValueRoute::win_odds, "ev", "単勝"},
    {ValueRoute::place_low_end, "ev_lower_bound", "複勝(下限)"},
    {ValueRoute::place_closing_stakes, "ev_closing_stake", "複勝(票数)"},
};
// Both value writers use the route's number as the index here, so a row out of place would put one
// route's name on another's figures.
static_assert(rows_in_enum_order(ROUTE_WORDS, &RouteWords::route));

// The routes a run prices by: the closing stakes' with H1 stakes only.
int routes_shown(const ValueTables& tables) {
  // Leaves out the last route by count, so place_closing_stakes has to remain the last member of
  // ValueRoute.
  return tables.closing_stakes ? VALUE_ROUTES : VALUE_ROUTES - 1;
}

// Returned per yen staked: 800 paid on 1,000 is 0.8, shown as "80.0%" in the text and as a
// fraction in the CSV. The 0.0 only avoids a division by zero; both callers check the stake and
// show no rate in that case.
double rate_of(const ValueBand& cell) {
  return cell.stake > 0
             ? static_cast<double>(cell.paid) / static_cast<double>(cell.stake)
             : 0.0;
}

void write_values(TextWriter& out, const ValueTables& tables) {
  write_section_head(out, "【期待値帯ごとの回収率(標本外)】");
  out.put(sjis(tables.all_horses
                   ? "全馬の単勝・複勝を"
                   : "報告するレースの印の馬(◎○▲)の単勝・複勝を"));
  out.put(
      sjis("予測した期間について、100円当たりの期待値(モデルの確率 × "
           "払戻)の帯に分けた実際の回収率です。区間は開催日を組にした"
           "ブートストラップの95%区間です。単勝の期待値はオッズから、"
           "複勝(下限)はオッズファイルの複勝オッズの下限からの下限です"
           "(割引ハービル式の複勝圏の確率 × 下限)。\n"));
  if (tables.closing_stakes) {
    out.put(
        sjis("複勝(票数)はH1ﾚｺｰﾄﾞの締切の複勝票数による期待値"
             "(締切票数の期待値)で、割引ハービル式の着順ごとの払戻を"
             "払戻の規則で計算した期待値です。H1ﾚｺｰﾄﾞのないレースの複勝は"
             "下限で値付けします。\n"));
  }
  // Pair bets come only with the marked horses' bets, so a run over all horses has none to report
  // as left out.
  if (!tables.all_horses) {
    put_count_line(out, "馬連・ワイドの買い目(オッズがないため除外)",
                   tables.pair_bets_left_out);
  }
  put_left(out, sjis("券種"), 12);
  put_left(out, sjis("期待値"), 10);
  put_right(out, sjis("点数"), 8);
  put_right(out, sjis("購入額"), 12);
  put_right(out, sjis("払戻額"), 12);
  put_right(out, sjis("回収率"), 9);
  out.put(sjis("  95%区間\n"));
  for (int route = 0; route < routes_shown(tables); ++route) {
    for (int band = 0; band < VALUE_BANDS; ++band) {
      const ValueBand& cell = tables.bands[route][band];
      std::string line =
          left(sjis(ROUTE_WORDS[route].utf8), 12) +
          left(value_band_text(band), 10) + right(integer_text(cell.bets), 8) +
          right(integer_text(cell.stake), 12) +
          right(integer_text(cell.paid), 12) +
          right(cell.stake > 0 ? decimal_text(100.0 * rate_of(cell), 1) + "%"
                               : "-",
                9) +
          "  ";
      // The bounds are fractions like the rate and are turned into percentages only here. They
      // depend on `defined` and not on the stake, so a band with bets can still lack an interval.
      line += cell.interval.defined
                  ? decimal_text(100.0 * cell.interval.low, 1) + sjis("% ～ ") +
                        decimal_text(100.0 * cell.interval.high, 1) + "%"
                  : sjis("区間なし");
      put_line(out, line);
    }
  }
}

void write_payout_check(TextWriter& out, const PayoutCheck& check) {
  write_section_head(out, "【払戻の検算(H1の票数から)】");
  out.put(
      sjis("H1ﾚｺｰﾄﾞの締切の票数から、その日の払戻の規則(JRAの法定の"
           "払戻率: 単勝・複勝80%、10円未満切り捨て、100円元返し、"
           "2008-01-05からJRAプラス10。標本に合わせた定数はありません)で"
           "払戻を計算し、払戻ﾃﾞｰﾀと比べました。\n"));
  put_count_line(out, "比べたレース", check.races);
  // Both pools get the same sentence. within_share gives a fraction, hence the factor of 100,
  // while the CSV keeps the fraction.
  const auto line = [&](std::string_view utf8_name,
                        const PayoutMatches& matches) {
    put_line(out,
             sjis(utf8_name) + right(integer_text(matches.compared), 8) +
                 sjis("件中、一致") + right(integer_text(matches.exact), 6) +
                 sjis("件、10円以内") +
                 right(integer_text(matches.within_10_yen), 6) + sjis("件 (") +
                 decimal_text(100.0 * within_share(matches), 1) + "%)");
  };
  line("単勝の払戻", check.win);
  line("複勝の払戻", check.place);
}

void write_reading(TextWriter& out, const SignalStudy& study) {
  write_section_head(out, "【読み方】");
  // The same estimate that divergence_adds tests, so the interval quoted bears out the verdict
  // printed before it.
  const Estimate divergence =
      estimate_of(study.fit_all.logit.coefficients[DIVERGENCE_TERM],
                  study.fit_all.logit.standard_errors[DIVERGENCE_TERM]);
  const LossDifference& delta = study.pooled.delta_r2;
  std::string figures =
      sjis("divergenceの係数の区間は") +
      interval_text(divergence.low, divergence.high, COEFFICIENT_DECIMALS);
  // The second half of the sentence changes when there is no bootstrap interval; the verdict is
  // then the negative one, since divergence_adds requires that interval.
  figures += delta.defined
                 ? sjis("、delta_r2の区間は") +
                       interval_text(delta.low, delta.high, SCORE_DECIMALS) +
                       sjis("です。\n")
                 : sjis("です。delta_r2の区間はありません(--resamples 0か、"
                        "予測した開催日が2日に満たないため)。\n");
  out.put(sjis(divergence_adds(study)
                   ? "乖離(複勝得票率と単勝得票率の比の対数)は市場の確率に情報を"
                     "加えています: "
                   : "乖離(複勝得票率と単勝得票率の比の対数)が市場の確率に情報を"
                     "加えているとは言えません: "));
  out.put(figures);
}

void put_csv_number(TextWriter& csv, double value, int decimals) {
  csv.put(decimal_text(value, decimals));
}

// Fills the 17 columns that all three kinds of row share. After the kind, the period and the term,
// eleven stay empty, so that the estimate and its bounds land in columns 15 to 17, where an
// ev_band row has its rate and interval. A column added to one kind must be added to the others
// and to the header.
void write_term_row(TextWriter& csv, std::string_view period,
                    std::string_view term, double estimate, bool interval,
                    double low, double high) {
  csv.put("term,");
  csv.put(period);
  csv.put(',');
  csv.put(term);
  csv.put(",,,,,,,,,,,,");
  put_csv_number(csv, estimate, 8);
  csv.put(',');
  // Without an interval the bounds are left empty but their commas stay, which keeps the row at
  // full length.
  if (interval) put_csv_number(csv, low, 8);
  csv.put(',');
  if (interval) put_csv_number(csv, high, 8);
  csv.put('\n');
}

void write_fit_rows(TextWriter& csv, std::string_view period,
                    const StudyFit& fit, MarketMethod method) {
  for (const FitTerm& term : terms_of(fit, method)) {
    write_term_row(csv, period, term.term, term.estimate.value, true,
                   term.estimate.low, term.estimate.high);
  }
}

void write_score_rows(TextWriter& csv, std::string_view period,
                      const StudyScores& scores) {
  for (const ScoreTerm& score : scores_of(scores)) {
    // The delta_r2 bounds are passed for every score, and this flag keeps them off the rows of the
    // others.
    const bool delta = score.term == "delta_r2" && scores.delta_r2.defined;
    write_term_row(csv, period, score.term, score.value, delta,
                   scores.delta_r2.low, scores.delta_r2.high);
  }
}

void write_calibration_rows(TextWriter& csv, std::string_view period,
                            const StudyScores& scores) {
  for (int source = 0; source < CHANCE_SOURCES; ++source) {
    for (int band = 0; band < CALIBRATION_BANDS; ++band) {
      for (int half = 0; half < RATING_HALVES; ++half) {
        const Calibration& cell = scores.calibration[source][band][half];
        csv.put("calibration,");
        csv.put(period);
        // The term column stays empty here; the source, band and half identify the row. Seven
        // empty columns after Z bring it to the common length.
        csv.put(",,");
        csv.put(SOURCE_NAMES[source]);
        csv.put(',');
        csv.put(band_text(band));
        csv.put(',');
        csv.put(HALF_NAMES[half]);
        csv.put(',');
        csv.put(integer_text(cell.bets));
        csv.put(',');
        put_csv_number(csv, cell.implied, 6);
        csv.put(',');
        put_csv_number(csv, cell.seen, 6);
        csv.put(',');
        put_csv_number(csv, calibration_z(cell), 6);
        csv.put(",,,,,,,\n");
      }
    }
  }
}

void write_value_rows(TextWriter& csv, const ValueTables& tables) {
  for (int route = 0; route < routes_shown(tables); ++route) {
    // The bet type alone need not tell two routes apart, so the route's own term goes into the
    // third column.
    const BetType type = bet_type_of(static_cast<ValueRoute>(route));
    for (int band = 0; band < VALUE_BANDS; ++band) {
      const ValueBand& cell = tables.bands[route][band];
      csv.put("ev_band,");
      csv.put(ALL_PERIODS);
      csv.put(',');
      csv.put(ROUTE_WORDS[route].term);
      csv.put(",,");
      csv.put(value_band_text(band));
      csv.put(",,,,,,");
      csv.put(kind_of(type).csv);
      csv.put(',');
      csv.put(integer_text(cell.bets));
      csv.put(',');
      csv.put(integer_text(cell.stake));
      csv.put(',');
      csv.put(integer_text(cell.paid));
      csv.put(',');
      // Left empty where nothing was staked, so that it is not taken for bets that returned
      // nothing.
      if (cell.stake > 0) put_csv_number(csv, rate_of(cell), 6);
      csv.put(',');
      if (cell.interval.defined) put_csv_number(csv, cell.interval.low, 6);
      csv.put(',');
      if (cell.interval.defined) put_csv_number(csv, cell.interval.high, 6);
      csv.put('\n');
    }
  }
}

}  // namespace

// Two tests have to pass: the coefficient's interval over all races lies above zero, and so does
// the interval of the gain in R2 on predicted races. A coefficient of 0.30 passes the first with a
// standard error of 0.10 (low about 0.104) but not with 0.20 (low about -0.092). An undefined R2
// interval, as from a run without resamples, gives false however strong the coefficient is.
bool divergence_adds(const SignalStudy& study) {
  const Estimate divergence =
      estimate_of(study.fit_all.logit.coefficients[DIVERGENCE_TERM],
                  study.fit_all.logit.standard_errors[DIVERGENCE_TERM]);
  return divergence.low > 0.0 && study.pooled.delta_r2.defined &&
         study.pooled.delta_r2.low > 0.0;
}

void write_model_text(TextWriter& out, const ModelRunFacts& facts,
                      const StudySeason& season,
                      const ModelSeasonCounts& counts, const SignalStudy& study,
                      const ValueTables& values, const PayoutCheck* payouts) {
  write_report_banner(out);
  write_facts(out, facts, season, counts, study);
  write_coefficients(out, facts, study);
  write_scores(out, study);
  write_places(out, study);
  write_calibration(out, study);
  write_values(out, values);
  // A null `payouts` drops the whole section, and in the CSV its two rows.
  if (payouts != nullptr) write_payout_check(out, *payouts);
  write_reading(out, study);
}

void write_model_csv(TextWriter& csv, const ModelRunFacts& facts,
                     const SignalStudy& study, const ValueTables& values,
                     const PayoutCheck* payouts) {
  // No newline is added, so the header text has to bring its own.
  csv.put(MODEL_CSV_HEADER);
  for (const StudyPeriodResult& result : study.periods) {
    const std::string period = period_text(result.period);
    write_fit_rows(csv, period, result.fit, facts.market);
    write_score_rows(csv, period, result.scores);
    write_calibration_rows(csv, period, result.scores);
  }
  // The "all" rows mix two bases: the coefficients come from the fit over every race, while the
  // scores and calibration pool the predictions made period by period.
  write_fit_rows(csv, ALL_PERIODS, study.fit_all, facts.market);
  write_score_rows(csv, ALL_PERIODS, study.pooled);
  write_calibration_rows(csv, ALL_PERIODS, study.pooled);
  if (payouts != nullptr) {
    // A share has no interval, so the zeros are placeholders for bounds that write_term_row leaves
    // out.
    write_term_row(csv, ALL_PERIODS, "win_payouts_within_10_yen",
                   within_share(payouts->win), false, 0.0, 0.0);
    write_term_row(csv, ALL_PERIODS, "place_payouts_within_10_yen",
                   within_share(payouts->place), false, 0.0, 0.0);
  }
  write_value_rows(csv, values);
}

}  // namespace zoltea
