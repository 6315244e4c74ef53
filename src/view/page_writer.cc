/*
 * Builds the report page's HTML as a stream of calls on one HtmlWriter, with the charts as inline
 * SVG. write_page is the driver: head, header, totals when results are given, then a numbered
 * section per race, and last the closing tags and a flush. Nothing is kept between the calls but
 * the writer, so the order of calls is the order of the document, and an element that one call
 * leaves open must be closed by a later one. PageResults steers what appears: page_results sorts
 * the bet types into shown and left out, and the tables and notes follow those two sets. The
 * functions outside the unnamed namespace are also the building blocks of the season's pages.
 */
#include "view/page_writer.h"

#include <string_view>
#include <vector>

#include "platform/interrupt.h"
#include "race/field_rules.h"
#include "report/screening_line.h"
#include "settlement/bet_kinds.h"
#include "settlement/selection.h"
#include "settlement/settle_rules.h"
#include "text/marks.h"
#include "text/output_kinds.h"
#include "view/calibration_chart.h"
#include "view/chart_geometry.h"
#include "view/figure_cells.h"
#include "view/html_writer.h"
#include "view/line_chart.h"
#include "view/trust_cells.h"

namespace zoltea {

namespace {

// What a race's bets cost and returned.
Figures race_figures(const RaceBets& bets) {
  // The foot of the bets table and the balance chart both add up a race here, so the two agree. A
  // race without bets leaves the figures as they were constructed.
  Figures figures;
  for (int at = 0; at < bets.count; ++at) add_bet(figures, bets.bets[at]);
  return figures;
}

// The class names are shared with the code that writes the elements, here and in the season's
// pages, so a rename has to be made on both sides. --win and --place colour the bars and the
// legend alike, which keeps the two matched. Chart text of class "wide" disappears at 60rem and
// below, and cells of class "money" at 30rem and below.
constexpr std::string_view STYLE = R"(
:root { color-scheme: light; --win: #2f6fb5; --place: #e08a1e; --mark: #c0392b; }
* { box-sizing: border-box; }
body { margin: 0 auto; max-width: 60rem; padding: 0.75rem; line-height: 1.5;
  font-family: "Hiragino Sans", "Yu Gothic", "Noto Sans CJK JP", sans-serif; color: #222; }
h1, h2, h3, th, nav { word-break: keep-all; } h1, h2, h3 { overflow-wrap: anywhere; }
h1 { font-size: 1.4rem; margin: 0.5rem 0; }
h2 { font-size: 1.1rem; margin: 0 0 0.5rem; }
h3 { font-size: 1rem; margin: 1rem 0 0.25rem; }
section { border: 1px solid #ccc; border-radius: 6px; padding: 0.75rem; margin: 1rem 0; }
.scroll, .chart { overflow-x: auto; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { padding: 0.15rem 0.5rem; border-bottom: 1px solid #e4e4e4; white-space: nowrap; }
td.n { text-align: right; }
tr.marked td { font-weight: bold; background: #fdf0ee; }
.mark { color: var(--mark); }
figure { margin: 0.75rem 0; }
figcaption { color: #555; }
svg { display: block; width: 100%; }
svg.race { max-width: 25rem; }
.panels { display: grid; grid-template-columns: repeat(auto-fit, minmax(17rem, 1fr)); gap: 0 1rem; }
.panel-name { margin: 0.5rem 0 0; font-weight: bold; }
svg.key-line { display: inline-block; width: 2rem; vertical-align: middle; }
svg text { font-size: 1rem; font-family: inherit; }
@media (max-width: 60rem) { svg text.wide { display: none; } }
.win { fill: var(--win); } .place { fill: var(--place); }
.legend-win { color: var(--win); } .legend-place { color: var(--place); }
.swatch, .pair, .paid { white-space: nowrap; } .paid { margin-right: 0.5rem; }
.hit { color: #1e7b34; font-weight: bold; } .refund, .special { color: #6a4c93; }
.not-sold { color: #888; } .note { color: #a33; }
.above { color: #1e7b34; font-weight: bold; } .below { color: #c0392b; font-weight: bold; }
td.strong { font-weight: bold; } .reading { color: #555; }
nav ul { padding-left: 1.2rem; } nav li { margin: 0.1rem 0; }
nav.toc a, .day-nav a { display: inline-block; margin-right: 1rem; }
@media (max-width: 30rem) { th, td { padding: 0.1rem 0.15rem; font-size: 0.8rem; }
  th { font-size: 0.75rem; }
  th { white-space: normal; } .money { display: none; } }
@media print { body { max-width: none; } section { break-inside: avoid; } .chart { overflow: visible; } }
)";

// The mark is used as an index as it stands, so it must be one that MARK_WORDS has. A horse's mark
// above 0 means it is marked; 0 is looked up too, for the unmarked horses.
std::string_view mark_of(int mark) { return MARK_WORDS[mark].utf8; }

// Writes a row per runner in the order of race.rows. The cells carry no names, so their order has
// to follow the headings: bracket, number, the two odds, the two shares, the mark.
void write_horse_table(HtmlWriter& html, const ReportRace& race) {
  html.markup(
      "<div class=\"scroll\"><table class=\"horses\"><thead><tr><th>枠番</th>"
      "<th>馬番</th><th>単勝<wbr>オッズ</th><th>複勝<wbr>オッズ</th>"
      "<th>単勝<wbr>得票率</th><th>複勝<wbr>得票率</th><th>印</th></tr></thead>"
      "<tbody>\n");
  constexpr Markup CELL = "<td class=\"n\">", CELL_END = "</td>";
  for (int at = 0; at < race.runner_count; ++at) {
    const ReportRow& row = race.rows[at];
    // Both arms are made Markup before the choice; two bare literals of different lengths would
    // turn the expression into a plain const char pointer.
    html.markup(row.mark > 0 ? Markup("<tr class=\"marked\">")
                             : Markup("<tr>"));
    html.markup(CELL).integer(row.bracket).markup(CELL_END);
    html.markup(CELL).integer(row.number).markup(CELL_END);
    // Win before place, odds before shares: the same order as the four headings between 馬番 and 印.
    for (double value :
         {row.win_odds, row.place_odds, row.win_share, row.place_share}) {
      html.markup(CELL).decimal(value).markup(CELL_END);
    }
    html.markup("<td class=\"mark\">")
        .text(mark_of(row.mark))
        .markup("</td></tr>\n");
  }
  html.markup("</tbody></table></div>\n");
}

// A group of a chart's row that starts where its label ends, `label` px
// over: lengths in it are percentages of the whole width after that.
void open_after_label(HtmlWriter& html, int label) {
  // The group is left open, and the caller closes it after its last shape. The shift moves the
  // origin but does not narrow the drawing: 100 % inside the group is still the whole svg's width
  // and would run past the right edge by `label` px, so a bar's percentage has to stay below that.
  html.markup("<g transform=\"translate(").integer(label).markup(" 0)\">");
}

// The marked horses' labels carry their marks.
void write_share_chart(HtmlWriter& html, const ReportRace& race) {
  const ShareChart chart = share_chart(race);
  html.markup("<figure class=\"shares\"><svg class=\"race\" height=\"")
      .integer(chart.height)
      .markup("\" role=\"img\" aria-label=\"単勝得票率と複勝得票率\">\n");
  // Per horse: a tint if marked, the label, two bars in a shifted group, then the difference
  // outside the group. With y as the row's top, the bars cover y to y + 8 and y + 9 to y + 17, a
  // px apart, and the text's baseline at y + 13 sits about level with their middle.
  for (int at = 0; at < race.runner_count; ++at) {
    const ReportRow& row = race.rows[at];
    const int y = ShareChart::row_top(at);
    // SVG paints in document order, so the tint has to come before the row's label and bars or it
    // would cover them.
    if (row.mark > 0) {
      html.markup("<rect x=\"0\" y=\"")
          .integer(y - 2)
          .markup("\" width=\"100%\" height=\"")
          .integer(ShareChart::ROW - 2)
          .markup("\" fill=\"#fdf0ee\"/>");
    }
    html.markup("<text x=\"4\" y=\"").integer(y + 13).markup("\"");
    if (row.mark > 0) html.markup(" class=\"mark\" font-weight=\"bold\"");
    html.markup(">")
        .integer(row.number)
        .markup("番 ")
        .text(mark_of(row.mark))
        .markup("</text>");
    // The bars have no x of their own and start at the group's origin, LABEL px from the left
    // edge. The group ends with the second bar.
    open_after_label(html, ShareChart::LABEL);
    html.markup("<rect class=\"win\" y=\"")
        .integer(y)
        .markup("\" width=\"")
        .decimal(chart.bar_percent(row.win_share))
        .markup("%\" height=\"8\"><title>単勝得票率 ")
        .decimal(row.win_share)
        .markup("</title></rect>");
    html.markup("<rect class=\"place\" y=\"")
        .integer(y + 9)
        .markup("\" width=\"")
        .decimal(chart.bar_percent(row.place_share))
        .markup("%\" height=\"8\"><title>複勝得票率 ")
        .decimal(row.place_share)
        .markup("</title></rect></g>");
    // An x attribute takes a percentage or px but not their sum, so the percentage goes in x and
    // the px in dx. This text is outside the shifted group, so DIFFERENCE counts from the svg's
    // left edge and must make up for the label's width as well. The number is negative where the
    // place share is the larger: 20 against 25 gives −5.
    html.markup("<text x=\"")
        .decimal(ShareChart::BAR_PERCENT)
        .markup("%\" dx=\"")
        .integer(ShareChart::DIFFERENCE)
        .markup("\" y=\"")
        .integer(y + 13)
        .markup("\">")
        .decimal(row.win_share - row.place_share)
        .markup("</text>\n");
  }
  html.markup(
      "</svg><figcaption><span class=\"legend-win\">■ 単勝得票率</span> "
      "<span class=\"legend-place\">■ 複勝得票率</span> 右の数は差 (単勝 − "
      "複勝)。印の馬は色付き。</figcaption></figure>\n");
}

// The two indices against the index line that the screening used.
void write_index_chart(HtmlWriter& html, const ReportRace& race) {
  // The bars and the index line are placed by the same chart.percent_of, which is what makes a
  // bar's end comparable with the line.
  const IndexChart chart = index_chart(race);
  html.markup("<figure class=\"indices\"><svg class=\"race\" height=\"")
      .integer(IndexChart::HEIGHT)
      .markup("\" role=\"img\" aria-label=\"単勝指数と複勝指数\">\n");
  // css_class picks the fill from STYLE, so the two indices wear the same colours as the win and
  // place shares in the chart above them.
  struct Bar {
    Markup name;
    Markup css_class;
    double value;
  };
  const Bar bars[] = {{"単勝指数", "win", race.win_index},
                      {"複勝指数", "place", race.place_index}};
  int y = 8;
  for (const Bar& bar : bars) {
    html.markup("<text x=\"4\" y=\"")
        .integer(y + 13)
        .markup("\">")
        .markup(bar.name)
        .markup("</text>");
    // The value's text is inside the group with its bar, since it starts 4 px after the bar's end
    // and both need the same origin.
    open_after_label(html, IndexChart::LABEL);
    html.markup("<rect class=\"")
        .markup(bar.css_class)
        .markup("\" y=\"")
        .integer(y)
        .markup("\" width=\"")
        .decimal(chart.percent_of(bar.value))
        .markup("%\" height=\"18\"/><text x=\"")
        .decimal(chart.percent_of(bar.value))
        .markup("%\" dx=\"4\" y=\"")
        .integer(y + 13)
        .markup("\">")
        .decimal(bar.value)
        .markup("</text></g>\n");
    // Bars 18 px high at a step of 26 cover y 8 to 26 and 34 to 52. The index line runs from 2 to
    // 60 and its number stands at 74, so a third bar, from 60 to 78, would run into the number:
    // the fixed positions below and the chart's height would have to move with it.
    y += 26;
  }
  // Drawn after the bars so that the dashes stay visible across them, and in a shifted group of
  // its own so that its percentage starts where theirs do.
  const double line_x = chart.percent_of(race.lines.index_line);
  // Formatted once for both the number under the line and the caption, so the two cannot differ.
  const std::string line_text = screening_value_text(race.lines.index_line);
  open_after_label(html, IndexChart::LABEL);
  html.markup("<line x1=\"")
      .decimal(line_x)
      .markup("%\" x2=\"")
      .decimal(line_x)
      .markup(
          "%\" y1=\"2\" y2=\"60\" stroke=\"#c0392b\" "
          "stroke-dasharray=\"4 3\"/><text x=\"")
      .decimal(line_x)
      .markup(
          "%\" y=\"74\" text-anchor=\"middle\" "
          "fill=\"#c0392b\">")
      .text(line_text)
      .markup("</text></g>\n</svg><figcaption>どちらかが ")
      .text(line_text)
      .markup(" 未満のレースがレポートに載ります。</figcaption></figure>\n");
}

void write_picks(HtmlWriter& html, const ReportRace& race) {
  html.markup("<p class=\"picks\"><b>単勝・複勝</b> ");
  // The picks are stored in the order of their marks: picks[0] goes with mark 1, picks[1] with
  // mark 2, hence pick + 1.
  for (int pick = 0; pick < PICKS; ++pick) {
    html.markup("<span class=\"pair\">")
        .text(mark_of(pick + 1))
        .two_digits(race.picks[pick])
        .markup("番</span> ");
  }
  // A race without pairs gets neither the line break nor the label, just the picks.
  if (race.pair_count > 0) {
    // The report's label, whatever the pairs are bought as.
    const BetType pairs = pairs_are_brackets(race.runner_count)
                              ? BetType::bracket_quinella
                              : BetType::quinella;
    html.markup("<br><b>").text(kind_of(pairs).name.utf8).markup("</b> ");
    for (int at = 0; at < race.pair_count; ++at) {
      write_pair(html, race.pairs[at].first, race.pairs[at].second);
      // The comma stands between the pairs' unbreakable spans, so a long list wraps after a comma
      // and never inside a pair.
      if (at + 1 < race.pair_count) html.markup(", ");
    }
  }
  html.markup("</p>\n");
}

// A bet's result as its cell says it; a refund by what made it one.
void write_result_words(HtmlWriter& html, const Bet& bet,
                        const HrRecord& record) {
  // A result other than a refund has its words in one table. A refund needs the race's record as
  // well, because the bet itself does not say whether a horse, a bracket or the whole bet type was
  // the reason.
  if (bet.result != BetResult::refund) {
    html.text(words_of(bet.result).name.utf8);
    return;
  }
  const Refund refund = refund_of(record, bet);
  switch (refund.cause) {
    case RefundCause::horse:
      html.markup("返還 馬番").integer(refund.number);
      return;
    case RefundCause::bracket:
      html.markup("返還 枠").integer(refund.number);
      return;
    case RefundCause::not_held:
      html.markup("不成立");
      return;
    // With no cause found in the record, the cell falls back to the general word for a refund
    // below the switch.
    case RefundCause::none:
      break;
  }
  html.text(words_of(bet.result).name.utf8);
}

void write_result(HtmlWriter& html, const PageRace& page, BetTypes shown) {
  // Every state but by_result returns from here, with a note or with nothing. The code after the
  // switch can therefore rely on page.record and page.bets, which are filled when the race is
  // settled.
  switch (page.settlement) {
    case Settled::not_asked:
      return;
    case Settled::no_result:
      html.markup("<p class=\"note\">払戻データがありません。</p>\n");
      return;
    case Settled::ambiguous:
      html.markup(
          "<p "
          "class=\"note\">払戻データが複数の年にあり、特定できません。</p>\n");
      return;
    case Settled::cancelled:
      html.markup("<p class=\"note\">レース中止のため精算しません。</p>\n");
      return;
    case Settled::by_result:
      break;
  }
  html.markup("<p class=\"result\"><b>払戻</b>");
  for (BetType type : BET_TYPES) {
    // A type may have several entries, as 複勝 pays more than one horse; they share one span. A type
    // without entries, or one the page does not show, is skipped.
    const int count = page.record.entry_count[type_index(type)];
    if (count == 0 || !shown.has(type)) continue;
    html.markup(" <span class=\"paid\">").text(kind_of(type).name.utf8);
    for (int at = 0; at < count; ++at) {
      const HrEntry& entry = page.record.entries[type_index(type)][at];
      html.markup(" ")
          .text(selection_text(type, entry.selection))
          .markup(" (")
          .yen(entry.payout)
          .markup("円)");
    }
    html.markup("</span>");
  }
  html.markup(
      "</p>\n<div class=\"scroll\"><table class=\"bets\"><thead><tr>"
      "<th>券種</th><th>買い目</th><th>購入額</th><th>払戻額</th>"
      "<th>結果</th></tr></thead><tbody>\n");
  // The bets are listed without a look at `shown`, and the foot adds up the same page.bets, so the
  // rows and their sum cover the same bets.
  for (int at = 0; at < page.bets.count; ++at) {
    const Bet& bet = page.bets.bets[at];
    // The words also carry the cell's class, which gives the result its colour by STYLE.
    const ResultWords& result = words_of(bet.result);
    html.markup("<tr><td>").text(kind_of(bet.type).name.utf8);
    if (bet.in_place_of_bracket) html.text(IN_PLACE_OF_BRACKET_NOTE.utf8);
    html.markup("</td><td>")
        .text(selection_text(bet.type, bet.selection))
        .markup("</td><td class=\"n\">")
        .yen(bet.stake)
        .markup("</td><td class=\"n\">")
        .yen(bet.paid)
        .markup("</td><td class=\"")
        .text(result.page_class)
        .markup("\">");
    write_result_words(html, bet, page.record);
    html.markup("</td></tr>\n");
  }
  // The foot spans the same five columns: 計 over type and selection, then stake, payout and an
  // empty cell under the result.
  const Figures money = race_figures(page.bets);
  html.markup("</tbody><tfoot><tr><th colspan=\"2\">計</th><td class=\"n\">")
      .yen(money.stake)
      .markup("</td><td class=\"n\">")
      .yen(money.paid)
      .markup("</td><td></td></tr></tfoot></table></div>\n");
}

// `trust` may be null, for figures without measured trust. `columns` must be the value the
// headings were written with, or the cells would not line up under them.
void write_totals_row(HtmlWriter& html, std::string_view name,
                      const Figures& figures, const RowTrust* trust,
                      TrustColumns columns) {
  html.markup("<tr><th>").text(name).markup("</th>");
  write_trust_cells(html, figures, trust, TOTALS_COLUMNS, columns);
  html.markup("</tr>\n");
}

// The running balance after each settled race, in report order, from 0.
void write_balance_chart(HtmlWriter& html, const std::vector<PageRace>& races) {
  LineChart chart = {"収支の推移", ChartUnit::yen};
  // The series starts with 0.0, the balance before the first race, so there is always a last value
  // to add to. `balance` refers into chart.series, and adding another series while it is in use
  // could leave it dangling.
  ChartSeries& balance =
      chart.series.emplace_back(ChartSeries{"収支", "#2f6fb5", {0.0}});
  for (const PageRace& page : races) {
    // A race that was not settled adds no point, so the points count settled races and not the
    // report's races.
    if (page.settlement != Settled::by_result) continue;
    const Figures money = race_figures(page.bets);
    // Dereferencing the last value is sound because every value pushed here is a number. A race of
    // 1000 yen staked and 1500 paid, then one of 800 staked and nothing paid, gives 0, 500, −300.
    balance.values.push_back(*balance.values.back() +
                             static_cast<double>(money.paid - money.stake));
  }
  // Taken after the loop, as the number of settled races is not known before it: three settled
  // races make four points.
  chart.points = balance.values.size();
  html.markup("<figure class=\"balance\">");
  write_line_chart(html, chart);
  html.markup(
      "<figcaption>収支 (払戻額 − 購入額) の推移。精算した "
      "レースをレポートの順に。</figcaption></figure>\n");
}

// The notes on what is missing come before the table they qualify. The trust sections are written
// after this section is closed, so they stand beside it and not inside it.
void write_totals(HtmlWriter& html, const std::vector<PageRace>& races,
                  const TypeFigures& totals, const PageResults& results) {
  html.markup("<section class=\"totals\"><h2>集計</h2>");
  write_left_out_note(html, results.left_out, results.small_fields);
  write_no_payouts_note(html, results);
  write_totals_table(html, totals, results, true);
  write_balance_chart(html, races);
  html.markup("</section>\n");
  write_trust_sections(html, results);
}

}  // namespace

// PAGE_HEAD has to end inside the open title, which is completed here. `own_style` follows STYLE
// so that its rules win over equally specific ones. The body is left open: the caller writes its
// contents and the closing tags.
void write_page_head(HtmlWriter& html, Markup own_style) {
  html.markup(PAGE_HEAD).markup("レポート</title>\n<style>");
  html.markup(STYLE);
  html.markup(own_style);
  html.markup("</style>\n</head>\n<body>\n");
}

// `number` becomes the section's id, the target of the links at the head of a day's page, so it
// must be unique on the page and counted from 1 as those links are. The header is held as
// Shift_JIS and goes through shift_jis_text, unlike the UTF-8 strings given to text.
void write_race_section(HtmlWriter& html, const PageRace& page, int number,
                        const PageResults& results) {
  html.markup("<section class=\"race\" id=\"race-")
      .integer(number)
      .markup("\">\n<h2>")
      .shift_jis_text(page.race.header)
      .markup("</h2>\n");
  write_horse_table(html, page.race);
  write_share_chart(html, page.race);
  write_index_chart(html, page.race);
  write_picks(html, page.race);
  if (results.given) write_result(html, page, results.shown);
  html.markup("</section>\n");
}

void write_totals_table(HtmlWriter& html, const TypeFigures& totals,
                        const PageResults& results, bool trusted) {
  // An untrusted table, such as a single day's, is treated as if no season's tables existed: this
  // one pointer then switches off both trust columns, the rows' trust and the explanation below.
  const SeasonTables* tables = trusted ? results.tables : nullptr;
  // The 黒字日率 needs just the tables; the interval needs the tables and a run that drew intervals.
  const TrustColumns columns = {tables != nullptr,
                                tables != nullptr && results.intervals};
  html.markup("<div class=\"scroll\"><table><thead><tr><th>券種</th>");
  write_trust_headings(html, TOTALS_COLUMNS, columns);
  html.markup("</tr></thead><tbody>\n");
  for (BetType type : BET_TYPES) {
    if (!results.shown.has(type)) continue;
    write_totals_row(html, kind_of(type).name.utf8, totals.of(type),
                     tables != nullptr ? tables->total_trust(type) : nullptr,
                     columns);
  }
  html.markup("</tbody><tfoot>");
  // This row is written whatever `shown` holds, from the figures already added up over the types.
  write_totals_row(html, "合計", totals.together,
                   tables != nullptr ? tables->together_trust() : nullptr,
                   columns);
  html.markup("</tfoot></table></div>\n");
  // The explanation follows the columns really written: nothing without them, the interval's part
  // only with intervals. The paragraph opened here is closed at the end of the 黒字日率 text, which is
  // why that text comes last.
  if (columns.profit_days) {
    html.markup("<p class=\"reading\">");
    if (columns.interval) {
      html.markup(
          "95% 区間: 開催日ごとの購入額と払戻額を組にして日を選び直すブートスト"
          "ラップ (BCa 法) による回収率の区間。↑ は区間全体が 100% を上回り、↓ "
          "は下回ります (偶然だけでは説明しにくい差です)。");
    }
    html.markup(
        "黒字日率: 購入のあった開催日のうち、払戻額が購入額を上回った日の割合。"
        "</p>\n");
  }
}

void write_trust_sections(HtmlWriter& html, const PageResults& results) {
  if (results.calibration != nullptr)
    write_calibration(html, *results.calibration);
  if (results.versus != nullptr)
    write_versus(html, *results.versus, results.intervals);
}

PageResults page_results(const BuyingRules& rules, const TypeFigures& totals) {
  // Filled by position, so the first four members of PageResults must keep their order. The rest
  // keep their defaults, null tables and zero counts, until the caller sets them.
  PageResults results = {true, {}, {}, rules.small_fields};
  const BetTypes may_buy = types_bought(rules);
  for (BetType type : BET_TYPES) {
    // A type that the rules do not buy goes into neither set, so it gets no row and no note about
    // being left out.
    if (!may_buy.has(type)) continue;
    const Figures& figures = totals.of(type);
    // Refunds alone are enough: a type with 0 bets and 2 refunds is shown, as money was put on it.
    // With both at 0 it is left out.
    if (figures.bets > 0 || figures.refunds > 0) {
      results.shown.add(type);
    } else {
      results.left_out.add(type);
    }
  }
  return results;
}

void write_no_payouts_note(HtmlWriter& html, const PageResults& results) {
  if (results.no_payouts == 0) return;
  html.markup("<p class=\"note\">レポートの")
      .integer(results.races)
      .markup("レースのうち")
      .integer(results.no_payouts)
      .markup("レースは払戻データがないため、集計に入っていません。</p>\n");
}

void write_left_out_note(HtmlWriter& html, BetTypes left_out,
                         SmallFieldPairs small_fields) {
  if (left_out.empty()) return;
  html.markup("<p class=\"left-out\">");
  bool first = true;
  // Going through BET_TYPES gives the names in the order of the tables' rows; `first` keeps the
  // separator between names and away from the start.
  for (BetType type : BET_TYPES) {
    if (!left_out.has(type)) continue;
    if (!first) html.markup("・");
    html.text(kind_of(type).name.utf8);
    first = false;
  }
  html.markup("は1点も買っていないため、表と図から除いています。");
  // The absence of 枠連 needs a reason of its own, and it depends on how the run treats small
  // fields: their pairs bought as 馬連, or not sold as 枠連 at all.
  if (left_out.has(BetType::bracket_quinella)) {
    html.markup(small_fields == SmallFieldPairs::quinella
                    ? Markup("8頭以下のレースの【枠連】の組は同じ2頭の馬連"
                             "として買い、9頭以上のレースの組は馬連です。")
                    : Markup("8頭以下のレースには枠連の発売がありません。"));
  }
  html.markup("</p>\n");
}

// The numbers are written in the order given, without sorting, so the caller decides which comes
// first.
void write_pair(HtmlWriter& html, int first, int second) {
  html.markup("<span class=\"pair\">")
      .two_digits(first)
      .markup("-")
      .two_digits(second)
      .markup("</span>");
}

void write_screening_note(HtmlWriter& html, const ScreeningLines& lines) {
  // Compared as a whole with the defaults, the method's own lines: one changed value is enough for
  // the note to name all four.
  if (lines == ScreeningLines{}) return;
  html.markup("<p class=\"lines\">選別基準: 指数 &lt; ")
      .text(screening_value_text(lines.index_line))
      .markup("、◎○の相手 ")
      .text(screening_value_text(lines.pair_low))
      .markup(" &lt; 単勝得票率 &lt; ")
      .text(screening_value_text(lines.pair_high))
      .markup("、▲の相手 単勝得票率 &gt; ")
      .text(screening_value_text(lines.third_above))
      .markup("</p>");
}

Status write_page(TextWriter& out, const std::vector<PageRace>& races,
                  const PageResults& results, const TypeFigures& totals) {
  HtmlWriter html(out);
  write_page_head(html);
  html.markup("<header><h1>ゾルテア kestramo レポート</h1><p>")
      .integer(static_cast<long long>(races.size()))
      .markup(" レース</p>");
  // The first race's lines speak for the whole report. The check for an empty report must come
  // first, since front() of an empty vector is undefined.
  if (!races.empty()) write_screening_note(html, races.front().race.lines);
  html.markup("</header>\n<main>\n");
  if (results.given) write_totals(html, races, totals, results);
  int number = 0;
  for (const PageRace& page : races) {
    // Checked before each race, so a long report stops soon after the signal. The return skips the
    // closing tags and the flush below, so what has reached `out` by then is not a whole document,
    // and the status tells the caller so.
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    write_race_section(html, page, ++number, results);
  }
  html.markup("</main>\n</body>\n</html>\n");
  // Flushed before success is reported, so that text still held by the HtmlWriter is handed on to
  // `out`.
  html.flush();
  return Status::ok();
}

}  // namespace zoltea
