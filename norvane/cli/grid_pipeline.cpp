#include "grid_pipeline.h"

#include <sched.h>

#include <algorithm>

namespace norvane::cli {

GridPieceOrder::GridPieceOrder(std::size_t rows, std::size_t columns, bool northFirst)
    : rows_(rows),
      columns_(columns),
      piecesPerRow_((columns + kGridPieceNodes - 1) / kGridPieceNodes),
      northFirst_(northFirst) {}

GridPiece GridPieceOrder::At(std::size_t sequence) const {
  const std::size_t rowInOrder = sequence / piecesPerRow_, part = sequence % piecesPerRow_;
  // The pieces of a row share its nodes evenly, none longer than kGridPieceNodes.
  const std::size_t first = part * columns_ / piecesPerRow_, end = (part + 1) * columns_ / piecesPerRow_;
  return {sequence, northFirst_ ? rows_ - 1 - rowInOrder : rowInOrder, first, end - first};
}

unsigned AvailableProcessors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(std::max(1, CPU_COUNT(&set)));
  return std::max(1u, std::thread::hardware_concurrency());
}

GridPipeline::GridPipeline(const GridPieceOrder& order, unsigned threads, std::size_t bands,
                           const GridPieceWorkFactory& makeWork)
    : order_(order) {
  const std::size_t workers = std::max<std::size_t>(1, std::min<std::size_t>(threads, order.Count()));
  // One piece for each thread at work and as many again waiting for the writer, so that
  // a thread that finishes early can go on while an earlier piece is still computed.
  slots_.resize(2 * workers);
  for (Slot& slot : slots_) {
    slot.buffer.stride = order.MostNodes();
    slot.buffer.values.resize(bands * slot.buffer.stride);
  }
  if (order.Count() == 0) return;
  threads_.reserve(workers);
  for (std::size_t k = 0; k < workers; ++k) threads_.emplace_back([this, makeWork] { Run(makeWork); });
}

GridPipeline::~GridPipeline() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  workersWake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void GridPipeline::Run(const GridPieceWorkFactory& makeWork) {
  GridPieceWork work;
  for (;;) {
    std::size_t sequence;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      workersWake_.wait(lock, [this] {
        return stopping_ || claimed_ >= order_.Count() || claimed_ < released_ + slots_.size();
      });
      if (stopping_ || claimed_ >= order_.Count()) return;
      sequence = claimed_++;
    }
    // The slot is this thread's alone until it is marked ready: the writer released the
    // piece that had it before.
    Slot& slot = slots_[sequence % slots_.size()];
    slot.buffer.piece = order_.At(sequence);
    slot.buffer.text.clear();
    try {
      if (!work) work = makeWork();
      work(slot.buffer);
    } catch (...) {
      slot.error = std::current_exception();
    }
    bool failed;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      slot.ready = true;
      failed = slot.error != nullptr;
      // Nothing after a failed piece is written: take no more.
      if (failed) stopping_ = true;
    }
    writerWakes_.notify_one();
    if (failed) {
      workersWake_.notify_all();
      return;
    }
  }
}

const GridPieceBuffer* GridPipeline::Next() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (handedOut_) {
    Slot& done = slots_[released_ % slots_.size()];
    done.ready = false;
    done.error = nullptr;
    ++released_;
    handedOut_ = false;
    workersWake_.notify_all();
  }
  if (released_ >= order_.Count()) return nullptr;
  // Every piece up to a failed one was taken before the failure, so this one comes.
  Slot& slot = slots_[released_ % slots_.size()];
  writerWakes_.wait(lock, [&slot] { return slot.ready; });
  handedOut_ = true;
  if (slot.error) std::rethrow_exception(slot.error);
  return &slot.buffer;
}

}  // namespace norvane::cli
