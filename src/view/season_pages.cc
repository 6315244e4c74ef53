#include "view/season_pages.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

#include "platform/interrupt.h"
#include "stats/rate_intervals.h"
#include "view/figure_cells.h"
#include "view/html_writer.h"
#include "view/line_chart.h"
#include "view/trust_cells.h"

namespace zoltea {

namespace {

// The columns of the season's tables on a page: the season's columns but
// the bets, the hits and the money, which the page's totals give, with the
// rates in the page's order, 的中率 first.
constexpr auto PAGE_SEASON_COLUMNS = [] {
  constexpr FigureColumn LEFT_TO_TOTALS[] = {
      FigureColumn::bets, FigureColumn::hits, FigureColumn::stake,
      FigureColumn::paid};
  std::array<FigureColumn,
             std::size(SEASON_COLUMNS) - std::size(LEFT_TO_TOTALS)>
      columns{};
  std::size_t kept = 0;
  for (FigureColumn column : SEASON_COLUMNS) {
    if (std::find(std::begin(LEFT_TO_TOTALS), std::end(LEFT_TO_TOTALS),
                  column) != std::end(LEFT_TO_TOTALS))
      continue;
    // Past the end where a column left out is not the season's.
    columns.at(kept++) =
        column == FigureColumn::return_rate ? FigureColumn::hit_rate
        : column == FigureColumn::hit_rate  ? FigureColumn::return_rate
                                            : column;
  }
  return columns;
}();

// A season of this many days or fewer, or of one year, shows its days
// unfolded.
constexpr std::size_t DAYS_UNFOLDED = 40;
// The room of a month on the monthly chart, in px: a year in 120 px.
constexpr int MONTH_ROOM = 10;
// Months with their intervals' bars: a month's bars side by side need room.
constexpr std::size_t MOST_MONTHS_WITH_BARS = 24;
constexpr int MONTH_ROOM_WITH_BARS = 24;
// A season of more months than this shows, instead of its months, the 回収率
// of every twelve months running, each bet type in a panel of its own.
constexpr std::size_t MOST_MONTHS_MONTH_BY_MONTH = 24;
constexpr std::size_t ROLLING_MONTHS = 12;
// The panels' names, by bet type, for their aria-labels.
constexpr Markup ROLLING_NAMES[BET_TYPE_COUNT] = {
    "12か月移動の回収率: 単勝", "12か月移動の回収率: 複勝",
    "12か月移動の回収率: 馬連", "12か月移動の回収率: 枠連",
    "12か月移動の回収率: ワイド"};
// The line of every bet type together.
constexpr std::string_view TOGETHER_COLOUR = "#222";

void write_season_tables(HtmlWriter& html, const SeasonTables& tables,
                         bool intervals) {
  const TrustColumns columns = {true, intervals};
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
      write_trust_headings(html, PAGE_SEASON_COLUMNS, columns);
      html.markup("</tr></thead><tbody>\n");
    }
    html.markup("<tr><td>")
        .text(row.group->utf8)
        .markup("</td><td>")
        .text(kind_of(row.type).name.utf8)
        .markup("</td>");
    write_trust_cells(html, *row.figures, row.trust, PAGE_SEASON_COLUMNS,
                      columns);
    html.markup("</tr>\n");
  }
  if (table >= 0) html.markup("</tbody></table></div>\n");
}

// Whether the days are dated and span more than one year: the charts then
// mark the years.
bool spans_years(const std::vector<DayLink>& days) {
  std::set<std::string> years;
  for (const DayLink& day : days) {
    // One undated day settles the answer for the whole list, even where other days are dated.
    if (day.year == day.month) return false;  // a meeting's, undated
    years.insert(day.year);
  }
  return years.size() > 1;
}

