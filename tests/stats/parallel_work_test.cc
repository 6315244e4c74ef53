// Work shared over threads: every task runs once whatever the threads, and a
// failed allocation on a thread other than the caller's comes back to the
// caller as std::bad_alloc, not as the end of the program.
#include "stats/parallel_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <thread>
#include <vector>

namespace zoltea {
namespace {

TEST(ParallelWork, EveryTaskRunsOnceOnAWorkerOfItsOwn) {
  struct Row {
    std::size_t count;
    int threads;
  };
  for (const Row& row :
       {Row{0, 3}, Row{1, 8}, Row{7, 1}, Row{1000, 0}, Row{1000, 5}}) {
    std::vector<std::atomic<int>> runs(row.count);
    std::atomic<bool> worker_in_range = true;
    share_work(row.count, row.threads, [&](std::size_t number, int worker) {
      ++runs[number];
      if (worker < 0 || worker >= thread_count(row.threads))
        worker_in_range = false;
    });
    for (std::size_t number = 0; number < row.count; ++number)
      EXPECT_EQ(runs[number], 1) << row.count << " " << number;
    EXPECT_TRUE(worker_in_range) << row.count;
  }
}

TEST(ParallelWork, AFailedAllocationOnAnotherThreadIsTheCallers) {
  std::atomic<bool> thrown = false;
  std::atomic<std::size_t> runs = 0;
  const auto task = [&](std::size_t, int worker) {
    ++runs;
    if (thrown) std::this_thread::sleep_for(std::chrono::microseconds(10));
    if (worker != 0) {
      thrown = true;
      throw std::bad_alloc();
    }
    // The calling thread waits for another to fail, so that the failure is
    // surely on another thread.
    const auto start = std::chrono::steady_clock::now();
    while (!thrown &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
      std::this_thread::yield();
  };
  EXPECT_THROW(share_work(100000, 4, task), std::bad_alloc);
  EXPECT_TRUE(thrown);
  // The others stop taking tasks once it has failed.
  EXPECT_LT(runs, 1000u);
}

}  // namespace
}  // namespace zoltea
