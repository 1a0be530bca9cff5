// A whole-globe grid of the high-resolution model WMMHR2025 (degree 133, at 2027.5,
// 5 km up), the seven elements at every node, in the same run:
//  - norvane's synthesis along circles of latitude (CircleSynthesis) on one thread,
//    against GeographicLib's CircularEngine (SphericalHarmonic1::Circle over the same
//    main-field and secular-variation coefficients, the time factor at the date) on one
//    thread; both turn the field to north, east and down on the model's ellipsoid and
//    take H, F, D and I, node by node;
//  - norvane's synthesis on all processors the process may run on, against one thread.
// Grids at 7.5' (2881 x 1441 nodes) and, for a quick run, 2 degrees (181 x 91). Wall
// time; prints the ratios.
//
//   grid_benchmark [--benchmark_filter=7.5] [--benchmark_repetitions=N]
#include <benchmark/benchmark.h>

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/SphericalHarmonic1.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "circle_synthesis.h"
#include "field_elements.h"
#include "magnet2.h"
#include "row_coefficients.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace {

using namespace norvane;

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr float kDate = 2027.5f;
constexpr double kHeightKm = 5.0;
constexpr double kRadius = 6371200.0;  // reference radius of the model, m

magnet2& Model() {
  static std::wstring message;
  static magnet2 model(kDate, 0, 0, 0, &message, Catalogue::hr);
  return model;
}

// The grid of SPACING arc minutes: rows from 90 S to 90 N, nodes from 180 W to 180 E.
struct Grid {
  std::vector<double> latitudes, longitudes;  // radians

  explicit Grid(double spacingMinutes) {
    const int rows = int(std::lround(180 * 60 / spacingMinutes)) + 1;
    const int columns = int(std::lround(360 * 60 / spacingMinutes)) + 1;
    for (int r = 0; r < rows; ++r) latitudes.push_back((-90.0 + r * spacingMinutes / 60) * kDeg);
    for (int c = 0; c < columns; ++c) longitudes.push_back((-180.0 + c * spacingMinutes / 60) * kDeg);
  }
  std::size_t nodes() const { return latitudes.size() * longitudes.size(); }
};

// The seven elements of a row, one band after another.
struct RowBands {
  std::vector<double> values;
  std::size_t n;
  explicit RowBands(std::size_t nodes) : values(7 * nodes), n(nodes) {}
  double* band(int b) { return values.data() + b * n; }
};

// Elements of the components X, Y, Z (bands 3, 4, 5) into D, I, H, F (0, 1, 2, 6).
void Elements(RowBands& row) {
  for (std::size_t k = 0; k < row.n; ++k) {
    const FieldElements e = DeriveFieldElements(row.band(3)[k], row.band(4)[k], row.band(5)[k]);
    row.band(0)[k] = e.declination;
    row.band(1)[k] = e.inclination;
    row.band(2)[k] = e.horizontal;
    row.band(6)[k] = e.total;
  }
}

// norvane: one thread's share of the rows (every row whose index NEXT hands out).
void NorvaneRows(const Grid& grid, const ArrangedSet& set, std::atomic<std::size_t>& next) {
  CircleNodes nodes;
  CircleSynthesis circle;
  RowBands row(grid.longitudes.size());
  nodes.assign(grid.longitudes);
  const magnet2& model = Model();
  for (std::size_t r; (r = next.fetch_add(1, std::memory_order_relaxed)) < grid.latitudes.size();) {
    circle.setCircle(set, grid.latitudes[r], kHeightKm, model.ellipsoidA2, model.ellipsoidB2);
    circle.synthesize(nodes, 0, row.n, row.band(3), row.band(4), row.band(5));
    Elements(row);
    benchmark::DoNotOptimize(row.values.data());
  }
}

int UsableProcessors() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

void NorvaneGrid(benchmark::State& state, double spacingMinutes, int threads) {
  const Grid grid(spacingMinutes);
  ArrangedSet set;
  Model().arrangeForDate(set);
  for (auto _ : state) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back([&] { NorvaneRows(grid, set, next); });
    NorvaneRows(grid, set, next);
    for (std::thread& helper : helpers) helper.join();
  }
  state.counters["threads"] = threads;
  state.counters["nodes/s"] = benchmark::Counter(double(grid.nodes()), benchmark::Counter::kIsIterationInvariantRate);
}

// GeographicLib: the model's main field and secular variation (Schmidt normalisation,
// coefficients in nT, reference radius 6371.2 km) and the model's ellipsoid.
class GeographicLibGrid {
 public:
  GeographicLibGrid()
      : earth_(std::sqrt(Model().ellipsoidA2) * 1000, 1 - std::sqrt(Model().ellipsoidB2) / std::sqrt(Model().ellipsoidA2)) {
    const CatalogueEntry& row = *Model().catalogueRow;
    Arrange(row.mainSet, C_, S_, N_);
    Arrange(row.secondSet, C1_, S1_, N1_);
    harmonic_ = GeographicLib::SphericalHarmonic1(C_, S_, N_, C1_, S1_, N1_, kRadius,
                                                  GeographicLib::SphericalHarmonic1::SCHMIDT);
    tau_ = double(kDate - row.epoch);
  }

