/*
 * Turns rows of money by day into counts of profitable days and bootstrap intervals, and writes
 * them as cells of a text table or of the CSV. measure_rows fills the RowTrust that the writers
 * then read. Interval ends are held as fractions, 1.0 being 100 %, and become percent as they are
 * written; profit_day_rate gives percent already.
 */
#include "settlement/row_trust.h"

#include "text/columns.h"
#include "text/number_format.h"

namespace zoltea {

namespace {

std::string percent_text(double rate, int width) {
  return std::string(format_one_decimal(rate * 100.0, width).view());
}

// The interval's ends in percent, one decimal, as the outputs write them.
std::string interval_text(const RateInterval& interval) {
  return percent_text(interval.low, 1) + "-" + percent_text(interval.high, 1);
}

}  // namespace

std::vector<RowTrust> measure_rows(std::span<const DayRow> rows, int resamples,
                                   std::uint64_t seed) {
  std::vector<RowTrust> trust(rows.size());
  for (std::size_t at = 0; at < rows.size(); ++at)
    trust[at].days = profit_days(rows[at]);
  // All rows have the same number of days, so the first one tells whether there is a day to draw.
  // The rows returned here have their days counted but no interval.
  if (resamples == 0 || rows.empty() || rows[0].empty()) return trust;
  const ResampleOptions options = {resamples, seed, 0};
  const std::vector<RateInterval> intervals =
      rate_intervals(rows, options, IntervalMethod::bca);
  for (std::size_t at = 0; at < rows.size(); ++at)
    trust[at].interval = intervals[at];
  return trust;
}

std::optional<double> profit_day_rate(const RowTrust& trust) {
  // Avoids a division by zero; 3 profitable days of 12 with stake give 25.0.
  if (trust.days.with_stake == 0) return std::nullopt;
  return static_cast<double>(trust.days.profitable) * 100.0 /
         static_cast<double>(trust.days.with_stake);
}

IntervalSide side_of(const RateInterval& interval) {
  if (!interval.defined) return IntervalSide::straddles;
  // The comparisons are strict: an interval that ends exactly at 1.0 straddles.
  if (interval.low > 1.0) return IntervalSide::above;
  if (interval.high < 1.0) return IntervalSide::below;
  return IntervalSide::straddles;
}

void put_interval(TextWriter& out, const RowTrust& trust) {
  if (!trust.interval.defined) {
    // The last two columns are the mark's, a two-byte character: 14 and 2 fill the 16 with or
    // without it.
    put_right(out, "-", INTERVAL_TEXT_WIDTH - 2);
    out.put("  ");
    return;
  }
  put_right(out, interval_text(trust.interval), INTERVAL_TEXT_WIDTH - 2);
  switch (side_of(trust.interval)) {
    case IntervalSide::above:
      out.put("\x81\xAA");  // ↑
      break;
    case IntervalSide::below:
      out.put("\x81\xAB");  // ↓
      break;
    case IntervalSide::straddles:
      out.put("  ");
      break;
  }
}

void put_interval_heading(TextWriter& out) {
  put_right(out, "95%\x8B\xE6\x8A\xD4", INTERVAL_TEXT_WIDTH - 2);  // 95%区間
  out.put("  ");
}

void put_profit_day_rate(TextWriter& out, const RowTrust& trust) {
  const std::optional<double> rate = profit_day_rate(trust);
  put_right(out, rate ? std::string(format_one_decimal(*rate, 5).view()) : "-",
            PROFIT_DAYS_TEXT_WIDTH);
}

std::string trust_csv_text(const RowTrust& trust) {
  // Three commas are written whatever is missing, to stay in step with TRUST_CSV_NAMES:
  // ",72.1,130.5,25.0" in full, ",,," with no value.
  std::string text = ",";
  if (trust.interval.defined) {
    text += percent_text(trust.interval.low, 1);
    text += ',';
    text += percent_text(trust.interval.high, 1);
  } else {
    text += ',';
  }
  text += ',';
  if (const std::optional<double> rate = profit_day_rate(trust))
    text += format_one_decimal(*rate, 1).view();
  return text;
}

}  // namespace zoltea
