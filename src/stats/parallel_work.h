// Work shared over threads: tasks numbered 0..count-1, taken in turn by
// each thread as it comes free. The statistics give each task its own
// outputs (a block of resamples, a row) and compute it alone, so an answer
// is the same at any number of threads.
#pragma once

#include <cstddef>
#include <functional>

namespace zoltea {

// Whether the rest of the work is wanted still, asked before each task: null
// for always, or a function that says true once it is not, and from then on
// (a run that an interrupt stops, which would otherwise wait seconds for
// 100,000 resamples). A statistic whose work stopped so returns at once what it
// has, which is of no use: the caller that stops it drops it.
using StopAsked = bool (*)();

inline bool stop_asked(StopAsked stop) { return stop != nullptr && stop(); }

// Every core when `threads` is 0.
int thread_count(int threads);

// Runs task(number, worker) for every number in [0, count), on at most
// `threads` threads (0: every core) of which worker is the index, 0 being the
// calling thread; returns when all are done, or once `stop` asks it to and
// the tasks under way have ended. A task that fails to allocate,
// on any thread, stops the others taking more, and share_work then throws
// std::bad_alloc on the calling thread; where no other thread can be
// started, those there are do the work.
void share_work(std::size_t count, int threads, StopAsked stop,
                const std::function<void(std::size_t, int)>& task);
inline void share_work(std::size_t count, int threads,
                       const std::function<void(std::size_t, int)>& task) {
  share_work(count, threads, nullptr, task);
}

}  // namespace zoltea
