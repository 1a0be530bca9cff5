// The pool that shares the rows of a redraw.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "row_pool.h"

namespace norvane {
namespace {

// A nonzero previous count in busy means that two rows ran at once under the same worker number.
// The row counts include none at all and fewer rows than threads, such as 3 rows for 8 threads.
TEST(RowPool, EveryRowOnceByOneWorkerAtATime) {
  for (int threads : {1, 2, 8}) {
    RowPool pool(threads);
    EXPECT_EQ(pool.threads(), threads);
    for (int count : {0, 1, 3, 7, 1000}) {
      std::vector<std::atomic<int>> calls(count);
      std::vector<std::atomic<int>> busy(threads);
      std::atomic<bool> overlap{false};
      auto job = [&](int worker, int row) {
        if (busy[worker].fetch_add(1) != 0) overlap = true;
        calls[row].fetch_add(1);
        busy[worker].fetch_sub(1);
      };
      pool.forEachRow(count, job);
      for (int row = 0; row < count; ++row) ASSERT_EQ(calls[row].load(), 1) << threads << ' ' << row;
      EXPECT_FALSE(overlap);
    }
  }
}

TEST(RowPool, ManyJobsInARow) {
  RowPool pool(4);
  std::atomic<long> sum{0};
  auto job = [&](int, int row) { sum += row; };
  // Each run adds 0 + 1 + ... + 9 = 45, so a row lost or repeated between two short jobs changes
  // the sum.
  for (int run = 0; run < 2000; ++run) pool.forEachRow(10, job);
  EXPECT_EQ(sum.load(), 2000L * 45);
}

}  // namespace
}  // namespace norvane
