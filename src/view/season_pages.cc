#include "view/season_pages.h"

#include <algorithm>
#include <cmath>

#include "platform/interrupt.h"
#include "view/figure_cells.h"
#include "view/html_writer.h"

namespace zoltea {

namespace {

// The columns of the season's tables on a page, where the rates come
// before the money.
constexpr FigureColumn PAGE_SEASON_COLUMNS[] = {
    FigureColumn::races,
    FigureColumn::hit_rate,
    FigureColumn::return_rate,
    FigureColumn::mean_payout,
    FigureColumn::longest_losing_run,
    FigureColumn::max_drawdown};

void write_season_tables(HtmlWriter& html, const SeasonTables& tables) {
  int table = -1;
  for (const SeasonRow& row : tables.rows()) {
    if (row.table == SeasonTable::total) continue;
    if (static_cast<int>(row.table) != table) {
      if (table >= 0) html.markup("</tbody></table></div>\n");
      table = static_cast<int>(row.table);
      html.markup("<h3>")
          .text(kind_of(row.table).title.utf8)
          .markup(
              "</h3><div class=\"scroll\"><table class=\"season\"><thead><tr>"
              "<th>区分</th><th>券種</th>");
      write_figure_headings(html, PAGE_SEASON_COLUMNS);
      html.markup("</tr></thead><tbody>\n");
    }
    html.markup("<tr><td>")
        .text(row.group->utf8)
        .markup("</td><td>")
        .text(kind_of(row.type).name.utf8)
        .markup("</td>");
    write_figure_cells(html, *row.figures, PAGE_SEASON_COLUMNS);
    html.markup("</tr>\n");
  }
  if (table >= 0) html.markup("</tbody></table></div>\n");
}

// 回収率 by month and bet type: a line a type, the 100 % line dashed.
void write_monthly_chart(HtmlWriter& html,
                         const std::vector<SeasonGroupFigures>& months,
                         BetTypes shown) {
  constexpr double LEFT = 56, WIDTH = 330, TOP = 10, HEIGHT = 150;
  double top_rate = 150.0;
  for (const SeasonGroupFigures& month : months) {
    for (const Figures& figures : *month.by_type) {
      if (const auto rate = return_rate(figures))
        top_rate = std::max(top_rate, *rate);
    }
  }
  const auto x_of = [&](std::size_t at) {
    return LEFT + (months.size() > 1
                       ? WIDTH * static_cast<double>(at) /
                             static_cast<double>(months.size() - 1)
                       : 0.0);
  };
  const auto y_of = [&](double rate) {
    return TOP + HEIGHT * (1.0 - rate / top_rate);
  };
  html.markup(
      "<figure class=\"monthly\"><svg viewBox=\"0 0 400 200\" role=\"img\" "
      "aria-label=\"月ごとの回収率\">\n");
  for (double rate : {0.0, 100.0, top_rate}) {
    if (rate != 100.0 && std::abs(y_of(rate) - y_of(100.0)) < 16) continue;
    html.markup("<text x=\"0\" y=\"")
        .decimal(y_of(rate) + 5)
        .markup("\">")
        .integer(static_cast<long long>(rate))
        .markup("%</text>");
  }
  html.markup("<line x1=\"")
      .decimal(LEFT)
      .markup("\" x2=\"")
      .decimal(LEFT + WIDTH)
      .markup("\" y1=\"")
      .decimal(y_of(100.0))
      .markup("\" y2=\"")
      .decimal(y_of(100.0))
      .markup("\" stroke=\"#c0392b\" stroke-dasharray=\"4 3\"/>\n");
  for (const BetKind& kind : BET_KINDS) {
    if (!shown.has(kind.type)) continue;
    html.markup("<polyline fill=\"none\" stroke-width=\"2\" stroke=\"")
        .text(kind.colour)
        .markup("\" points=\"");
    for (std::size_t at = 0; at < months.size(); ++at) {
      const auto rate =
          return_rate((*months[at].by_type)[type_index(kind.type)]);
      if (!rate) continue;
      html.decimal(x_of(at)).markup(",").decimal(y_of(*rate)).markup(" ");
    }
    html.markup("\"/>\n");
  }
  if (!months.empty()) {
    html.markup("<text x=\"")
        .decimal(LEFT)
        .markup("\" y=\"196\">")
        .text(months.front().group->utf8)
        .markup("</text><text x=\"")
        .decimal(LEFT + WIDTH)
        .markup("\" y=\"196\" text-anchor=\"end\">")
        .text(months.back().group->utf8)
        .markup("</text>\n");
  }
  html.markup("</svg><figcaption>月ごとの回収率 (払戻額 ÷ 購入額)。");
  for (const BetKind& kind : BET_KINDS) {
    if (!shown.has(kind.type)) continue;
    html.markup("<span style=\"color:")
        .text(kind.colour)
        .markup("\">■ ")
        .text(kind.name.utf8)
        .markup("</span> ");
  }
  html.markup("破線は 100%。</figcaption></figure>\n");
}

// The running balance at the end of each day, yen up and days along.
void write_balance_by_day(HtmlWriter& html, const std::vector<DayLink>& days) {
  constexpr double LEFT = 80, WIDTH = 306, TOP = 10, HEIGHT = 150;
  long long low = 0, high = 0;
  for (const DayLink& day : days) {
    low = std::min(low, day.balance);
    high = std::max(high, day.balance);
  }
  const double span = high > low ? static_cast<double>(high - low) : 1.0;
  const auto x_of = [&](std::size_t at) {
    return LEFT + WIDTH * static_cast<double>(at + 1) /
                      static_cast<double>(days.size());
  };
  const auto y_of = [&](long long value) {
    return TOP + HEIGHT * static_cast<double>(high - value) / span;
  };
  html.markup(
      "<figure class=\"balance\"><svg viewBox=\"0 0 400 200\" role=\"img\" "
      "aria-label=\"収支の推移\">\n");
  for (long long value : {high, 0LL, low}) {
    // A label too near the zero line's would overlap it.
    if (value != 0 && std::abs(y_of(value) - y_of(0)) < 16) continue;
    html.markup("<text x=\"0\" y=\"")
        .decimal(y_of(value) + 5)
        .markup("\">")
        .yen(value)
        .markup("円</text>");
  }
  html.markup("<line x1=\"")
      .decimal(LEFT)
      .markup("\" x2=\"")
      .decimal(LEFT + WIDTH)
      .markup("\" y1=\"")
      .decimal(y_of(0))
      .markup("\" y2=\"")
      .decimal(y_of(0))
      .markup(
          "\" stroke=\"#999\"/>\n<polyline fill=\"none\" stroke=\"#2f6fb5\" "
          "stroke-width=\"2\" points=\"")
      .decimal(LEFT)
      .markup(",")
      .decimal(y_of(0))
      .markup(" ");
  for (std::size_t at = 0; at < days.size(); ++at)
    html.decimal(x_of(at))
        .markup(",")
        .decimal(y_of(days[at].balance))
        .markup(" ");
  html.markup("\"/>\n");
  if (!days.empty()) {
    html.markup("<text x=\"")
        .decimal(LEFT)
        .markup("\" y=\"196\">")
        .text(days.front().label)
        .markup("</text><text x=\"")
        .decimal(LEFT + WIDTH)
        .markup("\" y=\"196\" text-anchor=\"end\">")
        .text(days.back().label)
        .markup("</text>\n");
  }
  html.markup(
      "</svg><figcaption>収支 (払戻額 − 購入額) の推移。各日の終わりの額。"
      "</figcaption></figure>\n");
}

}  // namespace

Status write_day_page(TextWriter& out, const std::string& index,
                      const std::string& label, std::span<const PageRace> races,
                      const PageResults& results) {
  HtmlWriter html(out);
  write_page_head(html);
  html.markup("<header><p><a href=\"../")
      .url_path(index)
      .markup("\">← 一覧</a></p><h1>")
      .text(label)
      .markup("</h1><p>")
      .integer(static_cast<long long>(races.size()))
      .markup(" レース</p>");
  if (!races.empty()) write_screening_note(html, races.front().race.lines);
  html.markup("</header>\n<nav><ul>\n");
  int number = 0;
  for (const PageRace& page : races) {
    html.markup("<li><a href=\"#race-")
        .integer(++number)
        .markup("\">")
        .shift_jis_text(page.race.header)
        .markup("</a></li>\n");
  }
  html.markup("</ul></nav>\n<main>\n");
  number = 0;
  for (const PageRace& page : races) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    write_race_section(html, page, ++number, results);
  }
  html.markup("</main>\n</body>\n</html>\n");
  html.flush();
  return Status::ok();
}

