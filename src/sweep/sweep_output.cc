/*
 * Prints a finished sweep as sections in a fixed order, from the grid to the test of luck, and
 * writes the CSV's period rows from the same OutOfSample that the text shows. Nearly all the
 * numbers arrive worked out; only the own setting's figures are added up here, through figures_of.
 * Literal texts are UTF-8 and are converted as they are written, while the names of bet types and
 * lines and the texts of screening values are Shift_JIS already. Each string must be converted
 * exactly once, so a helper's caller has to know which encoding it takes.
 */
#include "sweep/sweep_output.h"

#include <string>
#include <string_view>

#include "platform/shift_jis.h"
#include "race/race_key.h"
#include "report/screening_line.h"
#include "settlement/figure_columns.h"
#include "settlement/sweep_csv.h"
#include "stats/overfitting.h"
#include "sweep/luck.h"
#include "sweep/sweep_figures.h"
#include "text/banner.h"
#include "text/columns.h"
#include "text/number_format.h"
#include "text/output_kinds.h"

namespace zoltea {

namespace {

// The output's texts, in UTF-8 here and written in Shift_JIS.
std::string sjis(std::string_view utf8) { return shift_jis_from_utf8(utf8); }

constexpr int LABEL_WIDTH = 12;

// The label is Shift_JIS. The figures follow the same SWEEP_COLUMNS as the headings in
// write_setting_figures, so a column added there appears in both and they stay in line.
void put_figures_line(TextWriter& out, std::string_view label,
                      const Figures& figures) {
  put_left(out, label, LABEL_WIDTH);
  for (FigureColumn column : SWEEP_COLUMNS) put_figure(out, figures, column);
  out.put('\n');
}

// Per bet type, then the chosen types together.
void write_setting_figures(TextWriter& out, const TypeFigures& figures,
                           const SweepOptions& options) {
  const BetTypes chosen = options.chosen;
  // The rows and the last line differ in scope: each type the run buys has a row, while
  // figures.together covers the chosen types only. If the run buys two types and one is chosen,
  // two rows appear and the last line repeats the chosen one's, so it is labelled as the chosen
  // types and not as the total.
  const BetTypes shown = types_bought(options.settling.buying);
  put_left(out, sjis("券種"), LABEL_WIDTH);
  put_figure_headings(out, SWEEP_COLUMNS);
  out.put('\n');
  for (BetType type : BET_TYPES) {
    if (shown.has(type))
      put_figures_line(out, kind_of(type).name.shift_jis, figures.of(type));
  }
  put_figures_line(out, sjis(chosen == shown ? "合計" : "選んだ券種"),
                   figures.together);
}

// Takes the title in UTF-8 and converts it here, so a title must not hold Shift_JIS parts.
void write_section_head(TextWriter& out, std::string_view utf8_title) {
  out.put('\n');
  write_rule_line(out);
  out.put(sjis(utf8_title));
  out.put('\n');
  write_rule_line(out);
}

// The names are Shift_JIS, so the separator is converted before it joins them, and the caller must
// not convert the result again.
std::string types_text(BetTypes chosen) {
  std::string text;
  for (BetType type : BET_TYPES) {
    if (!chosen.has(type)) continue;
    if (!text.empty()) text += sjis("・");
    text += kind_of(type).name.shift_jis;
  }
  return text;
}

void write_grid(TextWriter& out, const SweepOptions& options) {
  write_section_head(out, GRID_TITLE_UTF8);
  for (const ScreeningLineKind& kind : SCREENING_LINE_KINDS) {
    const GridAxis& axis = options.grid.axis(kind.line);
    put_left(out, kind.name.shift_jis, 16);
    put_left(out,
             axis.given.empty()
                 ? sjis("既定 ") + screening_value_text(axis.values[0])
                 : axis.given,
             24);
    put_right(out, integer_text(static_cast<long long>(axis.values.size())), 8);
    out.put(sjis("通り\n"));
  }
  // The settings leave empty bands out, so they can be fewer than the product of the counts above:
  // pair lows 1 and 2 with a pair high of 2 make two combinations but one setting.
  out.put(sjis("組み合わせ ") +
          integer_text(static_cast<long long>(options.grid.settings)) +
          sjis("通り  券種 ") + types_text(options.chosen) +
          sjis("  最少点数 ") + integer_text(options.min_bets) + "\n");
}

void write_none_reach(TextWriter& out) {
  out.put(sjis("最少点数に届く基準がありません。\n"));
}

void write_ranked(TextWriter& out, const SweepChoice& choice,
                  const SweepOptions& options) {
  if (choice.best().empty()) {
    write_none_reach(out);
    return;
  }
  int rank = 0;
  for (const auto& ranked : choice.best()) {
    // The rank is the place in choice.best(), so settings that tie still get different numbers.
    out.put(integer_text(++rank, 3) + "  " +
            screening_values_text(ranked.setting.lines) + "\n");
    write_setting_figures(out, ranked.setting.figures, options);
  }
}

// A period's chosen setting and the method's own, each with its figures.
void write_period(TextWriter& out, const PeriodFigures& period,
                  const SweepOptions& options) {
  if (period.chosen) {
    out.put(sjis("選んだ基準  ") + screening_values_text(*period.chosen) +
            "\n");
    write_setting_figures(out, period.chosen_figures, options);
  } else {
    write_none_reach(out);
  }
  out.put(sjis("既定の基準  ") + screening_values_text(ScreeningLines{}) +
          "\n");
  write_setting_figures(out, period.own_figures, options);
}

void write_out_of_sample(TextWriter& out, const SweepOptions& options,
                         const OutOfSample& tried) {
  // Both sections read the one list tried.periods. A train_until split uses up its first entry,
  // which must exist because the index is not checked, and the walk-forward loop goes on from
  // there, so that entry is not printed twice. Without that split the loop starts at 0.
  std::size_t next = 0;
  if (options.split == SweepSplit::train_until) {
    write_section_head(out,
                       "【標本外】 " + date_text(options.train_until, "/") +
                           "までのレースで選び、その後のレースで試した値です");
    write_period(out, tried.periods[next++], options);
  }
  if (!tried.walked) return;
  write_section_head(out,
                     options.split == SweepSplit::walk_forward_year
                         ? "【ウォークフォワード】 "
                           "年ごとに、それまでの年で選んだ基準で試した値です"
                         : "【ウォークフォワード】 "
                           "月ごとに、それまでの月で選んだ基準で試した値です");
  for (; next < tried.periods.size(); ++next) {
    out.put(tried.periods[next].name + "\n");
    write_period(out, tried.periods[next], options);
  }
  out.put(sjis("計 選んだ基準\n"));
  write_setting_figures(out, tried.chosen_total, options);
  out.put(sjis("計 既定の基準\n"));
  write_setting_figures(out, tried.own_total, options);
}

constexpr int LUCK_LABEL_WIDTH = 22;

// What the section says where a statistic is not given: why.
std::string skip_text(LuckSkip skip) { return sjis(luck_skip_text(skip)); }

void put_luck_label(TextWriter& out, std::string_view utf8_label) {
  put_left(out, sjis(utf8_label), LUCK_LABEL_WIDTH);
}

// Returns UTF-8, which write_luck converts together with the text it appends. A block length of
// IID_BLOCK_LENGTH or less is worded as independent days, without a length.
std::string bootstrap_text(const SweepLuckFacts& luck) {
  return luck.block_length <= IID_BLOCK_LENGTH
             ? "レース日ごとに独立(iid)"
             : "定常ブートストラップ 平均ブロック長 " +
                   decimal_text(luck.block_length, 1) + "日";
}

// The test of luck: the SPA test's p-value, how it drew its resamples,
// PBO, the interval out of sample, and what the p-value says.
void write_luck(TextWriter& out, const SweepLuckFacts& luck) {
  write_section_head(out,
                     "【偶然の検定】 標本内の上位が既定の基準に勝るのは偶然かを"
                     "調べた値です");
  // Without resamples one line stands for the whole section, and the return leaves out PBO as
  // well. The interval is named only with a split, since otherwise the section would not have it.
  if (luck.spa == LuckSkip::no_resamples) {
    out.put(sjis(luck.split ? "検定と標本外の差の区間は、" : "検定は、") +
            skip_text(LuckSkip::no_resamples) + "\n");
    return;
  }
  put_luck_label(out, "SPA検定のp値");
  if (luck.spa != LuckSkip::none) {
    out.put(skip_text(luck.spa) + "\n");
  } else {
    out.put(decimal_text(luck.p_value, PROBABILITY_DECIMALS) +
            sjis("  HansenのSPA_c  比べた基準 ") + integer_text(luck.compared) +
            sjis("通り(既定の基準と収支の違う日が") +
            integer_text(LEAST_DIFFERING_DAYS) + sjis("日以上)  レース日 ") +
            integer_text(luck.days) + sjis("日\n"));
    put_luck_label(out, "ブートストラップ");
    out.put(sjis(bootstrap_text(luck) + "  再標本 ") +
            integer_text(luck.resamples) + sjis("回  シード ") +
            std::to_string(luck.seed) + "\n");
  }
  put_luck_label(out, "過剰適合の確率(PBO)");
  // PBO has a skip reason of its own, so it can be given where the SPA test is not, and the other
  // way round.
  if (luck.pbo != LuckSkip::none) {
    out.put(skip_text(luck.pbo) + "\n");
  } else {
    out.put(decimal_text(luck.pbo_value, PROBABILITY_DECIMALS) +
            sjis("  標本内の1位が標本外で中位以下になる割合  基準 ") +
            integer_text(luck.considered) + sjis("通り  CSCV ") +
            integer_text(luck.pbo_splits) + sjis("通りの分け方\n"));
  }
  // Without a split this line is left out entirely; with one, it is printed with either the
  // interval or the reason for its absence.
  if (luck.split) {
    put_luck_label(out, "標本外の回収率の差");
    if (luck.difference != LuckSkip::none) {
      out.put(skip_text(luck.difference) + "\n");
    } else {
      out.put(decimal_text(luck.difference_low, 1) + sjis(" ～ ") +
              decimal_text(luck.difference_high, 1) +
              sjis("ポイント  95%区間、選んだ基準 - 既定の基準\n"));
    }
  }
  if (luck.spa == LuckSkip::none) {
    // A p-value equal to LUCK_LEVEL takes the second text. The comparison uses the unrounded
    // value, so one just under the level can print as the level and still take the first. Both
    // texts spell out 0.05, so a change of LUCK_LEVEL has to change them too.
    out.put(sjis(luck.p_value < LUCK_LEVEL
                     ? "読み方: p値が0.05未満なので、上位の基準が既定の基準に"
                       "勝るのは偶然とは考えにくい差です。\n"
                     : "読み方: p値が0.05以上なので、上位の基準の差は偶然でも"
                       "出る大きさで、既定の基準より良いとは言えません。\n"));
  }
}

}  // namespace

void write_sweep_output(TextWriter& out, const SweepOptions& options,
                        const SweepRaces& races, const SweepChoice& choice,
                        const OutOfSample& tried, const SweepLuckFacts& luck) {
  write_report_banner(out);
  write_grid(out, options);
  const ScreeningLines own;
  // The values come in Shift_JIS and are turned back to UTF-8, because write_section_head converts
  // the whole title; joined as they are, they would be converted twice.
  write_section_head(
      out, "【既定の基準】 " + utf8_from_shift_jis(screening_values_text(own)));
  // The predicate keeps every race whatever the split, so these figures need not match the own
  // figures of a period.
  write_setting_figures(out,
                        figures_of(races, own, options.chosen,
                                   [](const SweepRace&) { return true; }),
                        options);
  write_section_head(
      out, "【回収率上位】 標本内: 選んだのと同じレースで測った値です");
  write_ranked(out, choice, options);
  write_out_of_sample(out, options, tried);
  write_luck(out, luck);
  write_rule_line(out);
}

// A period in which no setting was chosen gets only its own-setting row, so a reader of the CSV
// cannot count on rows in pairs.
void write_period_csv_rows(TextWriter& csv, const OutOfSample& tried,
                           BetTypes shown) {
  const ScreeningLines own;
  for (const PeriodFigures& period : tried.periods) {
    if (period.chosen) {
      write_period_rows(csv, period.name, PeriodSetting::chosen,
                        &*period.chosen, period.chosen_figures, shown);
    }
    write_period_rows(csv, period.name, PeriodSetting::own, &own,
                      period.own_figures, shown);
  }
  // Only a walk-forward has totals. The chosen total passes null for its lines because each period
  // may have chosen different ones, while the own setting is the same throughout and can be named.
  if (tried.walked) {
    write_period_rows(csv, "total", PeriodSetting::chosen, nullptr,
                      tried.chosen_total, shown);
    write_period_rows(csv, "total", PeriodSetting::own, &own, tried.own_total,
                      shown);
  }
}

}  // namespace zoltea
