/*
 * Samples the field on a latitude-longitude grid sized to the globe and answers point queries by
 * cubic interpolation between the nodes. A frame runs in a fixed order: begin sizes the grid and
 * empties the column ranges, cover widens them, synthesize packs the needed nodes of the rows end
 * to end into three component arrays, and at reads those arrays. Both cover and at locate a point
 * through placeOf, so the 4 x 4 nodes reserved are the ones read later.
 */
#include "field_skin_grid.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace norvane {

namespace {

constexpr double kPi = std::numbers::pi;

// The smallest even number at least X.
int EvenCeiling(double x) { return 2 * static_cast<int>(std::ceil(x / 2)); }

// Weights of the cubic through the nodes -1, 0, 1, 2 at T (0 <= T < 1).
void CubicWeights(double t, double (&w)[4]) {
  // The four weights sum to 1. At t = 0 they are 0, 1, 0, 0, so a node returns its own value; at t
  // = 0.5 they are -0.0625, 0.5625, 0.5625, -0.0625.
  const double tp = t + 1, tm = t - 1, tm2 = t - 2;
  w[0] = -t * tm * tm2 / 6;
  w[1] = tp * tm * tm2 / 2;
  w[2] = -tp * t * tm2 / 2;
  w[3] = tp * t * tm / 6;
}

}  // namespace

void FieldSkinGrid::begin(int radius, double longitude0, int workers) {
  const double r = std::max(radius, 1);
  // An even M_ puts a row on the equator and rows 0 and M_ on the poles. Radius 153 gives pi * 153
  // = 480.7, so M_ = 482, and L_ = 962.
  M_ = EvenCeiling(kPi * r);
  L_ = EvenCeiling(2 * kPi * r);
  rowStep_ = kPi / M_;
  columnStep_ = 2 * kPi / L_;
  longitude0_ = longitude0;
  workers_ = std::max(workers, 1);
  const std::size_t cells = std::size_t(workers_) * (M_ + 1);
  // First above last marks an empty range, which any min or max then replaces.
  firstColumn_.assign(cells, INT_MAX);
  lastColumn_.assign(cells, INT_MIN);
}

FieldSkinGrid::Place FieldSkinGrid::placeOf(double latitude, double longitude) const {
  // Rows from the south pole; columns from the centre's meridian, the longitude taken
  // within half a turn of it.
  const double u = latitude / rowStep_ + M_ / 2;
  double d = longitude - longitude0_;
  while (d < -kPi) d += 2 * kPi;
  while (d >= kPi) d -= 2 * kPi;
  const double v = d / columnStep_;
  Place p;
  p.row = static_cast<int>(std::floor(u));
  // Columns west of the centre are negative, so this must round down: v = -0.25 gives column -1
  // and fraction 0.75, where a plain cast would give column 0 and a negative fraction.
  p.column = static_cast<int>(std::floor(v));
  p.rowFraction = u - p.row;
  p.columnFraction = v - p.column;
  return p;
}

void FieldSkinGrid::cover(int worker, double latitude, double longitude) {
  const Place p = placeOf(latitude, longitude);
  // Each worker writes only its own slice of M_ + 1 entries, so concurrent calls need no lock.
  int* first = firstColumn_.data() + std::size_t(worker) * (M_ + 1);
  int* last = lastColumn_.data() + std::size_t(worker) * (M_ + 1);
  for (int row = p.row - 1; row <= p.row + 2; ++row) {
    const int r = clampRow(row);
    first[r] = std::min(first[r], p.column - 1);
    last[r] = std::max(last[r], p.column + 2);
  }
}

void FieldSkinGrid::synthesize(RowPool& pool, const FieldSampler& sampler, double elevationKm) {
  // The runs of nodes of every row that some worker's pixels need.
  rowFirst_.assign(M_ + 1, INT_MAX);
  rowLast_.assign(M_ + 1, INT_MIN);
  for (int w = 0; w < workers_; ++w)
    for (int r = 0; r <= M_; ++r) {
      rowFirst_[r] = std::min(rowFirst_[r], firstColumn_[std::size_t(w) * (M_ + 1) + r]);
      rowLast_[r] = std::max(rowLast_[r], lastColumn_[std::size_t(w) * (M_ + 1) + r]);
    }
  rowOffset_.assign(M_ + 1, 0);
  pendingRows_.clear();
  std::size_t total = 0;
  int firstColumn = INT_MAX, lastColumn = INT_MIN;
  for (int r = 0; r <= M_; ++r) {
    // No pixel needs this row; it takes no storage and its offset is never read.
    if (rowFirst_[r] > rowLast_[r]) continue;
    rowOffset_[r] = total;
    total += std::size_t(rowLast_[r] - rowFirst_[r] + 1);
    firstColumn = std::min(firstColumn, rowFirst_[r]);
    lastColumn = std::max(lastColumn, rowLast_[r]);
    pendingRows_.push_back(r);
  }
  if (pendingRows_.empty()) return;
  if (north_.size() < total) {
    north_.resize(total);
    east_.resize(total);
    down_.resize(total);
  }

  // The nodes' longitudes, shared by the rows.
  nodeFirstColumn_ = firstColumn;
  nodeLongitudes_.resize(std::size_t(lastColumn - firstColumn + 1));
  for (std::size_t k = 0; k < nodeLongitudes_.size(); ++k)
    nodeLongitudes_[k] = longitude0_ + (firstColumn + int(k)) * columnStep_;
  nodes_.assign(nodeLongitudes_);

  if (circles_.size() < std::size_t(pool.threads())) circles_.resize(pool.threads());
  auto synthesizeRow = [&](int worker, int index) {
    const int r = pendingRows_[index];
    CircleSynthesis& circle = circles_[worker];
    circle.setCircle(sampler.coefficients(), (r - M_ / 2) * rowStep_, elevationKm, sampler.ellipsoidA2(),
                     sampler.ellipsoidB2(), sampler.poleRule());
    // Rows own disjoint stretches of the arrays, so workers can write them at once.
    const std::size_t offset = rowOffset_[r];
    circle.synthesize(nodes_, std::size_t(rowFirst_[r] - nodeFirstColumn_), std::size_t(rowLast_[r] - rowFirst_[r] + 1),
                      north_.data() + offset, east_.data() + offset, down_.data() + offset);
  };
  pool.forEachRow(static_cast<int>(pendingRows_.size()), synthesizeRow);
}

FieldComponents FieldSkinGrid::at(double latitude, double longitude) const {
  const Place p = placeOf(latitude, longitude);
  double rowWeights[4], columnWeights[4];
  CubicWeights(p.rowFraction, rowWeights);
  CubicWeights(p.columnFraction, columnWeights);
  FieldComponents sum{0, 0, 0};
  for (int a = 0; a < 4; ++a) {
    const int r = clampRow(p.row - 1 + a);
    // For a point not covered beforehand this index could fall outside the row's run.
    const std::size_t start = rowOffset_[r] + std::size_t(p.column - 1 - rowFirst_[r]);
    const double* north = north_.data() + start;
    const double* east = east_.data() + start;
    const double* down = down_.data() + start;
    double x = 0, y = 0, z = 0;
    for (int b = 0; b < 4; ++b) {
      x += columnWeights[b] * north[b];
      y += columnWeights[b] * east[b];
      z += columnWeights[b] * down[b];
    }
    sum.x += rowWeights[a] * x;
    sum.y += rowWeights[a] * y;
    sum.z += rowWeights[a] * z;
  }
  return sum;
}

}  // namespace norvane
