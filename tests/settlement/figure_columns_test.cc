// The table of figure columns as its users rely on it: every name and
// heading tells one column apart and fits its width, each column of a
// member of Figures shows that member and no other column does, the rates
// and the mean follow from the rest, and no output's list names a column
// twice.
#include "settlement/figure_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "settlement/sweep_csv.h"

namespace zoltea {
namespace {

TEST(FigureColumns, EveryNameAndHeadingIsOneColumnsAndFitsItsWidth) {
  std::set<std::string_view> csv, text, page;
  for (const FigureColumnSpec& spec : FIGURE_COLUMNS) {
    EXPECT_TRUE(csv.insert(spec.csv).second) << spec.csv;
    EXPECT_TRUE(text.insert(spec.text_heading).second) << spec.csv;
    EXPECT_TRUE(page.insert(spec.page_heading).second) << spec.csv;
    // A CSV name needs no quoting, in any reader.
    EXPECT_FALSE(spec.csv.empty());
    EXPECT_EQ(spec.csv.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"),
              std::string_view::npos)
        << spec.csv;
    // Right-aligned with a blank at least before it, so that two headings
    // never run together.
    EXPECT_LT(spec.text_heading.size(),
              static_cast<std::size_t>(spec.text_width))
        << spec.csv;
    // Only yen gives way to the rates on a phone.
    if (spec.money) {
      EXPECT_EQ(spec.form, FigureForm::yen) << spec.csv;
    }
  }
}

TEST(FigureColumns, EachKeptColumnShowsItsOwnMemberAndTheRestFollow) {
  Figures figures;
  figures.races = 7;
  figures.bets = 40;
  figures.hits = 8;
  figures.stake = 4000;
  figures.paid = 5000;
  figures.longest_losing_run = 11;
  figures.max_drawdown = 1300;
  figures.refunds = 2;
  figures.refunded = 200;
  std::vector<long long Figures::*> kept;
  for (const FigureColumnSpec& spec : FIGURE_COLUMNS) {
    const FigureValue value = figure_value(figures, spec.column);
    EXPECT_TRUE(value.given) << spec.csv;
    EXPECT_EQ(value.form, spec.form) << spec.csv;
    if (spec.kept == nullptr) continue;
    EXPECT_EQ(std::find(kept.begin(), kept.end(), spec.kept), kept.end())
        << spec.csv;
    kept.push_back(spec.kept);
    EXPECT_NE(spec.form, FigureForm::rate) << spec.csv;
    EXPECT_EQ(value.integer, figures.*spec.kept) << spec.csv;
  }
  // The rates and the mean, from the members.
  EXPECT_EQ(figure_value(figures, FigureColumn::return_rate).rate, 125.0);
  EXPECT_EQ(figure_value(figures, FigureColumn::hit_rate).rate, 20.0);
  EXPECT_EQ(figure_value(figures, FigureColumn::mean_payout).integer, 625);
  // Of no bet and no hit, none of them is given.
  const Figures none;
  for (FigureColumn column : {FigureColumn::return_rate, FigureColumn::hit_rate,
                              FigureColumn::mean_payout}) {
    EXPECT_FALSE(figure_value(none, column).given) << spec_of(column).csv;
    EXPECT_EQ(figure_csv_text(none, column), "") << spec_of(column).csv;
  }
}

TEST(FigureColumns, NoOutputsListNamesAColumnTwice) {
  const std::span<const FigureColumn> lists[] = {
      TOTALS_COLUMNS, SEASON_COLUMNS, SUMMARY_CSV_COLUMNS, SWEEP_COLUMNS};
  for (std::span<const FigureColumn> list : lists) {
    std::set<FigureColumn> seen;
    for (FigureColumn column : list)
      EXPECT_TRUE(seen.insert(column).second) << figure_csv_names(list);
  }
}

}  // namespace
}  // namespace zoltea
