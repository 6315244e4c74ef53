// Work shared over threads: tasks numbered 0..count-1, taken in turn by
// each thread as it comes free. The statistics give each task its own
// outputs (a block of resamples, a row) and compute it alone, so an answer
// is the same at any number of threads.
#pragma once

#include <cstddef>
#include <functional>

namespace zoltea {

// Every core when `threads` is 0.
int thread_count(int threads);

// Runs task(number, worker) for every number in [0, count), on at most
// `threads` threads (0: every core) of which worker is the index, 0 being the
// calling thread; returns when all are done. A task that fails to allocate,
// on any thread, stops the others taking more, and share_work then throws
// std::bad_alloc on the calling thread; where no other thread can be
// started, those there are do the work.
void share_work(std::size_t count, int threads,
                const std::function<void(std::size_t, int)>& task);

}  // namespace zoltea
