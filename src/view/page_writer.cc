#include "view/page_writer.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "race/field_rules.h"
#include "settlement/selection_text.h"
#include "text/number_format.h"
#include "view/html_text.h"

namespace zoltea {

namespace {

constexpr std::string_view STYLE = R"(
:root { color-scheme: light; --win: #2f6fb5; --place: #e08a1e; --mark: #c0392b; }
* { box-sizing: border-box; }
body { margin: 0 auto; max-width: 60rem; padding: 0.75rem; line-height: 1.5;
  font-family: "Hiragino Sans", "Yu Gothic", "Noto Sans CJK JP", sans-serif; color: #222; }
h1 { font-size: 1.4rem; margin: 0.5rem 0; }
h2 { font-size: 1.1rem; margin: 0 0 0.5rem; overflow-wrap: anywhere; }
section { border: 1px solid #ccc; border-radius: 6px; padding: 0.75rem; margin: 1rem 0; }
.scroll { overflow-x: auto; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { padding: 0.15rem 0.5rem; border-bottom: 1px solid #e4e4e4; white-space: nowrap; }
td.n { text-align: right; }
tr.marked td { font-weight: bold; background: #fdf0ee; }
.mark { color: var(--mark); }
figure { margin: 0.75rem 0; }
figcaption { font-size: 0.85rem; color: #555; }
svg { width: 100%; height: auto; display: block; }
svg text { font-size: 14px; font-family: inherit; }
.win { fill: var(--win); } .place { fill: var(--place); }
.legend-win { color: var(--win); } .legend-place { color: var(--place); }
.paid { white-space: nowrap; margin-right: 0.5rem; }
.hit { color: #1e7b34; font-weight: bold; } .refund, .special { color: #6a4c93; }
.not-sold { color: #888; } .note { color: #a33; }
@media (max-width: 30rem) { th, td { padding: 0.1rem 0.3rem; font-size: 0.85rem; } }
@media print { body { max-width: none; } section { break-inside: avoid; } }
)";

std::string one_decimal(double value) {
  return std::string(format_one_decimal(value, 1).view());
}

std::string integer(long long value) {
  return std::string(format_integer(value, 1, Padding::blanks).view());
}

std::string two_digits(int value) {
  return std::string(format_integer(value, 2, Padding::zeros).view());
}

// Yen with a comma every three digits: 12,340.
std::string yen(long long value) {
  const std::string digits = integer(value < 0 ? -value : value);
  std::string text = value < 0 ? "-" : "";
  for (std::size_t at = 0; at < digits.size(); ++at) {
    if (at > 0 && (digits.size() - at) % 3 == 0) text += ',';
    text += digits[at];
  }
  return text;
}

constexpr std::string_view MARK_TEXT[] = {"", "◎", "○", "▲"};

constexpr std::string_view TYPE_NAMES[BET_TYPE_COUNT] = {"単勝", "複勝", "枠連",
                                                         "馬連"};

struct ResultText {
  std::string_view text;
  std::string_view css;
};

ResultText result_text(BetResult result) {
  switch (result) {
    case BetResult::hit:
      return {"的中", "hit"};
    case BetResult::miss:
      return {"ハズレ", "miss"};
    case BetResult::refund:
      return {"返還", "refund"};
    case BetResult::special:
      return {"特払", "special"};
    case BetResult::not_sold:
      break;
  }
  return {"発売なし", "not-sold"};
}

void write_horse_table(TextWriter& out, const ReportRace& race) {
  out.put(
      "<div class=\"scroll\"><table class=\"horses\"><thead><tr><th>枠番</th>"
      "<th>馬番</th><th>単勝オッズ</th><th>複勝オッズ</th><th>単勝得票率</th>"
      "<th>複勝得票率</th><th>印</th></tr></thead><tbody>\n");
  for (int at = 0; at < race.runner_count; ++at) {
    const ReportRow& row = race.rows[at];
    out.put(row.mark > 0 ? "<tr class=\"marked\">" : "<tr>");
    for (const std::string& cell :
         {integer(row.bracket), integer(row.number), one_decimal(row.win_odds),
          one_decimal(row.place_odds), one_decimal(row.win_share),
          one_decimal(row.place_share)}) {
      out.put("<td class=\"n\">");
      out.put(cell);
      out.put("</td>");
    }
    out.put("<td class=\"mark\">");
    out.put(MARK_TEXT[row.mark]);
    out.put("</td></tr>\n");
  }
  out.put("</tbody></table></div>\n");
}

// Every horse's win share (upper bar) beside its place share (lower bar);
// the marked horses' labels carry their marks.
void write_share_chart(TextWriter& out, const ReportRace& race) {
  double largest = 1.0;
  for (int at = 0; at < race.runner_count; ++at) {
    largest =
        std::max({largest, race.rows[at].win_share, race.rows[at].place_share});
  }
  constexpr int LABEL = 64, BAR_SPACE = 280, ROW = 24, TOP = 6;
  const int height = TOP + ROW * race.runner_count + 8;
  out.put("<figure class=\"shares\"><svg viewBox=\"0 0 400 " + integer(height) +
          "\" role=\"img\" aria-label=\"単勝得票率と複勝得票率\">\n");
  for (int at = 0; at < race.runner_count; ++at) {
    const ReportRow& row = race.rows[at];
    const int y = TOP + ROW * at;
    const auto width = [&](double share) {
      return one_decimal(std::max(0.0, share) / largest * BAR_SPACE);
    };
    if (row.mark > 0) {
      out.put("<rect x=\"0\" y=\"" + integer(y - 2) +
              "\" width=\"400\" height=\"" + integer(ROW - 2) +
              "\" fill=\"#fdf0ee\"/>");
    }
    out.put("<text x=\"4\" y=\"" + integer(y + 13) + "\"" +
            (row.mark > 0 ? " class=\"mark\" font-weight=\"bold\"" : "") + ">" +
            integer(row.number) + "番 " + std::string(MARK_TEXT[row.mark]) +
            "</text>");
    out.put("<rect class=\"win\" x=\"" + integer(LABEL) + "\" y=\"" +
            integer(y) + "\" width=\"" + width(row.win_share) +
            "\" height=\"8\"><title>単勝得票率 " + one_decimal(row.win_share) +
            "</title></rect>");
    out.put("<rect class=\"place\" x=\"" + integer(LABEL) + "\" y=\"" +
            integer(y + 9) + "\" width=\"" + width(row.place_share) +
            "\" height=\"8\"><title>複勝得票率 " +
            one_decimal(row.place_share) + "</title></rect>");
    out.put("<text x=\"" + integer(LABEL + BAR_SPACE + 6) + "\" y=\"" +
            integer(y + 13) + "\">" +
            one_decimal(row.win_share - row.place_share) + "</text>\n");
  }
  out.put(
      "</svg><figcaption><span class=\"legend-win\">■ 単勝得票率</span> "
      "<span class=\"legend-place\">■ 複勝得票率</span> 右の数は差 (単勝 − "
      "複勝)。印の馬は色付き。</figcaption></figure>\n");
}

// The two indices against the 50.0 line that the screening uses.
void write_index_chart(TextWriter& out, const ReportRace& race) {
  const double scale =
      std::max({100.0, race.win_index, race.place_index}) * 1.05;
  constexpr int LABEL = 70, SPACE = 280;
  const auto x_of = [&](double value) {
    return LABEL + std::max(0.0, value) / scale * SPACE;
  };
  out.put(
      "<figure class=\"indices\"><svg viewBox=\"0 0 400 80\" role=\"img\" "
      "aria-label=\"単勝指数と複勝指数\">\n");
  const std::pair<std::string_view, double> bars[] = {
      {"単勝指数", race.win_index}, {"複勝指数", race.place_index}};
  int y = 8;
  for (const auto& [name, value] : bars) {
    out.put("<text x=\"4\" y=\"" + integer(y + 13) + "\">" + std::string(name) +
            "</text><rect class=\"" +
            (name == bars[0].first ? "win" : "place") + "\" x=\"" +
            integer(LABEL) + "\" y=\"" + integer(y) + "\" width=\"" +
            one_decimal(x_of(value) - LABEL) + "\" height=\"18\"/><text x=\"" +
            one_decimal(x_of(value) + 4) + "\" y=\"" + integer(y + 13) + "\">" +
            one_decimal(value) + "</text>\n");
    y += 26;
  }
  const std::string line_x = one_decimal(x_of(50.0));
  out.put("<line x1=\"" + line_x + "\" x2=\"" + line_x +
          "\" y1=\"2\" y2=\"60\" stroke=\"#c0392b\" stroke-dasharray=\"4 3\"/>"
          "<text x=\"" +
          line_x +
          "\" y=\"74\" text-anchor=\"middle\" "
          "fill=\"#c0392b\">50.0</text>\n</svg><figcaption>どちらかが 50.0 "
          "未満のレースがレポートに載ります。</figcaption></figure>\n");
}

void write_picks(TextWriter& out, const ReportRace& race) {
  out.put("<p class=\"picks\"><b>単勝・複勝</b> ");
  for (int pick = 0; pick < 3; ++pick) {
    out.put(std::string(MARK_TEXT[pick + 1]) + two_digits(race.picks[pick]) +
            "番 ");
  }
  if (race.pair_count > 0) {
    out.put(race.runner_count > BRACKET_LABEL_MAX_RUNNERS ? "<br><b>馬連</b> "
                                                          : "<br><b>枠連</b> ");
    for (int at = 0; at < race.pair_count; ++at) {
      out.put(two_digits(race.pairs[at].first) + "-" +
              two_digits(race.pairs[at].second) +
              (at + 1 < race.pair_count ? ", " : ""));
    }
  }
  out.put("</p>\n");
}

void write_result(TextWriter& out, const PageRace& page) {
  switch (page.settlement) {
    case Settled::not_asked:
      return;
    case Settled::no_result:
      out.put("<p class=\"note\">払戻データがありません。</p>\n");
      return;
    case Settled::ambiguous:
      out.put(
          "<p "
          "class=\"note\">払戻データが複数の年にあり、特定できません。</p>\n");
      return;
    case Settled::cancelled:
      out.put("<p class=\"note\">レース中止のため精算しません。</p>\n");
      return;
    case Settled::settled:
      break;
  }
  out.put("<p class=\"result\"><b>払戻</b>");
  for (BetType type : BET_TYPES_IN_ORDER) {
    if (page.record.entry_count[type] == 0) continue;
    out.put(" <span class=\"paid\">" + std::string(TYPE_NAMES[type]));
    for (int at = 0; at < page.record.entry_count[type]; ++at) {
      const HrEntry& entry = page.record.entries[type][at];
      out.put(" ");
      out.put(selection_text(type, entry.selection));
      out.put(" (");
      out.put(yen(entry.payout));
      out.put("円)");
    }
    out.put("</span>");
  }
  out.put(
      "</p>\n<div class=\"scroll\"><table class=\"bets\"><thead><tr>"
      "<th>券種</th><th>買い目</th><th>購入額</th><th>払戻額</th>"
      "<th>結果</th></tr></thead><tbody>\n");
  long long stake = 0, paid = 0;
  for (int at = 0; at < page.bets.count; ++at) {
    const Bet& bet = page.bets.bets[at];
    const ResultText result = result_text(bet.result);
    out.put("<tr><td>" + std::string(TYPE_NAMES[bet.type]) + "</td><td>" +
            selection_text(bet.type, bet.selection) + "</td><td class=\"n\">" +
            yen(bet.stake) + "</td><td class=\"n\">" + yen(bet.paid) +
            "</td><td class=\"" + std::string(result.css) + "\">" +
            std::string(result.text) + "</td></tr>\n");
    stake += bet.stake;
    paid += bet.paid;
  }
  out.put("</tbody><tfoot><tr><th colspan=\"2\">計</th><td class=\"n\">" +
          yen(stake) + "</td><td class=\"n\">" + yen(paid) +
          "</td><td></td></tr></tfoot></table></div>\n");
}

std::string rate(long long part, long long whole) {
  if (whole == 0) return "-";
  return one_decimal(static_cast<double>(part) * 100.0 /
                     static_cast<double>(whole)) +
         "%";
}

void write_totals_row(TextWriter& out, std::string_view name,
                      const TypeTotals& totals) {
  out.put("<tr><th>" + std::string(name) + "</th>");
  for (const std::string& cell :
       {integer(totals.races), integer(totals.bets), integer(totals.hits),
        yen(totals.stake), yen(totals.paid), rate(totals.paid, totals.stake),
        rate(totals.hits, totals.bets)}) {
    out.put("<td class=\"n\">" + cell + "</td>");
  }
  out.put("</tr>\n");
}

// The running balance (return − stake) after each settled race, in report
// order, with the zero line.
void write_balance_chart(TextWriter& out, const std::vector<PageRace>& races) {
  std::vector<long long> balance = {0};
  for (const PageRace& page : races) {
    if (page.settlement != Settled::settled) continue;
    long long change = 0;
    for (int at = 0; at < page.bets.count; ++at)
      change += page.bets.bets[at].paid - page.bets.bets[at].stake;
    balance.push_back(balance.back() + change);
  }
  const auto [low_at, high_at] =
      std::minmax_element(balance.begin(), balance.end());
  const double low = static_cast<double>(std::min(*low_at, 0LL));
  const double high = static_cast<double>(std::max(*high_at, 0LL));
  const double span = high - low > 0 ? high - low : 1.0;
  constexpr double LEFT = 80, WIDTH = 310, TOP = 12, HEIGHT = 150;
  const auto x_of = [&](std::size_t at) {
    return LEFT + (balance.size() > 1
                       ? WIDTH * static_cast<double>(at) /
                             static_cast<double>(balance.size() - 1)
                       : 0.0);
  };
  const auto y_of = [&](double value) {
    return TOP + HEIGHT * (high - value) / span;
  };
  out.put(
      "<figure class=\"balance\"><svg viewBox=\"0 0 400 180\" role=\"img\" "
      "aria-label=\"収支の推移\">\n");
  const std::string zero = one_decimal(y_of(0));
  out.put("<line x1=\"" + one_decimal(LEFT) + "\" x2=\"" +
          one_decimal(LEFT + WIDTH) + "\" y1=\"" + zero + "\" y2=\"" + zero +
          "\" stroke=\"#999\"/><text x=\"4\" y=\"" + one_decimal(y_of(0) + 4) +
          "\">0円</text>");
  // The highest and lowest balance, where they are not the zero line.
  if (high > 0) {
    out.put("<text x=\"4\" y=\"" + one_decimal(TOP + 10) + "\">" +
            yen(static_cast<long long>(high)) + "円</text>");
  }
  if (low < 0) {
    out.put("<text x=\"4\" y=\"" + one_decimal(TOP + HEIGHT) + "\">" +
            yen(static_cast<long long>(low)) + "円</text>");
  }
  out.put(
      "\n<polyline fill=\"none\" stroke=\"#2f6fb5\" "
      "stroke-width=\"2\" points=\"");
  for (std::size_t at = 0; at < balance.size(); ++at) {
    out.put(one_decimal(x_of(at)) + "," +
            one_decimal(y_of(static_cast<double>(balance[at]))) + " ");
  }
  out.put(
      "\"/>\n</svg><figcaption>収支 (払戻額 − 購入額) の推移。精算した "
      "レースをレポートの順に。</figcaption></figure>\n");
}

void write_totals(TextWriter& out, const std::vector<PageRace>& races,
                  const Totals& totals) {
  out.put(
      "<section class=\"totals\"><h2>集計</h2><div class=\"scroll\">"
      "<table><thead><tr><th>券種</th><th>レース数</th><th>点数</th>"
      "<th>的中</th><th>購入額</th><th>払戻額</th><th>回収率</th>"
      "<th>的中率</th></tr></thead><tbody>\n");
  for (BetType type : BET_TYPES_IN_ORDER)
    write_totals_row(out, TYPE_NAMES[type], totals.by_type[type]);
  out.put("</tbody><tfoot>");
  write_totals_row(out, "合計", totals.all);
  out.put("</tfoot></table></div>\n");
  write_balance_chart(out, races);
  out.put("</section>\n");
}

}  // namespace

void write_page(TextWriter& out, const std::vector<PageRace>& races,
                bool with_results, const Totals& totals) {
  out.put(
      "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\">\n<title>ゾルテア kestramo レポート</title>\n"
      "<style>");
  out.put(STYLE);
  out.put(
      "</style>\n</head>\n<body>\n<header><h1>ゾルテア kestramo "
      "レポート</h1><p>" +
      integer(static_cast<long long>(races.size())) +
      " レース</p></header>\n<main>\n");
  if (with_results) write_totals(out, races, totals);
  int number = 0;
  for (const PageRace& page : races) {
    out.put("<section class=\"race\" id=\"race-" + integer(++number) +
            "\">\n<h2>");
    out.put(html_from_shift_jis(page.race.header));
    out.put("</h2>\n");
    write_horse_table(out, page.race);
    write_share_chart(out, page.race);
    write_index_chart(out, page.race);
    write_picks(out, page.race);
    if (with_results) write_result(out, page);
    out.put("</section>\n");
  }
  out.put("</main>\n</body>\n</html>\n");
  out.flush();
}

}  // namespace zoltea
