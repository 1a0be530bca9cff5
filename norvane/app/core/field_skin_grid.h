// The field of a field skin for a model of high degree: sampled on a latitude-longitude
// grid over the visible part of the globe, synthesised a circle of latitude at a time
// (circle_synthesis.h), and interpolated to the pixels.
//
// The grid's nodes lie at latitudes i dphi and longitudes lambda0 + k dlambda (lambda0
// the view's centre), dphi = pi / M and dlambda = 2 pi / L with M and L the smallest even
// numbers that make both steps no longer than one pixel at the centre of the view
// (1 / R radians on a globe of R pixels). Only the nodes that a pixel's interpolation
// reads are synthesised: the renderer first reports every pixel's point (cover), then
// the grid synthesises those runs of nodes (synthesize), then each pixel reads its
// components (at): a cubic Lagrange interpolation over 4 x 4 nodes of the north, east and
// down components, from which the renderer takes the elements as at any other point.
// Near the poles the rows beyond the pole are the pole's own row.
//
// For WMMHR2025 (degree 133) the interpolated components are within about 0.3 nT of the
// point synthesis on a globe of 153 pixels (zoom 1 of the dialog) and 3e-4 nT on one of
// 920 (zoom 6): a pixel falls in another colour band than the point synthesis gives it
// only when its value lies that close to the band's edge, about one pixel in 10 000 at
// zoom 1.
#pragma once

#include <vector>

#include "circle_synthesis.h"
#include "field_sampler.h"
#include "row_pool.h"

namespace norvane {

class FieldSkinGrid {
 public:
  // Prepares a grid for a globe of RADIUS pixels centred on longitude LONGITUDE0
  // (radians), for WORKERS workers that report pixels (0 .. WORKERS - 1). Forgets the
  // pixels of the last grid; allocates only for a larger globe than before.
  void begin(int radius, double longitude0, int workers);

  // A pixel at geodetic LATITUDE and LONGITUDE (radians; any longitude, as the view's
  // projection gives it), reported by WORKER: its nodes are to be synthesised. Workers
  // may report at once, each its own pixels.
  void cover(int worker, double latitude, double longitude);

  // Synthesises the nodes the pixels need with SAMPLER's coefficients at ELEVATION_KM
  // (which SAMPLER must accept), the circles shared among POOL's workers.
  void synthesize(RowPool& pool, const FieldSampler& sampler, double elevationKm);

  // The north, east and down components (nT) at a pixel's point, reported before
  // synthesize, interpolated from the grid.
  FieldComponents at(double latitude, double longitude) const;

 private:
  // The grid coordinates of a point: the row and column of the node below and west of
  // it, and the fractions of a step beyond them.
  struct Place {
    int row, column;
    double rowFraction, columnFraction;
  };
  Place placeOf(double latitude, double longitude) const;
  int clampRow(int row) const { return row < 0 ? 0 : row > M_ ? M_ : row; }

  int M_ = 0;                // rows 0 .. M at latitudes (row - M / 2) pi / M
  int L_ = 0;                // columns per turn
  double rowStep_ = 0;       // pi / M
  double columnStep_ = 0;    // 2 pi / L
  double longitude0_ = 0;
  int workers_ = 0;
  // The columns each worker's pixels need in each row: first and last, by worker.
  std::vector<int> firstColumn_, lastColumn_;
  // The synthesised rows: row r holds the columns rowFirst_[r] .. rowLast_[r], whose
  // components start at rowOffset_[r] in north_, east_ and down_.
  std::vector<int> rowFirst_, rowLast_;
  std::vector<std::size_t> rowOffset_;
  std::vector<int> pendingRows_;
  std::vector<double> north_, east_, down_;
  std::vector<double> nodeLongitudes_;
  CircleNodes nodes_;
  int nodeFirstColumn_ = 0;
  std::vector<CircleSynthesis> circles_;  // one per worker of the pool
};

}  // namespace norvane