// The 回収率 of each group for each bet type shown.
// With each rate's interval as a bar through it, where `with_intervals`.
LineChart rate_chart(Markup name, const std::vector<SeasonGroupFigures>& groups,
                     BetTypes shown, bool with_intervals) {
  LineChart chart = {name};
  chart.points = groups.size();
  for (const BetKind& kind : BET_KINDS) {
    if (!shown.has(kind.type)) continue;
    ChartSeries& series =
        chart.series.emplace_back(ChartSeries{kind.name.utf8, kind.colour, {}});
    for (const SeasonGroupFigures& group : groups) {
      series.values.push_back(
          return_rate((*group.by_type)[type_index(kind.type)]));
      if (!with_intervals || group.trust == nullptr) continue;
      const RateInterval& interval =
          group.trust[type_index(kind.type)].interval;
      series.ranges.push_back(
          interval.defined ? std::optional<ChartRange>(ChartRange{
                                 interval.low * 100, interval.high * 100})
                           : std::nullopt);
    }
  }
  return chart;
}

void write_rate_figure(HtmlWriter& html, Markup figure_class,
                       const LineChart& chart, Markup caption) {
  html.markup("<figure class=\"").markup(figure_class).markup("\">");
  write_line_chart(html, chart);
  html.markup("<figcaption>").markup(caption).markup(" (払戻額 ÷ 購入額)。");
  write_legend(html, chart);
  html.markup("破線は 100%。");
  for (const ChartSeries& series : chart.series) {
    if (series.ranges.empty()) continue;
    html.markup(
        "縦の棒はそれぞれの 95% 区間 (開催日単位のブートストラップ)。棒が破線の"
        "上にも下にもかかるうちは、回収率が 100% を超えるとも下回るとも"
        "言えません。");
    break;
  }
  html.markup("</figcaption></figure>\n");
}

// The 回収率 of each bet type over every twelve months running, a point at
// the end of each (the first at the twelfth month), with its 95 % interval
// by the same bootstrap of race days as the tables' (the window's days
// drawn, with the run's resamples and seed) where intervals were asked for.
struct RollingRates {
  std::size_t points = 0;
  std::vector<std::string> last_months;  // of each point's twelve
  std::array<std::vector<std::optional<double>>, BET_TYPE_COUNT> rates{};
  std::array<std::vector<std::optional<ChartRange>>, BET_TYPE_COUNT> ranges{};
};

RollingRates rolling_rates(const std::vector<DayLink>& days, BetTypes shown,
                           const PageResults& results) {
  RollingRates rolling;
  // Each month's first day, in order; the end of the days last.
  std::vector<std::size_t> month_starts;
  for (std::size_t at = 0; at < days.size(); ++at) {
    if (at == 0 || days[at].month != days[at - 1].month)
      month_starts.push_back(at);
  }
  if (month_starts.size() < ROLLING_MONTHS) return rolling;
  month_starts.push_back(days.size());
  rolling.points = month_starts.size() - ROLLING_MONTHS;
  std::vector<BetType> types;
  for (const BetKind& kind : BET_KINDS) {
    if (shown.has(kind.type)) types.push_back(kind.type);
  }
  for (std::size_t point = 0; point < rolling.points; ++point) {
    const std::size_t from = month_starts[point];
    const std::size_t to = month_starts[point + ROLLING_MONTHS];
    rolling.last_months.push_back(days[to - 1].month);
    for (BetType type : types) {
      Figures window;
      for (std::size_t at = from; at < to; ++at) {
        window.stake += days[at].figures.of(type).stake;
        window.paid += days[at].figures.of(type).paid;
      }
      rolling.rates[type_index(type)].push_back(return_rate(window));
    }
  }
  if (!results.intervals) return rolling;
  for (BetType type : types)
    rolling.ranges[type_index(type)].resize(rolling.points);
  // On one thread: a window is too short for starting threads to pay.
  for (std::size_t point = 0; point < rolling.points; ++point) {
    const std::size_t from = month_starts[point];
    const std::size_t count = month_starts[point + ROLLING_MONTHS] - from;
    std::vector<DayMoney> money(types.size() * count);
    std::vector<DayRow> rows;
    for (std::size_t at_type = 0; at_type < types.size(); ++at_type) {
      for (std::size_t at = 0; at < count; ++at) {
        const Figures& day = days[from + at].figures.of(types[at_type]);
        money[at_type * count + at] = {day.stake, day.paid};
      }
      rows.emplace_back(money.data() + at_type * count, count);
    }
    const std::vector<RateInterval> intervals = rate_intervals(
        rows, {results.resamples, results.seed, 1}, IntervalMethod::bca);
    for (std::size_t at_type = 0; at_type < types.size(); ++at_type) {
      const RateInterval& interval = intervals[at_type];
      if (interval.defined) {
        rolling.ranges[type_index(types[at_type])][point] =
            ChartRange{interval.low * 100, interval.high * 100};
      }
    }
  }
  return rolling;
}

