// The page of kestramo-view: one self-contained HTML5 document (UTF-8, its CSS
// inline, its charts inline SVG, no script) with a section per race of the
// report: the header, the horse table, the chart of every horse's win share
// beside its place share with the marked horses picked out, the two indices
// against the 50.0 line, the picks; and, given results, what each bet paid,
// the totals per bet type and the running balance over the races.
#pragma once

#include <vector>

#include "base/status.h"
#include "platform/text_writer.h"
#include "race/screening_lines.h"
#include "settlement/bet.h"
#include "settlement/figures.h"
#include "settlement/hr_record.h"
#include "settlement/report_reader.h"
#include "settlement/settle_step.h"
#include "view/html_writer.h"

namespace zoltea {

// What the pages show of the results: none when no HR files were given,
// else the bets of these types.
struct PageResults {
  bool given = false;
  BetTypes shown;
};

struct PageRace {
  ReportRace race;
  Settled settlement = Settled::not_asked;
  RaceBets bets{};    // when settled
  HrRecord record{};  // when settled
};

// The pieces of every page of the view, for the pages of a season too.
// The document's head (its style inline, and a page's own after it) and the
// opening of its body.
void write_page_head(HtmlWriter& html, Markup own_style = "");
// One race of the report, as section `number` of its page.
void write_race_section(HtmlWriter& html, const PageRace& page, int number,
                        const PageResults& results);
// The totals per bet type and in all.
void write_totals_table(HtmlWriter& html, const TypeFigures& totals,
                        BetTypes shown);
// Where the report was screened on other lines than the method's own, a
// line that names them.
void write_screening_note(HtmlWriter& html, const ScreeningLines& lines);

// Stops at an interrupt, between races.
// REQUIRES: `totals` adds up the settled races, when results are given.
Status write_page(TextWriter& out, const std::vector<PageRace>& races,
                  const PageResults& results, const TypeFigures& totals);

}  // namespace zoltea
