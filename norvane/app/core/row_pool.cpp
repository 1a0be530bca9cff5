#include "row_pool.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace norvane {

namespace {

// Rows taken at a time: small enough that the workers end together although the rows
// through the globe's middle hold more pixels than those near its rim.
constexpr int kRowsPerTake = 2;

// The processors this process may run on (taskset, cgroups' cpusets), which may be fewer
// than the machine has: more threads than that only take turns.
int UsableProcessors() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

RowPool::RowPool(int threads) {
  if (threads <= 0) threads = UsableProcessors();
  for (int worker = 1; worker < threads; ++worker) helpers_.emplace_back([this, worker] { helperLoop(worker); });
}

RowPool::~RowPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  started_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void RowPool::work(int worker) {
  for (;;) {
    const int first = nextRow_.fetch_add(kRowsPerTake, std::memory_order_relaxed);
    if (first >= count_) return;
    const int last = std::min(first + kRowsPerTake, count_);
    for (int row = first; row < last; ++row) job_(context_, worker, row);
  }
}

void RowPool::helperLoop(int worker) {
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      started_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
    }
    work(worker);
    {
      std::lock_guard lock(mutex_);
      if (--busyHelpers_ == 0) finished_.notify_one();
    }
  }
}

void RowPool::run(int count, Job job, void* context) {
  if (count <= 0) return;
  if (helpers_.empty()) {
    for (int row = 0; row < count; ++row) job(context, 0, row);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    job_ = job;
    context_ = context;
    count_ = count;
    nextRow_.store(0, std::memory_order_relaxed);
    busyHelpers_ = static_cast<int>(helpers_.size());
    ++generation_;
  }
  started_.notify_all();
  work(0);
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return busyHelpers_ == 0; });
}

}  // namespace norvane