// The rolling 回収率 of each bet type in a panel of its own, on one scale,
// the years marked where the twelve months end in January.
void write_rolling_panels(HtmlWriter& html, const std::vector<DayLink>& days,
                          BetTypes shown, const PageResults& results) {
  const RollingRates rolling = rolling_rates(days, shown, results);
  if (rolling.points == 0) return;
  double high = 0;
  for (const auto& rates : rolling.rates) {
    for (const std::optional<double>& rate : rates) {
      if (rate) high = std::max(high, *rate);
    }
  }
  std::map<std::string, std::string> year_of_month;
  for (const DayLink& day : days) year_of_month[day.month] = day.year;
  html.markup("<figure class=\"rolling\"><div class=\"panels\">");
  for (const BetKind& kind : BET_KINDS) {
    if (!shown.has(kind.type)) continue;
    LineChart chart = {ROLLING_NAMES[type_index(kind.type)]};
    chart.points = rolling.points;
    chart.band = true;
    chart.panel = true;
    chart.high_at_least = high;
    chart.year_marks = true;
    chart.series.push_back({kind.name.utf8, kind.colour,
                            rolling.rates[type_index(kind.type)],
                            rolling.ranges[type_index(kind.type)]});
    for (std::size_t at = 0; at < rolling.points; ++at) {
      const std::string& year = year_of_month[rolling.last_months[at]];
      if (at == 0 || year != year_of_month[rolling.last_months[at - 1]])
        chart.labels.push_back({at, year});
    }
    html.markup("<div class=\"panel\"><p class=\"panel-name\">")
        .text(kind.name.utf8)
        .markup("</p>");
    write_line_chart(html, chart);
    html.markup("</div>");
  }
  html.markup(
      "</div><figcaption>12 か月移動の回収率 (払戻額 ÷ 購入額): "
      "各点はその月までの "
      "12 か月。券種ごとに同じ目盛りで。破線は 100%。");
  if (results.intervals) {
    html.markup(
        "帯はそれぞれの 95% 区間 (その 12 か月の開催日単位のブートストラップ)。"
        "帯が破線にかかるうちは、回収率が 100% "
        "を超えるとも下回るとも言えません。");
  }
  html.markup("</figcaption></figure>\n");
}

