// The rows of a grid computed on several threads and handed to one writer in the order
// of the output, with a bounded number of rows in memory however large the grid.
//
// A grid is cut into pieces: runs of at most kGridPieceNodes nodes of one row, so that a
// piece costs the same memory whatever the width of the grid. Threads take the pieces
// in output order, each computes its piece into a slot of a small ring, and the writer
// takes them back in that same order: a thread waits rather than run further ahead of
// the writer than the ring holds (one piece a thread, as many again for the reorder).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace norvane::cli {

// The most nodes of one piece.
inline constexpr std::size_t kGridPieceNodes = 8192;

// The nodes of a grid, in tenths of an arcsecond, each axis ascending (GridAxis).
struct GridNodes {
  std::vector<std::int64_t> latitudes;
  std::vector<std::int64_t> longitudes;
  double stepMinutes;
};

// A run of nodes of one row, in the place the output gives it.
struct GridPiece {
  std::size_t sequence;  // position in the output, from 0
  std::size_t row;       // index of the latitude in GridNodes::latitudes
  std::size_t first;     // index of the first longitude in GridNodes::longitudes
  std::size_t count;     // nodes of the run
};

// The order in which the pieces of a grid are written: row by row, north to south or
// south to north, each row west to east.
class GridPieceOrder {
 public:
  GridPieceOrder(std::size_t rows, std::size_t columns, bool northFirst);
  std::size_t Count() const { return rows_ * piecesPerRow_; }
  GridPiece At(std::size_t sequence) const;
  // The nodes of the longest piece.
  std::size_t MostNodes() const { return (columns_ + piecesPerRow_ - 1) / piecesPerRow_; }

 private:
  std::size_t rows_, columns_, piecesPerRow_;
  bool northFirst_;
};

// What one thread made of one piece: the elements of its nodes, band after band
// (band b of node k at values[b * stride + k]), and the text a text format made of
// them.
struct GridPieceBuffer {
  GridPiece piece{};
  std::size_t stride = 0;  // values of a band: the nodes of the grid's longest piece
  std::vector<double> values;
  std::string text;

  double* Band(std::size_t band) { return values.data() + band * stride; }
  const double* Band(std::size_t band) const { return values.data() + band * stride; }
};

// The computation of one thread: fills the buffer of the piece it is given. Made once
// for each thread, in that thread.
using GridPieceWork = std::function<void(GridPieceBuffer&)>;
using GridPieceWorkFactory = std::function<GridPieceWork()>;

// The number of processors this process may run on (at least 1).
unsigned AvailableProcessors();

// Computes every piece of ORDER on THREADS threads and hands them out in order.
class GridPipeline {
 public:
  // Starts min(THREADS, the number of pieces) threads, each running a work of
  // MAKE_WORK on the pieces it takes, in buffers with room for BANDS bands.
  GridPipeline(const GridPieceOrder& order, unsigned threads, std::size_t bands,
               const GridPieceWorkFactory& makeWork);
  // Stops the threads (pieces under way are finished and dropped).
  ~GridPipeline();
  GridPipeline(const GridPipeline&) = delete;
  GridPipeline& operator=(const GridPipeline&) = delete;

  // The next piece in order, waiting until it is computed; null after the last piece.
  // The piece stays valid until the next call. An exception that a work raised for
  // this piece (or that making the work raised) is raised here, in order.
  const GridPieceBuffer* Next();

  // Pieces computed ahead of the writer at most (threads and reorder window).
  std::size_t Slots() const { return slots_.size(); }

 private:
  struct Slot {
    GridPieceBuffer buffer;
    bool ready = false;
    std::exception_ptr error;
  };

  void Run(const GridPieceWorkFactory& makeWork);

  GridPieceOrder order_;
  std::vector<Slot> slots_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable workersWake_, writerWakes_;
  std::size_t claimed_ = 0;     // pieces taken by a thread
  std::size_t released_ = 0;    // pieces handed out whose slot is free again
  bool handedOut_ = false;      // whether piece released_ is out with the writer
  bool stopping_ = false;
};

}  // namespace norvane::cli
