#include "stats/parallel_work.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace zoltea {

int thread_count(int threads) {
  if (threads > 0) return threads;
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void share_work(std::size_t count, int threads,
                const std::function<void(std::size_t, int)>& task) {
  const int workers = static_cast<int>(
      std::min<std::size_t>(static_cast<std::size_t>(thread_count(threads)),
                            std::max<std::size_t>(count, 1)));
  std::atomic<std::size_t> next = 0;
  const auto work = [&](int worker) {
    for (std::size_t number; (number = next.fetch_add(1)) < count;)
      task(number, worker);
  };
  std::vector<std::jthread> others;
  for (int worker = 1; worker < workers; ++worker)
    others.emplace_back(work, worker);
  work(0);
}

}  // namespace zoltea
