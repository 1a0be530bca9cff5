// The pieces of a grid: how rows are cut, and the pipeline that computes them on several
// threads and hands them out in order within a bounded number of slots.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "grid_pipeline.h"

namespace norvane::cli {
namespace {

TEST(GridPieceOrder, PiecesCoverEveryNodeOnceInRowOrder) {
  struct Case {
    std::size_t rows, columns;
    bool northFirst;
  };
  const Case cases[] = {{1, 1, false},  {3, 5, true},       {2, kGridPieceNodes, false},
                        {2, kGridPieceNodes + 1, true},       {4, 3 * kGridPieceNodes - 7, false},
                        {2, 2160001, true}};
  for (const Case& c : cases) {
    const GridPieceOrder order(c.rows, c.columns, c.northFirst);
    std::vector<std::size_t> covered(c.rows, 0);
    std::size_t previousRow = c.northFirst ? c.rows : 0, next = 0;
    bool first = true;
    for (std::size_t s = 0; s < order.Count(); ++s) {
      const GridPiece p = order.At(s);
      EXPECT_EQ(p.sequence, s);
      ASSERT_LT(p.row, c.rows);
      EXPECT_GT(p.count, 0u);
      EXPECT_LE(p.count, order.MostNodes());
      if (first || p.row != previousRow) {
        // A new row: the next one in the order, starting at its west end.
        if (!first) {
          EXPECT_EQ(next, c.columns);
          EXPECT_EQ(p.row, c.northFirst ? previousRow - 1 : previousRow + 1);
        } else {
          EXPECT_EQ(p.row, c.northFirst ? c.rows - 1 : 0u);
        }
        next = 0;
      }
      first = false;
      EXPECT_EQ(p.first, next);
      next = p.first + p.count;
      covered[p.row] += p.count;
      previousRow = p.row;
    }
    for (std::size_t r = 0; r < c.rows; ++r) EXPECT_EQ(covered[r], c.columns);
    EXPECT_LE(order.MostNodes(), kGridPieceNodes);
    EXPECT_LE(order.MostNodes(), c.columns);
  }
}

// Pieces computed at random speeds come out in order, every one once, and never more
// of them are computed ahead of the writer than the pipeline has slots.
TEST(GridPipeline, HandsOutInOrderWithinItsSlots) {
  for (const unsigned threads : {1u, 2u, 7u, 32u}) {
    const GridPieceOrder order(300, 100, true);
    std::atomic<int> ahead{0}, mostAhead{0};
    const GridPieceWorkFactory makeWork = [&]() -> GridPieceWork {
      auto random = std::make_shared<std::mt19937>(std::hash<std::thread::id>()(std::this_thread::get_id()));
      return [&, random](GridPieceBuffer& buffer) {
        const int now = ++ahead;
        int seen = mostAhead.load();
        while (now > seen && !mostAhead.compare_exchange_weak(seen, now)) {
        }
        std::this_thread::sleep_for(std::chrono::microseconds((*random)() % 200));
        buffer.values[0] = double(buffer.piece.sequence);
        buffer.text = std::to_string(buffer.piece.row);
      };
    };
    GridPipeline pipeline(order, threads, 4, makeWork);
    EXPECT_EQ(pipeline.Slots(), 2 * std::min<std::size_t>(threads, order.Count()));
    std::size_t expected = 0;
    while (const GridPieceBuffer* buffer = pipeline.Next()) {
      ASSERT_EQ(buffer->piece.sequence, expected);
      EXPECT_EQ(buffer->stride, 100u);
      EXPECT_EQ(buffer->values.size(), 400u);
      EXPECT_EQ(buffer->values[0], double(expected));
      EXPECT_EQ(buffer->text, std::to_string(299 - expected));
      ++expected;
      --ahead;
      if (expected % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));  // a slow writer
    }
    EXPECT_EQ(expected, order.Count());
    EXPECT_LE(std::size_t(mostAhead.load()), pipeline.Slots()) << threads;
    EXPECT_EQ(pipeline.Next(), nullptr);
  }
}

// A piece that fails raises when its turn comes, after every piece before it; a work
// that cannot be made fails the first piece of its thread.
TEST(GridPipeline, RaisesInOrder) {
  const GridPieceOrder order(50, 10, false);
  const GridPieceWorkFactory failing = [] {
    return [](GridPieceBuffer& buffer) {
      if (buffer.piece.sequence == 31) throw std::runtime_error("piece 31");
      std::this_thread::sleep_for(std::chrono::microseconds(50 * (buffer.piece.sequence % 3)));
    };
  };
  GridPipeline pipeline(order, 4, 1, failing);
  std::size_t handed = 0;
  try {
    while (pipeline.Next()) ++handed;
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "piece 31");
  }
  EXPECT_EQ(handed, 31u);

  GridPipeline unmade(order, 3, 1, []() -> GridPieceWork { throw std::runtime_error("no model"); });
  EXPECT_THROW(unmade.Next(), std::runtime_error);
}

// A writer that stops early (a failed write) leaves the threads to be stopped.
TEST(GridPipeline, StopsWhenTheWriterStops) {
  const GridPieceOrder order(10000, 10, true);
  std::atomic<int> computed{0};
  {
    GridPipeline pipeline(order, 8, 1, [&] { return [&](GridPieceBuffer&) { ++computed; }; });
    for (int k = 0; k < 5; ++k) ASSERT_NE(pipeline.Next(), nullptr);
  }
  EXPECT_LT(computed.load(), 100);
  GridPipeline empty(GridPieceOrder(0, 10, false), 4, 1, [] { return [](GridPieceBuffer&) {}; });
  EXPECT_EQ(empty.Next(), nullptr);
}

}  // namespace
}  // namespace norvane::cli
