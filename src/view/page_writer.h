// The page of kestramo-view: one self-contained HTML5 document (UTF-8, its CSS
// inline, its charts inline SVG, no script) with a section per race of the
// report: the header, the horse table, the chart of every horse's win share
// beside its place share with the marked horses picked out, the two indices
// against the report's index line (50.0, or the one its screening line
// names, which the page's head names too), the picks; and, given results,
// what each bet paid, and at the head the totals per bet type with their
// intervals, the running balance over the races, the calibration and the
// report against another. The pieces are the season's pages' too
// (season_pages.h). Chart text is the size of the body text at any width
// (chart_geometry.h).
#pragma once

#include <cstdint>
#include <vector>

#include "base/status.h"
#include "platform/text_writer.h"
#include "race/screening_lines.h"
#include "settlement/bet.h"
#include "settlement/calibration_tables.h"
#include "settlement/figures.h"
#include "settlement/hr_record.h"
#include "settlement/report_reader.h"
#include "settlement/season_tables.h"
#include "settlement/settle_step.h"
#include "view/html_writer.h"
#include "view/versus_table.h"

namespace zoltea {

// What the pages show of the results: none when no HR files were given,
// else the bets of the types bought. A type that the run may buy but of
// which it bought none (the 枠連 of a run that buys a small field's pairs as
// 馬連) is left out, and the totals say why, once.
//
// And how far the figures can be trusted: the season's tables once measured
// (their rows' intervals and 黒字日率, and the totals'), whether intervals
// were drawn, the calibration of the marks and the market, and the report
// set against another (--versus); each null where the run has none.
struct PageResults {
  bool given = false;
  BetTypes shown;
  BetTypes left_out;
  SmallFieldPairs small_fields = SmallFieldPairs::quinella;
  const SeasonTables* tables = nullptr;
  bool intervals = false;
  int resamples = 0;  // of the intervals, and their seed
  std::uint64_t seed = 0;
  const CalibrationTables* calibration = nullptr;
  const PageVersus* versus = nullptr;
  long long races = 0;       // of the report
  long long no_payouts = 0;  // of them, found in no HR file
};

// The results of a run bought by `rules` whose settled bets add up to
// `totals`: a type is bought where a bet of it was sold or refunded.
PageResults page_results(const BuyingRules& rules, const TypeFigures& totals);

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
// The totals per bet type and in all; with their trust where `trusted` and
// the season's tables of `results` are measured (the run's totals, not a
// day's).
void write_totals_table(HtmlWriter& html, const TypeFigures& totals,
                        const PageResults& results, bool trusted);
// After the totals and the season's tables: the calibration and the report
// against another, where the run has them.
void write_trust_sections(HtmlWriter& html, const PageResults& results);
// How many of the report's races the totals leave out for want of payouts,
// above the totals; nothing where every race found its payouts.
void write_no_payouts_note(HtmlWriter& html, const PageResults& results);
// Why the types of `left_out` have no rows, charts or maps; nothing where
// none is left out.
void write_left_out_note(HtmlWriter& html, BetTypes left_out,
                         SmallFieldPairs small_fields);
// "<span class="pair">03-11</span>": a pair that a line never breaks.
void write_pair(HtmlWriter& html, int first, int second);
// Where the report was screened on other lines than the method's own, a
// line that names them.
void write_screening_note(HtmlWriter& html, const ScreeningLines& lines);

// Stops at an interrupt, between races.
// REQUIRES: `totals` adds up the settled races, when results are given.
Status write_page(TextWriter& out, const std::vector<PageRace>& races,
                  const PageResults& results, const TypeFigures& totals);

}  // namespace zoltea
