// A fixed set of threads that share the rows of one picture: the caller hands over a
// job, takes part in it and returns when every row is done. The threads are created
// once and wait between jobs; nothing else runs on them.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace norvane {

class RowPool {
 public:
  // THREADS workers in all, the caller included; 0 takes one per processor the process
  // may run on.
  explicit RowPool(int threads = 0);
  ~RowPool();
  RowPool(const RowPool&) = delete;
  RowPool& operator=(const RowPool&) = delete;

  int threads() const { return static_cast<int>(helpers_.size()) + 1; }

  // Calls ROW_JOB(worker, row) once for every row 0..COUNT-1, spread over the workers
  // (worker 0 is the calling thread, the others 1..threads()-1; one worker never runs
  // two calls at once). Returns when all calls have returned.
  template <class RowJob>
  void forEachRow(int count, RowJob& rowJob) {
    run(count, [](void* job, int worker, int row) { (*static_cast<RowJob*>(job))(worker, row); }, &rowJob);
  }

 private:
  using Job = void (*)(void* context, int worker, int row);
  void run(int count, Job job, void* context);
  void work(int worker);
  void helperLoop(int worker);

  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable started_;
  std::condition_variable finished_;
  std::uint64_t generation_ = 0;
  int busyHelpers_ = 0;
  bool stopping_ = false;
  Job job_ = nullptr;
  void* context_ = nullptr;
  int count_ = 0;
  std::atomic<int> nextRow_{0};
};

}  // namespace norvane