// 回収率 by year, where the season spans years; by month, a month at a
// width that can be read, the years marked, for a season of two years or
// less, and for a longer one the 回収率 of every twelve months running
// (write_rolling_panels). Where intervals were drawn, each rate has its bar,
// on the monthly chart while its months are few enough for the bars to
// stand apart.
void write_rate_charts(HtmlWriter& html, const SeasonTables& tables,
                       const std::vector<DayLink>& days,
                       const PageResults& results) {
  const BetTypes shown = results.shown;
  const bool intervals = results.intervals;
  const std::vector<SeasonGroupFigures> years =
      tables.groups(SeasonTable::year);
  const std::vector<SeasonGroupFigures> months =
      tables.groups(SeasonTable::month);
  const bool by_years = spans_years(days);
  if (by_years) {
    LineChart chart = rate_chart("年ごとの回収率", years, shown, intervals);
    chart.dots = true;
    for (std::size_t at = 0; at < years.size(); ++at)
      chart.labels.push_back({at, years[at].group->utf8});
    write_rate_figure(html, "yearly", chart, "年ごとの回収率");
  }
  if (months.size() > MOST_MONTHS_MONTH_BY_MONTH) {
    write_rolling_panels(html, days, shown, results);
    return;
  }
  LineChart chart =
      rate_chart("月ごとの回収率", months, shown,
                 intervals && months.size() <= MOST_MONTHS_WITH_BARS);
  chart.point_room = intervals && months.size() <= MOST_MONTHS_WITH_BARS
                         ? MONTH_ROOM_WITH_BARS
                         : MONTH_ROOM;
  if (by_years) {
    std::map<std::string, std::string> year_of_month;
    for (const DayLink& day : days) year_of_month[day.month] = day.year;
    chart.year_marks = true;
    for (std::size_t at = 0; at < months.size(); ++at) {
      const std::string& year = year_of_month[months[at].group->utf8];
      if (at == 0 || year != year_of_month[months[at - 1].group->utf8])
        chart.labels.push_back({at, year});
    }
  } else if (!months.empty()) {
    chart.labels.push_back({0, months.front().group->utf8});
    chart.labels.push_back({months.size() - 1, months.back().group->utf8});
  }
  write_rate_figure(html, "monthly", chart, "月ごとの回収率");
}

// The running balance at the end of each day, per bet type shown and of
// them all, from 0 before the first, per 100 yen of the season's stake of
// each: so that a type of a few bets compares with one of many, each line
// ending at its 回収率 − 100 and keeping the balance's shape on the way.
void write_balance_by_day(HtmlWriter& html, const std::vector<DayLink>& days,
                          BetTypes shown) {
  LineChart chart = {"収支の推移", ChartUnit::yen};
  chart.points = days.size() + 1;
  const auto running = [&](auto figures_of) {
    long long season_stake = 0;
    for (const DayLink& day : days)
      season_stake += figures_of(day.figures).stake;
    const double per_100 =
        season_stake > 0 ? 100.0 / static_cast<double>(season_stake) : 0.0;
    std::vector<std::optional<double>> values = {0.0};
    long long balance = 0;
    for (const DayLink& day : days) {
      const Figures& figures = figures_of(day.figures);
      balance += figures.paid - figures.stake;
      values.push_back(static_cast<double>(balance) * per_100);
    }
    return values;
  };
  for (const BetKind& kind : BET_KINDS) {
    if (!shown.has(kind.type)) continue;
    chart.series.push_back(
        {kind.name.utf8, kind.colour,
         running([&](const TypeFigures& figures) -> const Figures& {
           return figures.of(kind.type);
         })});
  }
  chart.series.push_back(
      {"合計", TOGETHER_COLOUR,
       running([](const TypeFigures& figures) -> const Figures& {
         return figures.together;
       })});
  if (spans_years(days)) {
    chart.year_marks = true;
    for (std::size_t at = 0; at < days.size(); ++at) {
      if (at == 0 || days[at].year != days[at - 1].year)
        chart.labels.push_back({at + 1, days[at].year});
    }
  } else if (!days.empty()) {
    chart.labels.push_back({0, days.front().label});
    chart.labels.push_back({days.size(), days.back().label});
  }
  html.markup("<figure class=\"balance\">");
  write_line_chart(html, chart);
  html.markup(
      "<figcaption>収支 (払戻額 − 購入額) "
      "の推移。各日の終わりの額を、券種ごとに"
      "全期間の購入額 100 円あたりで (終わりの値は回収率 − 100)。");
  write_legend(html, chart);
  html.markup("</figcaption></figure>\n");
}

// What some days add up to, for their rows and headings.
struct DaysSum {
  std::size_t days = 0;
  long long races = 0, stake = 0, paid = 0;
};