  // The row at LATITUDE (radians) into ROW's seven bands.
  void rowAt(double latitude, const std::vector<double>& cosines, const std::vector<double>& sines, RowBands& row) const {
    double X, Y, Z;
    earth_.Forward(latitude / kDeg, 0.0, kHeightKm * 1000, X, Y, Z);
    const GeographicLib::CircularEngine circle = harmonic_.Circle(tau_, X, Z, true);
    const double sinPhi = std::sin(latitude), cosPhi = std::cos(latitude);
    for (std::size_t k = 0; k < row.n; ++k) {
      const double cl = cosines[k], sl = sines[k];
      double gx, gy, gz;
      circle(sl, cl, gx, gy, gz);  // sine first
      const double bx = -kRadius * gx, by = -kRadius * gy, bz = -kRadius * gz;
      // Geocentric x, y, z to east, north, up at the node's geodetic latitude and longitude.
      const double east = -sl * bx + cl * by;
      const double north = -cl * sinPhi * bx - sl * sinPhi * by + cosPhi * bz;
      const double up = cl * cosPhi * bx + sl * cosPhi * by + sinPhi * bz;
      const double down = -up;
      const double horizontal = std::hypot(north, east);
      row.band(0)[k] = std::atan2(east, north);
      row.band(1)[k] = std::atan2(down, horizontal);
      row.band(2)[k] = horizontal;
      row.band(3)[k] = north;
      row.band(4)[k] = east;
      row.band(5)[k] = down;
      row.band(6)[k] = std::hypot(horizontal, down);
    }
  }

 private:
  // A set in the models' order into GeographicLib's C and S (column-major by order).
  static void Arrange(std::span<const double> set, std::vector<double>& C, std::vector<double>& S, int& N) {
    N = SetDegree(set.size());
    C.assign((N + 1) * (N + 2) / 2, 0.0);
    S.assign(N * (N + 1) / 2, 0.0);
    int l = 0;
    for (int n = 1; n <= N; ++n)
      for (int m = 0; m <= n; ++m) {
        const int k = m * N - m * (m - 1) / 2 + n;
        C[k] = set[l++];
        if (m > 0) S[k - (N + 1)] = set[l++];
      }
  }

  GeographicLib::Geocentric earth_;
  std::vector<double> C_, S_, C1_, S1_;
  int N_ = 0, N1_ = 0;
  double tau_ = 0;
  GeographicLib::SphericalHarmonic1 harmonic_;
};

void GeographicLibCircularEngine(benchmark::State& state, double spacingMinutes) {
  const Grid grid(spacingMinutes);
  const GeographicLibGrid field;
  std::vector<double> cosines, sines;
  for (double l : grid.longitudes) {
    cosines.push_back(std::cos(l));
    sines.push_back(std::sin(l));
  }
  RowBands row(grid.longitudes.size());
  for (auto _ : state)
    for (double latitude : grid.latitudes) {
      field.rowAt(latitude, cosines, sines, row);
      benchmark::DoNotOptimize(row.values.data());
    }
  state.counters["nodes/s"] = benchmark::Counter(double(grid.nodes()), benchmark::Counter::kIsIterationInvariantRate);
}

// The two sums give the same field: a row at 40 N compared before timing.
bool SameField() {
  const Grid grid(7.5);
  const GeographicLibGrid field;
  std::vector<double> cosines, sines;
  for (double l : grid.longitudes) {
    cosines.push_back(std::cos(l));
    sines.push_back(std::sin(l));
  }
  RowBands theirs(grid.longitudes.size()), ours(grid.longitudes.size());
  const double latitude = 40 * kDeg;
  field.rowAt(latitude, cosines, sines, theirs);
  ArrangedSet set;
  Model().arrangeForDate(set);
  CircleNodes nodes;
  nodes.assign(grid.longitudes);
  CircleSynthesis circle;
  circle.setCircle(set, latitude, kHeightKm, Model().ellipsoidA2, Model().ellipsoidB2);
  circle.synthesize(nodes, 0, ours.n, ours.band(3), ours.band(4), ours.band(5));
  double worst = 0;
  for (int b = 3; b <= 5; ++b)
    for (std::size_t k = 0; k < ours.n; ++k) worst = std::max(worst, std::fabs(ours.band(b)[k] - theirs.band(b)[k]));
  std::printf("largest difference between the two sums along 40 N: %.3g nT\n", worst);
  return worst < 1e-6;
}

constexpr double kSpacings[] = {7.5, 120.0};

void Register() {
  for (double spacing : kSpacings) {
    const std::string name = spacing == 7.5 ? "7.5min" : "2deg";
    benchmark::RegisterBenchmark(("NorvaneOneThread/" + name).c_str(), NorvaneGrid, spacing, 1)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("GeographicLibCircularEngine/" + name).c_str(), GeographicLibCircularEngine, spacing)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("NorvaneAllThreads/" + name).c_str(), NorvaneGrid, spacing, UsableProcessors())
        ->Unit(benchmark::kMillisecond)->UseRealTime();
  }
}

// Keeps the time per iteration of every case (the median when repeated).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reports) override {
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (single || median) times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(reports);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!SameField()) {
    std::fprintf(stderr, "grid_benchmark: the two sums differ\n");
    return 1;
  }
  Register();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto time = [&](const std::string& name) {
    const auto found = reporter.times.find(name);
    return found == reporter.times.end() ? 0.0 : found->second;
  };
  std::printf("\n");
  for (const char* name : {"7.5min", "2deg"}) {
    const double one = time(std::string("NorvaneOneThread/") + name);
    const double theirs = time(std::string("GeographicLibCircularEngine/") + name);
    const double all = time(std::string("NorvaneAllThreads/") + name);
    if (one > 0 && theirs > 0)
      std::printf("%-7s GeographicLib CircularEngine time / norvane time, one thread each: %.2f\n", name, theirs / one);
    if (one > 0 && all > 0)
      std::printf("%-7s norvane one thread / all %d threads: %.2f\n", name, UsableProcessors(), one / all);
  }
  return 0;
}
