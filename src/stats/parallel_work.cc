#include "stats/parallel_work.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace zoltea {

int thread_count(int threads) {
  if (threads > 0) return threads;
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void share_work(std::size_t count, int threads, StopAsked stop,
                const std::function<void(std::size_t, int)>& task) {
  const int workers = static_cast<int>(
      std::min<std::size_t>(static_cast<std::size_t>(thread_count(threads)),
                            std::max<std::size_t>(count, 1)));
  std::atomic<std::size_t> next = 0;
  // A failed allocation on another thread would end the program there; it
  // stops the work and is the caller's, as on the calling thread.
  std::atomic<bool> out_of_memory = false;
  const auto work = [&](int worker) {
    try {
      for (std::size_t number; (number = next.fetch_add(1)) < count;) {
        if (stop_asked(stop)) {
          next = count;
          return;
        }
        task(number, worker);
      }
    } catch (const std::bad_alloc&) {
      out_of_memory = true;
      next = count;
    }
  };
  {
    std::vector<std::jthread> others;
    try {
      for (int worker = 1; worker < workers; ++worker)
        others.emplace_back(work, worker);
    } catch (const std::system_error&) {
      // No room for another thread (a memory limit): the ones there are do
      // the work.
    }
    work(0);
  }
  if (out_of_memory) throw std::bad_alloc();
}

}  // namespace zoltea