// Serves a year, a month and, as a span of one, a single day, so the figures at each level of the
// list come from the same addition. An empty span gives zeros.
DaysSum sum_of(std::span<const DayLink> days) {
  DaysSum sum;
  for (const DayLink& day : days) {
    ++sum.days;
    sum.races += day.races;
    sum.stake += day.figures.together.stake;
    sum.paid += day.figures.together.paid;
  }
  return sum;
}

// A row's cells after its first: races, and with results the stake, the
// return and the balance.
void write_day_cells(HtmlWriter& html, const DaysSum& sum, bool results) {
  html.markup("<td class=\"n\">").integer(sum.races).markup("</td>");
  // The header in write_year_of_days makes the same choice, two columns without results and five
  // with them; change both together or the cells slip out of their columns.
  if (!results) return;
  html.markup("<td class=\"n money\">")
      .yen(sum.stake)
      .markup("</td><td class=\"n money\">")
      .yen(sum.paid)
      .markup("</td><td class=\"n\">")
      .yen(sum.paid - sum.stake)
      .markup("</td>");
}

// The days of one year: a row a month, then its days, each linked.
void write_year_of_days(HtmlWriter& html, const std::string& folder,
                        std::span<const DayLink> days, bool results,
                        bool open) {
  // `days` must hold at least one day, as the summary takes the year's name from the first.
  // write_days passes only runs that do.
  const DaysSum year = sum_of(days);
  html.markup(open ? Markup("<details class=\"year\" open><summary>")
                   : Markup("<details class=\"year\"><summary>"))
      .text(days.front().year)
      .markup(": ")
      .integer(static_cast<long long>(year.days))
      .markup(" 日、")
      .integer(year.races)
      .markup(" レース");
  if (results) html.markup("、収支 ").yen(year.paid - year.stake).markup("円");
  html.markup(
      "</summary><div class=\"scroll\"><table class=\"days\"><thead><tr>"
      "<th>開催日</th><th>レース<wbr>数</th>");
  if (results) {
    html.markup(
        "<th class=\"money\">購入額</th><th class=\"money\">払戻額</th>"
        "<th>収支</th>");
  }
  html.markup("</tr></thead>\n");
  // Each pass takes one run of days with the same month: months 01, 01, 02 give the runs [0, 2)
  // and [2, 3). The day at `from` always matches itself, so `to` moves at least one step and the
  // loop ends.
  for (std::size_t from = 0; from < days.size();) {
    std::size_t to = from;
    while (to < days.size() && days[to].month == days[from].month) ++to;
    const std::span<const DayLink> month = days.subspan(from, to - from);
    html.markup("<tbody>");
    // An undated meeting has one name for both year and month. The summary shows it already, so a
    // month row would only repeat it.
    if (month.front().month != month.front().year) {
      html.markup("<tr class=\"month\"><th>")
          .text(month.front().month)
          .markup("</th>");
      write_day_cells(html, sum_of(month), results);
      html.markup("</tr>\n");
    }
    for (const DayLink& day : month) {
      // The index lies beside the folder, so its links name the folder first. Both parts go
      // through url_path and not text, as they stand in an address.
      html.markup("<tr><td><a href=\"")
          .url_path(folder)
          .markup("/")
          .url_path(day.file)
          .markup("\">")
          .text(day.label)
          .markup("</a></td>");
      write_day_cells(html, sum_of({&day, 1}), results);
      html.markup("</tr>\n");
    }
    html.markup("</tbody>\n");
    from = to;
  }
  html.markup("</table></div></details>\n");
}