void write_index_page(TextWriter& out, const std::string& folder,
                      const std::vector<DayLink>& days,
                      const PageResults& results, const TypeFigures& totals,
                      const SeasonTables& tables, const ScreeningLines& lines) {
  HtmlWriter html(out);
  write_page_head(html);
  long long races = 0;
  for (const DayLink& day : days) races += day.races;
  html.markup("<header><h1>ゾルテア kestramo レポート</h1><p>")
      .integer(races)
      .markup(" レース、")
      .integer(static_cast<long long>(days.size()))
      .markup(" 日</p>");
  write_screening_note(html, lines);
  html.markup("</header>\n<main>\n");
  if (results.given) {
    html.markup("<section class=\"totals\"><h2>集計</h2>");
    write_totals_table(html, totals, results.shown);
    write_monthly_chart(html, tables.groups(SeasonTable::month), results.shown);
    write_balance_by_day(html, days);
    write_season_tables(html, tables);
    html.markup("</section>\n");
  }
  html.markup("<section class=\"days\"><h2>開催日</h2><nav><ul>\n");
  for (const DayLink& day : days) {
    html.markup("<li><a href=\"")
        .url_path(folder)
        .markup("/")
        .url_path(day.file)
        .markup("\">")
        .text(day.label)
        .markup("</a> ")
        .integer(day.races)
        .markup(" レース</li>\n");
  }
  html.markup("</ul></nav></section>\n</main>\n</body>\n</html>\n");
  html.flush();
}

}  // namespace zoltea
