// The sweep's heat maps: for a row (a bet type, or the chosen types
// together), the 回収率 of every setting over the two lines that the grid
// varies most, the other two held at the chosen setting's values, coloured
// by its difference from the method's own setting's on one scale for every
// map (heat_scale.h), and only where the difference holds after the
// step-down test of the sweep's CSV (adjusted_p), with its key saying both;
// the chosen setting and the method's own outlined, or a note where the own
// is off the slice shown; the settings below the fewest bets marked, as
// left out of the choice; and the two settings' figures beside.
#pragma once

#include "base/status.h"
#include "view/html_writer.h"
#include "view/sweep_page_grid.h"

namespace zoltea {

// The maps' own style: the cells by their band of difference (reds below
// the own setting, greens from it, lightest first), those left neutral, the
// settings left out of the choice, the
// marks, and the key. A map and its tables scroll inside their boxes, on a
// phone too, and keep the body text's size there; a map whose chosen
// setting stands in the right half of its columns opens scrolled to its
// right end (an rtl box, the table in it ltr), so that the chosen setting
// is in view without script, and the row headings stay in view as it
// scrolls.
inline constexpr Markup SWEEP_MAP_STYLE = R"(
.map { overflow-x: auto; }
.map.from-end { direction: rtl; }
.map.from-end > table { direction: ltr; margin-left: 0; margin-right: auto; }
table.heat tbody th, table.heat thead th:first-child { position: sticky; left: 0; background: #fff; }
table.heat th.chosen-line { font-weight: bold; color: #222; }
table.heat td { text-align: right; border: 1px solid #fff; min-width: 3.2rem; }
table.heat th { font-weight: normal; color: #555; }
@media (max-width: 30rem) { table.heat td, table.heat th { font-size: 1rem; padding: 0.1rem 0.3rem; } }
.r0 { background: #fee5d9; } .r1 { background: #fcc5b0; } .r2 { background: #fca487; }
.r3 { background: #fb8060; } .r4 { background: #f15a42; } .r5 { background: #de3329; color: #fff; }
.r6 { background: #bb1b1f; color: #fff; } .r7 { background: #8e0d15; color: #fff; }
.g0 { background: #e5f5e0; } .g1 { background: #c4e8bc; } .g2 { background: #9fd696; }
.g3 { background: #76c272; } .g4 { background: #4aa95a; } .g5 { background: #2a8c46; color: #fff; }
.g6 { background: #137234; color: #fff; } .g7 { background: #00541f; color: #fff; }
.hn { background: #eee; color: #888; }
.ns { background: #fff; color: #333; box-shadow: inset 0 0 0 1px #e4e4e4; }
.few { background: repeating-linear-gradient(135deg, #f7f7f7 0 4px, #dcdcdc 4px 8px); color: #555; }
td.seed { outline: 3px solid #2f6fb5; outline-offset: -3px; }
td.chosen { outline: 3px solid #222; outline-offset: -3px; font-weight: bold; }
.key-seed { color: #2f6fb5; } .key-chosen { font-weight: bold; }
.key-lead { margin: 0.5rem 0 0; }
ul.key { list-style: none; padding: 0; margin: 0.25rem 0 0.5rem; display: flex; flex-wrap: wrap; gap: 0.2rem 0.9rem; }
ul.key li { white-space: nowrap; }
ul.key .sw { display: inline-block; width: 1.2em; height: 1.2em; vertical-align: -0.2em;
  margin-right: 0.3rem; border: 1px solid #ccc; }
ul.key li.own { outline: 2px solid #2f6fb5; outline-offset: 2px; }
)";

// The section of row `kind`, "map-<its id>" by id. Stops at an interrupt,
// between the map's rows.
Status write_heat_map_section(HtmlWriter& html, const SweepPageGrid& grid,
                              int kind);

}  // namespace zoltea