// Splits the days into years and leaves each to write_year_of_days. The section's id is the target
// of the index's #days link.
void write_days(HtmlWriter& html, const std::string& folder,
                const std::vector<DayLink>& days, bool results) {
  html.markup("<section class=\"days\" id=\"days\"><h2>開催日</h2>\n");
  const std::span<const DayLink> all(days);
  std::vector<std::span<const DayLink>> years;
  // Only neighbouring days are compared, so a year that came back after another would get a second
  // fold.
  for (std::size_t from = 0; from < days.size();) {
    std::size_t to = from;
    while (to < days.size() && days[to].year == days[from].year) ++to;
    years.push_back(all.subspan(from, to - from));
    from = to;
  }
  // 40 days over two years are shown open and 41 over two years folded. A single year stays open
  // at any length, since folding it would hide the whole list.
  const bool open = days.size() <= DAYS_UNFOLDED || years.size() == 1;
  for (std::span<const DayLink> year : years)
    write_year_of_days(html, folder, year, results, open);
  html.markup("</section>\n");
}

// The links of a day page: the index, and the days before and after.
void write_day_links(HtmlWriter& html, const std::string& index,
                     const std::vector<DayLink>& days, std::size_t at) {
  // Day pages lie in the folder, so the index is one level up, while the neighbours below are
  // named by file alone.
  html.markup("<p class=\"day-nav\"><a href=\"../")
      .url_path(index)
      .markup("\">← 一覧</a>");
  // The first day gets no link back and the last none forward.
  if (at > 0) {
    html.markup("<a rel=\"prev\" href=\"")
        .url_path(days[at - 1].file)
        .markup("\">← 前の日 ")
        .text(days[at - 1].label)
        .markup("</a>");
  }
  if (at + 1 < days.size()) {
    html.markup("<a rel=\"next\" href=\"")
        .url_path(days[at + 1].file)
        .markup("\">次の日 ")
        .text(days[at + 1].label)
        .markup(" →</a>");
  }
  html.markup("</p>\n");
}

}  // namespace

Status write_day_page(TextWriter& out, const std::string& index,
                      const std::vector<DayLink>& days, std::size_t at,
                      std::span<const PageRace> races,
                      const PageResults& results) {
  const DayLink& day = days[at];
  HtmlWriter html(out);
  write_page_head(html);
  html.markup("<header>");
  write_day_links(html, index, days, at);
  html.markup("<h1>")
      .text(day.label)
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
  if (results.given) {
    html.markup("<section class=\"totals\"><h2>この日の集計</h2>");
    write_totals_table(html, day.figures, results, false);
    html.markup("</section>\n");
  }
  number = 0;
  for (const PageRace& page : races) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    write_race_section(html, page, ++number, results);
  }
  html.markup("</main>\n<footer>");
  write_day_links(html, index, days, at);
  html.markup("</footer>\n</body>\n</html>\n");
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
  html.markup("<nav class=\"toc\">");
  if (results.given) {
    html.markup(
        "<a href=\"#totals\">集計</a><a href=\"#charts\">グラフ</a>"
        "<a href=\"#tables\">表</a>");
    if (results.calibration != nullptr && !results.calibration->rows().empty())
      html.markup("<a href=\"#calibration\">較正</a>");
    if (results.versus != nullptr) html.markup("<a href=\"#versus\">対照</a>");
  }
  html.markup("<a href=\"#days\">開催日</a></nav></header>\n<main>\n");
  if (results.given) {
    html.markup("<section class=\"totals\" id=\"totals\"><h2>集計</h2>");
    write_left_out_note(html, results.left_out, results.small_fields);
    write_no_payouts_note(html, results);
    write_totals_table(html, totals, results, true);
    html.markup(
        "</section>\n<section class=\"charts\" id=\"charts\">"
        "<h2>グラフ</h2>");
    write_rate_charts(html, tables, days, results);
    write_balance_by_day(html, days, results.shown);
    html.markup(
        "</section>\n<section class=\"tables\" id=\"tables\">"
        "<h2>表</h2>");
    write_season_tables(html, tables, results.intervals);
    html.markup("</section>\n");
    write_trust_sections(html, results);
  }
  write_days(html, folder, days, results.given);
  html.markup("</main>\n</body>\n</html>\n");
  html.flush();
}

}  // namespace zoltea
