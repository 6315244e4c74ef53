/*
 * Writes the whole page in one pass, from the head to the closing tags. The grid is worked out
 * once from the CSV and then shared by the notes, the links, the heat maps and the section out of
 * sample, while the luck section reads the CSV's facts directly. The grid points into the CSV,
 * which must outlive the call.
 */
#include "view/sweep_page.h"

#include "platform/interrupt.h"
#include "view/html_writer.h"
#include "view/page_writer.h"
#include "view/sweep_heat_maps.h"
#include "view/sweep_luck.h"
#include "view/sweep_out_of_sample.h"
#include "view/sweep_page_grid.h"
#include "view/sweep_run_facts.h"

namespace zoltea {

Status write_sweep_page(TextWriter& out, const SweepCsv& csv) {
  const SweepPageGrid grid = sweep_page_grid(csv);
  HtmlWriter html(out);
  write_page_head(html, SWEEP_MAP_STYLE);
  html.markup("<header><h1>ゾルテア kestramo-sweep</h1>\n");
  write_sweep_run_facts(html, csv);
  html.markup(
          "<p><span class=\"key-chosen\">太枠</span>: 選んだ基準 "
          "(選んだ券種の合計"
          "が ")
      .integer(csv.run.min_bets)
      .markup(
          " 点以上の基準のうち、その回収率がいちばん高いもの。標本内の値です)、"
          "<span class=\"key-seed\">青枠</span>: 既定の基準、斜線: 合計が ")
      .integer(csv.run.min_bets)
      .markup(" 点に届かず、選ぶ対象から外した基準。</p><p>選んだ基準: ");
  if (grid.chosen != nullptr) {
    write_line_values(html, grid.held);
  } else {
    html.markup("なし (最少点数に届く基準がありません)");
  }
  html.markup("</p>\n");
  // Default-constructed lines are the method's own setting. Where the grid lacks it no cell can be
  // outlined in blue, so its values are given here instead.
  if (grid.seed == nullptr) {
    html.markup("<p class=\"note\">既定の基準 (");
    write_line_values(html, line_values(ScreeningLines{}));
    html.markup(") は格子にありません。</p>\n");
  }
  write_left_out_note(html, grid.left_out, csv.run.small_fields);
  html.markup("<nav class=\"toc\">");
  // Each link must be written under the same condition as its section below, or it would point to
  // an id that isn't on the page.
  for (int kind = 0; kind < SWEEP_ROW_KINDS; ++kind) {
    if (!page_shows_row(grid, kind)) continue;
    html.markup("<a href=\"#map-")
        .text(sweep_row_id(kind))
        .markup("\">")
        .text(sweep_row_name(kind))
        .markup("</a>");
  }
  if (!csv.periods.empty())
    html.markup("<a href=\"#out-of-sample\">標本外の成績</a>");
  if (csv.luck.given) html.markup("<a href=\"#luck\">偶然の検定</a>");
  html.markup("</nav></header>\n<main>\n");
  for (int kind = 0; kind < SWEEP_ROW_KINDS; ++kind) {
    // Leaving here or on a failed map skips the closing tags and the flush, so the output is a
    // whole page only when the status is ok.
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    if (!page_shows_row(grid, kind)) continue;
    const Status written = write_heat_map_section(html, grid, kind);
    if (!written.is_ok()) return written;
  }
  write_sweep_out_of_sample(html, csv, grid);
  write_sweep_luck(html, csv.luck);
  html.markup("</main>\n</body>\n</html>\n");
  html.flush();
  return Status::ok();
}

}  // namespace zoltea
