#include "view/sweep_page.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string_view>

#include "platform/interrupt.h"
#include "platform/shift_jis.h"
#include "race/screening_lines.h"
#include "report/screening_line.h"
#include "settlement/bet_words.h"
#include "settlement/settle_texts.h"
#include "settlement/totals.h"
#include "text/number_format.h"
#include "view/html_writer.h"
#include "view/page_writer.h"

namespace zoltea {

namespace {

constexpr std::string_view SWEEP_CSV_HEADER =
    "index_line,pair_low,pair_high,third_above,bet_type,races,bets,hits,stake,"
    "return,return_rate,hit_rate,max_drawdown";
constexpr int SWEEP_CSV_CELLS = 13;

// The row kinds' CSV words and page names.
constexpr std::string_view ROW_WORDS[SWEEP_ROW_KINDS] = {
    "win", "place", "quinella", "bracket_quinella", "chosen"};
constexpr Markup ROW_NAMES[SWEEP_ROW_KINDS] = {"単勝", "複勝", "馬連", "枠連",
                                               "選んだ券種の合計"};
constexpr Markup LINE_NAMES[4] = {"指数", "◎○相手の下限", "◎○相手の上限",
                                  "▲相手の下限"};
constexpr int CHOSEN_ROW = 4;

// The page's own style: the heat map's cells by 回収率, and the marks.
constexpr Markup HEAT_STYLE = R"(
table.heat td { text-align: right; border: 1px solid #fff; min-width: 3.2rem; }
@media (max-width: 30rem) { table.heat td { min-width: 0; } }
table.heat th { font-weight: normal; color: #555; }
.h0 { background: #d7301f; color: #fff; } .h1 { background: #fc8d59; }
.h2 { background: #fdcc8a; } .h3 { background: #fef0d9; }
.h4 { background: #d9f0d3; } .h5 { background: #a6dba0; }
.h6 { background: #1b7837; color: #fff; } .hn { background: #eee; color: #888; }
td.seed { outline: 3px solid #2f6fb5; outline-offset: -3px; }
td.chosen { outline: 3px solid #222; outline-offset: -3px; font-weight: bold; }
.key-seed { color: #2f6fb5; } .key-chosen { font-weight: bold; }
)";

std::string sjis(std::string_view utf8) { return shift_jis_from_utf8(utf8); }

Status row_fault(long long line) {
  return Status::failure(integer_text(line) +
                         sjis("行目がkestramo-sweepのCSVの行ではありません。"));
}

bool read_count(std::string_view text, long long& value) {
  if (text.empty()) return false;
  const auto read =
      std::from_chars(text.data(), text.data() + text.size(), value);
  return read.ec == std::errc() && read.ptr == text.data() + text.size() &&
         value >= 0;
}

std::vector<std::string_view> cells_of(std::string_view line) {
  std::vector<std::string_view> cells;
  for (;;) {
    const std::size_t comma = line.find(',');
    cells.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) return cells;
    line.remove_prefix(comma + 1);
  }
}

std::optional<double> rate_of(const SweepCsvRow& row) {
  if (!row.given || row.stake == 0) return std::nullopt;
  return percent(row.paid, row.stake);
}

Markup heat_class(std::optional<double> rate) {
  if (!rate) return "hn";
  const double r = *rate;
  return r < 50    ? Markup("h0")
         : r < 70  ? Markup("h1")
         : r < 85  ? Markup("h2")
         : r < 100 ? Markup("h3")
         : r < 115 ? Markup("h4")
         : r < 130 ? Markup("h5")
                   : Markup("h6");
}

void write_lines_text(HtmlWriter& html, const std::array<double, 4>& lines) {
  html.markup("指数&lt;")
      .text(screening_value_text(lines[0]))
      .markup("、◎○相手 ")
      .text(screening_value_text(lines[1]))
      .markup("&lt;単勝得票率&lt;")
      .text(screening_value_text(lines[2]))
      .markup("、▲相手 単勝得票率&gt;")
      .text(screening_value_text(lines[3]));
}

void write_figures_row(HtmlWriter& html, Markup name, const SweepCsvRow& row) {
  constexpr Markup CELL = "<td class=\"n\">", CELL_END = "</td>";
  // Money hides at a phone's width, as on the report's pages.
  constexpr Markup MONEY = "<td class=\"n money\">";
  html.markup("<tr><th>").markup(name).markup("</th>");
  for (long long value : {row.races, row.bets, row.hits}) {
    html.markup(CELL).integer(value).markup(CELL_END);
  }
  html.markup(MONEY).yen(row.stake).markup(CELL_END);
  html.markup(MONEY).yen(row.paid).markup(CELL_END);
  html.markup(CELL);
  write_rate(html, row.paid, row.stake);
  html.markup(CELL_END).markup(CELL);
  write_rate(html, row.hits, row.bets);
  html.markup(CELL_END)
      .markup(MONEY)
      .yen(row.max_drawdown)
      .markup("</td></tr>");
}

}  // namespace

Status read_sweep_csv(ByteSource& source, std::vector<SweepCsvSetting>& table) {
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    const ReadResult read = source.read_some(buffer, sizeof buffer);
    if (read.error != 0) {
      return Status::failure_with_errno(
          sjis("CSVﾌｧｲﾙ読込み処理が異常終了しました。"), read.error);
    }
    if (read.count == 0) break;
    bytes.append(buffer, read.count);
  }
  std::map<std::array<double, 4>, std::size_t> setting_at;
  std::string_view rest = bytes;
  long long line_number = 0;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{}
                                         : rest.substr(end + 1);
    ++line_number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line_number == 1) {
      if (line != SWEEP_CSV_HEADER) return row_fault(line_number);
      continue;
    }
    const std::vector<std::string_view> cells = cells_of(line);
    if (cells.size() != SWEEP_CSV_CELLS) return row_fault(line_number);
    std::array<double, 4> lines;
    for (int at = 0; at < 4; ++at) {
      if (!read_screening_value(cells[at], lines[at]))
        return row_fault(line_number);
    }
    const auto kind =
        std::find(std::begin(ROW_WORDS), std::end(ROW_WORDS), cells[4]);
    if (kind == std::end(ROW_WORDS)) return row_fault(line_number);
    SweepCsvRow row;
    row.given = true;
    long long* counts[] = {&row.races, &row.bets, &row.hits, &row.stake,
                           &row.paid};
    for (int at = 0; at < 5; ++at) {
      if (!read_count(cells[5 + at], *counts[at]))
        return row_fault(line_number);
    }
    if (!read_count(cells[12], row.max_drawdown)) return row_fault(line_number);
    const auto [found, added] = setting_at.try_emplace(lines, table.size());
    if (added) table.push_back({lines, {}});
    table[found->second].rows[kind - std::begin(ROW_WORDS)] = row;
  }
  if (table.empty()) {
    return Status::failure(sjis("CSVの表に基準の行が1行もありません。"));
  }
  return Status::ok();
}

Status write_sweep_page(TextWriter& out,
                        const std::vector<SweepCsvSetting>& table) {
  // The values each line takes, and the two lines that vary most.
  std::array<std::vector<double>, 4> values;
  for (const SweepCsvSetting& setting : table) {
    for (int line = 0; line < 4; ++line)
      values[line].push_back(setting.lines[line]);
  }
  for (std::vector<double>& each : values) {
    std::sort(each.begin(), each.end());
    each.erase(std::unique(each.begin(), each.end()), each.end());
  }
  std::array<int, 4> order = {0, 1, 2, 3};
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return values[a].size() > values[b].size();
  });
  const int across = order[0], down = order[1];

  // The chosen setting, and the method's own.
  const SweepCsvSetting* chosen = nullptr;
  std::optional<double> best;
  for (int pass = 0; pass < 2 && chosen == nullptr; ++pass) {
    for (const SweepCsvSetting& setting : table) {
      const SweepCsvRow& row = setting.rows[CHOSEN_ROW];
      const auto rate = rate_of(row);
      if (!rate || (pass == 0 && row.bets < MIN_CHOSEN_BETS)) continue;
      if (!best || *rate > *best) {
        best = rate;
        chosen = &setting;
      }
    }
  }
  if (chosen == nullptr) chosen = &table.front();
  const std::array<double, 4> own = {DEFAULT_INDEX_LINE, DEFAULT_PAIR_LOW,
                                     DEFAULT_PAIR_HIGH, DEFAULT_THIRD_ABOVE};
  const SweepCsvSetting* seed = nullptr;
  std::map<std::array<double, 4>, const SweepCsvSetting*> by_lines;
  for (const SweepCsvSetting& setting : table) {
    by_lines[setting.lines] = &setting;
    if (setting.lines == own) seed = &setting;
  }

  HtmlWriter html(out);
  write_page_head(html, HEAT_STYLE);
  html.markup("<header><h1>ゾルテア kestramo-sweep</h1><p>")
      .integer(static_cast<long long>(table.size()))
      .markup(
          " 通りの基準。<span class=\"key-chosen\">太枠</span>: 選んだ基準 (")
      .integer(MIN_CHOSEN_BETS)
      .markup(
          " 点以上で、選んだ券種の合計の回収率がいちばん高いもの。標本内の値で"
          "す)、"
          "<span class=\"key-seed\">青枠</span>: "
          "既定の基準。</p><p>選んだ基準: ");
  write_lines_text(html, chosen->lines);
  html.markup("</p></header>\n<main>\n");
  for (int kind = 0; kind < SWEEP_ROW_KINDS; ++kind) {
    html.markup("<section class=\"heat\"><h2>")
        .markup(ROW_NAMES[kind])
        .markup(" の回収率</h2><p>横: ")
        .markup(LINE_NAMES[across])
        .markup("、縦: ")
        .markup(LINE_NAMES[down]);
    for (int line = 0; line < 4; ++line) {
      if (line == across || line == down) continue;
      html.markup("、")
          .markup(LINE_NAMES[line])
          .markup(" ")
          .text(screening_value_text(chosen->lines[line]));
    }
    html.markup(
        "</p><div class=\"scroll\"><table class=\"heat\"><thead><tr><th></th>");
    for (double x : values[across])
      html.markup("<th>").text(screening_value_text(x)).markup("</th>");
    html.markup("</tr></thead><tbody>\n");
    for (double y : values[down]) {
      if (interrupt_signal() != 0) return stopped_by_interrupt();
      html.markup("<tr><th>").text(screening_value_text(y)).markup("</th>");
      for (double x : values[across]) {
        std::array<double, 4> lines = chosen->lines;
        lines[across] = x;
        lines[down] = y;
        const auto found = by_lines.find(lines);
        const SweepCsvSetting* setting =
            found == by_lines.end() ? nullptr : found->second;
        const std::optional<double> rate =
            setting != nullptr ? rate_of(setting->rows[kind]) : std::nullopt;
        html.markup("<td class=\"").markup(heat_class(rate));
        if (setting == chosen) html.markup(" chosen");
        if (setting != nullptr && setting == seed) html.markup(" seed");
        html.markup("\">");
        if (rate) {
          html.decimal(*rate);
        } else {
          html.markup("-");
        }
        html.markup("</td>");
      }
      html.markup("</tr>\n");
    }
    html.markup(
        "</tbody></table></div><div "
        "class=\"scroll\"><table><thead><tr><th></th>"
        "<th>レース数</th><th>点数</th><th>的中</th><th "
        "class=\"money\">購入額</th>"
        "<th class=\"money\">払戻額</th><th>回収率</th><th>的中率</th>"
        "<th class=\"money\">最大ドローダウン</th>"
        "</tr></thead><tbody>");
    write_figures_row(html, "選んだ基準", chosen->rows[kind]);
    if (seed != nullptr)
      write_figures_row(html, "既定の基準", seed->rows[kind]);
    html.markup("</tbody></table></div></section>\n");
  }
  html.markup("</main>\n</body>\n</html>\n");
  html.flush();
  return Status::ok();
}

}  // namespace zoltea
