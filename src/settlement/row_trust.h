// How far a row of figures can be trusted, from its money by race day: the
// 95 % interval of its 回収率 from a bootstrap over the days (a day's stake
// and return drawn together; stats/rate_intervals.h), and its 黒字日率, the
// share of its days with stake that ended in profit, by which bettors judge
// a method's ride. The rows measured together are resampled on the same
// days, so the rows of one table vary together as they did. The interval's
// cell says where it lies wholly above or below 100 %: a rate that luck
// alone would hardly give.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_writer.h"
#include "stats/day_money.h"
#include "stats/rate_intervals.h"

namespace zoltea {

struct RowTrust {
  ProfitDays days;
  RateInterval interval;  // not defined when no resamples were drawn
};

// Every row's trust; the intervals from `resamples` resamples of `seed`,
// none when `resamples` is 0.
// REQUIRES: every row has the same number of days.
std::vector<RowTrust> measure_rows(std::span<const DayRow> rows, int resamples,
                                   std::uint64_t seed);

// 黒字日率 in percent; none without a day with stake.
std::optional<double> profit_day_rate(const RowTrust& trust);

enum class IntervalSide { straddles, above, below };
// Where the interval lies against 100 %.
IntervalSide side_of(const RateInterval& interval);

// The interval as a text table writes it after the rate: "72.1-130.5" and
// the side's mark (↑ wholly above 100 %, ↓ wholly below), "-" where it is
// not defined; right-aligned in INTERVAL_TEXT_WIDTH.
inline constexpr int INTERVAL_TEXT_WIDTH = 16;
void put_interval(TextWriter& out, const RowTrust& trust);
// The column's heading, 95%区間, over the interval's ends.
void put_interval_heading(TextWriter& out);

// 黒字日率 as a text table writes it: "%5.1f", "-" for none.
inline constexpr int PROFIT_DAYS_TEXT_WIDTH = 10;
inline constexpr std::string_view PROFIT_DAYS_TEXT_HEADING =
    "\x8D\x95\x8E\x9A\x93\xFA\x97\xA6";  // 黒字日率
void put_profit_day_rate(TextWriter& out, const RowTrust& trust);

// The CSV's columns of a row's trust (the names with a comma before each;
// the values likewise, percent with one decimal, empty for none).
inline constexpr std::string_view TRUST_CSV_NAMES =
    ",return_rate_low,return_rate_high,profit_day_rate";
std::string trust_csv_text(const RowTrust& trust);

}  // namespace zoltea
