#include "view/chart_geometry.h"

#include <algorithm>

namespace zoltea {

double ShareChart::bar_width(double share) const {
  return std::max(0.0, share) / largest * BAR_SPACE;
}

ShareChart share_chart(const ReportRace& race) {
  double largest = 1.0;
  for (int at = 0; at < race.runner_count; ++at) {
    largest =
        std::max({largest, race.rows[at].win_share, race.rows[at].place_share});
  }
  return {largest, ShareChart::TOP + ShareChart::ROW * race.runner_count + 8};
}

double IndexChart::x_of(double index) const {
  return LABEL + std::max(0.0, index) / scale * SPACE;
}

IndexChart index_chart(const ReportRace& race) {
  return {std::max({100.0, race.win_index, race.place_index,
                    race.lines.index_line}) *
          1.05};
}

double BalanceChart::x_of(std::size_t at) const {
  return LEFT + (balance.size() > 1
                     ? WIDTH * static_cast<double>(at) /
                           static_cast<double>(balance.size() - 1)
                     : 0.0);
}

double BalanceChart::y_of(double value) const {
  const double span = high - low > 0 ? high - low : 1.0;
  return TOP + HEIGHT * (high - value) / span;
}

BalanceChart balance_chart(const std::vector<long long>& changes) {
  BalanceChart chart;
  chart.balance = {0};
  for (long long change : changes)
    chart.balance.push_back(chart.balance.back() + change);
  const auto [low_at, high_at] =
      std::minmax_element(chart.balance.begin(), chart.balance.end());
  chart.low = static_cast<double>(std::min(*low_at, 0LL));
  chart.high = static_cast<double>(std::max(*high_at, 0LL));
  return chart;
}

}  // namespace zoltea
