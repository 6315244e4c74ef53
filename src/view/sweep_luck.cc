/*
 * Writes the luck section in up to three parts: the SPA p-value, the PBO and the interval of the
 * lead out of sample. Each part looks at its own skip reason and gives either its figures with how
 * to read them or the reason's text, so one part can be missing while the others stand. A missing
 * SPA for want of resamples is the exception, as it ends the section at once. The first two parts
 * draw their value through the same bar.
 */
#include "view/sweep_luck.h"

#include <string>

#include "stats/day_resampling.h"
#include "text/number_format.h"

namespace zoltea {

namespace {

// A probability on a bar from 0 to 1, with the line it is read against.
void write_probability_bar(HtmlWriter& html, Markup name, double value,
                           double line) {
  // The svg has no viewBox, so the y values are pixels within this height (the bar from 8 to 22,
  // the line from 2 to 28), while the x values are percentages that follow the page's width.
  // `value` and `line` are fractions from 0 to 1: 0.05 puts the line at 5%.
  constexpr int HEIGHT = 30;
  html.markup("<div class=\"chart\"><svg class=\"gauge\" height=\"")
      .integer(HEIGHT)
      .markup("\" role=\"img\" aria-label=\"")
      .markup(name)
      .markup(
          "\"><rect x=\"0\" y=\"8\" width=\"100%\" height=\"14\" "
          "fill=\"#eee\"/><rect x=\"0\" y=\"8\" width=\"")
      .decimal(value * 100)
      .markup("%\" height=\"14\" fill=\"#2f6fb5\"/><line x1=\"")
      .decimal(line * 100)
      .markup("%\" x2=\"")
      .decimal(line * 100)
      .markup(
          "%\" y1=\"2\" y2=\"28\" stroke=\"#c0392b\" stroke-width=\"2\"/>"
          "</svg></div>\n");
}

}  // namespace

void write_sweep_luck(HtmlWriter& html, const SweepLuckFacts& luck) {
  // write_sweep_page links to #luck by this same flag, so the two conditions must stay alike or
  // the link would lead nowhere.
  if (!luck.given) return;
  html.markup(
      "<section class=\"luck\" id=\"luck\"><h2>偶然の検定</h2><p>標本内の"
      "上位の基準が既定の基準に勝るのは偶然かを調べた値です。</p>\n");
  // Without resamples one sentence stands for all three parts. This path leaves before the common
  // end, so it closes the section itself.
  if (luck.spa == LuckSkip::no_resamples) {
    html.markup("<p>")
        .text(luck_skip_text(luck.spa))
        .markup("</p></section>\n");
    return;
  }
  html.markup("<h3>SPA 検定の p 値</h3>");
  if (luck.spa != LuckSkip::none) {
    html.markup("<p>").text(luck_skip_text(luck.spa)).markup("</p>\n");
  } else {
    html.markup("<p class=\"figure\">p = ")
        .text(decimal_text(luck.p_value, PROBABILITY_DECIMALS))
        .markup("</p>");
    // The sentences below spell the level out as 0.05, so a change of LUCK_LEVEL needs a change of
    // both texts as well.
    write_probability_bar(html, "SPA 検定の p 値", luck.p_value, LUCK_LEVEL);
    // The unrounded p-value is compared, and one equal to the level counts as not significant, as
    // 以上 in the second text says.
    html.markup(luck.p_value < LUCK_LEVEL
                    ? Markup("<p>p 値が 0.05 (赤い線) 未満なので、上位の基準が"
                             "既定の基準に勝るのは偶然とは考えにくい差です。")
                    : Markup("<p>p 値が 0.05 (赤い線) 以上なので、上位の基準の"
                             "差は偶然でも出る大きさで、既定の基準より良いとは"
                             "言えません。"))
        .markup(" Hansen の SPA_c、比べた基準 ")
        .integer(luck.compared)
        .markup(" 通り (既定の基準と収支の違う日が ")
        .integer(LEAST_DIFFERING_DAYS)
        .markup(" 日以上)、レース日 ")
        .integer(luck.days)
        .markup(" 日、");
    // With blocks this short each race day is drawn on its own, so the text names no mean length.
    if (luck.block_length <= IID_BLOCK_LENGTH) {
      html.markup("レース日ごとに独立 (iid) に");
    } else {
      html.markup("平均ブロック長 ")
          .text(decimal_text(luck.block_length, 1))
          .markup(" 日の定常ブートストラップで");
    }
    html.markup("再標本 ")
        .integer(luck.resamples)
        .markup(" 回、シード ")
        .text(std::to_string(luck.seed))
        .markup("。</p>\n");
  }
  html.markup("<h3>過剰適合の確率 (PBO)</h3>");
  if (luck.pbo != LuckSkip::none) {
    html.markup("<p>").text(luck_skip_text(luck.pbo)).markup("</p>\n");
  } else {
    html.markup("<p class=\"figure\">PBO = ")
        .text(decimal_text(luck.pbo_value, PROBABILITY_DECIMALS))
        .markup("</p>");
    write_probability_bar(html, "過剰適合の確率", luck.pbo_value, 0.5);
    html.markup(
            "<p>標本内の 1 位が標本外で中位以下になる割合 (赤い線は 0.5: "
            "選び方が何も見つけていないときの値)。基準 ")
        .integer(luck.considered)
        .markup(" 通り、CSCV ")
        .integer(luck.pbo_splits)
        .markup(" 通りの分け方。</p>\n");
  }
  // A run without a split has no races out of sample, so the heading is left out too, rather than
  // followed by a reason.
  if (luck.split) {
    html.markup("<h3>標本外の回収率の差</h3><p>");
    if (luck.difference != LuckSkip::none) {
      html.text(luck_skip_text(luck.difference));
    } else {
      html.markup("選んだ基準 − 既定の基準: ")
          .text(decimal_text(luck.difference_low, 1))
          .markup(" 〜 ")
          .text(decimal_text(luck.difference_high, 1))
          .markup(" ポイント (95% 区間、標本外の同じレース日で)。");
      // The unrounded ends decide: a low end of 0.04 counts as above 0 though only one decimal is
      // printed. An end of exactly 0 falls to the last case, as an interval that reaches 0 shows
      // no lead. So 0.4 〜 6.2 is a win and -1.0 〜 3.0 is within chance.
      if (luck.difference_low > 0) {
        html.markup(
            "区間全体が 0 を上回り、選んだ基準は標本外でも勝っています。");
      } else if (luck.difference_high < 0) {
        html.markup(
            "区間全体が 0 を下回り、選んだ基準は標本外で負けています。");
      } else {
        html.markup("区間が 0 をまたぐので、標本外での差は偶然の幅の中です。");
      }
    }
    html.markup("</p>\n");
  }
  html.markup("</section>\n");
}

}  // namespace zoltea
