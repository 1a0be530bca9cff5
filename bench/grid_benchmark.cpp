// norvane-cli grid and the synthesis by circles of latitude, in the same run:
//  - the out.dat rows written by the fixed-width row writer against the same rows
//    composed from the texts of each value with printf, as the table was written
//    before (nodes per second of each, and the ratio);
//  - a whole-globe grid at 30' (260 281 nodes, WMM2025) through the row pipeline and the
//    out.dat writer (its output thrown away) on 1, 2, 4, ... threads up to the
//    processors available, wall time (nodes per second, and all threads against one);
//  - a whole-globe grid of the high-resolution model WMMHR2025 (degree 133, at 2027.5,
//    5 km up), the seven elements at every node: norvane's synthesis along circles of
//    latitude (CircleSynthesis) on one thread against GeographicLib's CircularEngine
//    (SphericalHarmonic1::Circle over the same main-field and secular-variation
//    coefficients, the time factor at the date) on one thread, both turning the field
//    to north, east and down on the model's ellipsoid and taking H, F, D and I node by
//    node; and norvane's synthesis on all processors against one thread. At 7.5'
//    (2881 x 1441 nodes) and, for a quick run, 2 degrees (181 x 91).
//
//   grid_benchmark [--benchmark_filter=7.5min] [--benchmark_repetitions=N]
#include <benchmark/benchmark.h>

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/SphericalHarmonic1.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "circle_synthesis.h"
#include "field_elements.h"
#include "grid_field.h"
#include "grid_pipeline.h"
#include "grid_writer.h"
#include "magnet2.h"
#include "row_coefficients.h"
#include "run_times.h"
#include "variation_table.h"

namespace {

using namespace norvane::cli;
using norvane::magnet2;

struct Node {
  std::int64_t lat, lon;
  double declination, inclination;
};

const std::vector<Node>& Nodes() {
  static const std::vector<Node> nodes = [] {
    std::mt19937_64 random(19);
    std::uniform_int_distribution<std::int64_t> lat(-90 * 36000, 90 * 36000), lon(-180 * 36000, 180 * 36000);
    std::uniform_real_distribution<double> declination(-180, 180), inclination(-90, 90);
    std::vector<Node> n(8192);
    for (Node& node : n) node = {lat(random), lon(random), declination(random), inclination(random)};
    return n;
  }();
  return nodes;
}

// A row as the texts make it: each right-aligned in its field of 16 characters.
void AppendRowOfTexts(std::string& out, const Node& n) {
  const auto field = [&out](const std::string& text, std::size_t end) {
    const std::size_t lead = text.size() < end ? end - text.size() : 0;
    out.append(lead, ' ');
    out += text;
    out.append(16 - std::min<std::size_t>(16, lead + text.size()), ' ');
  };
  field(DmsText(n.lat), 12);
  field(DmsText(n.lon), 12);
  field(DegreesMinutesText(n.declination), 14);
  field(DegreesMinutesText(n.inclination), 14);
  out += '\n';
}

void OutdatRowsPrintf(benchmark::State& state) {
  std::string text;
  for (auto _ : state) {
    text.clear();
    for (const Node& n : Nodes()) AppendRowOfTexts(text, n);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(Nodes().size()));
}
BENCHMARK(OutdatRowsPrintf);

void OutdatRowsFixedWidth(benchmark::State& state) {
  std::string text(Nodes().size() * kVariationLine, ' ');
  for (auto _ : state) {
    char* out = text.data();
    for (const Node& n : Nodes()) out = WriteVariationLine(out, n.lat, n.lon, n.declination, n.inclination);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(Nodes().size()));
}
BENCHMARK(OutdatRowsFixedWidth);

// Output that goes nowhere.
class NullBuffer : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int overflow(int c) override { return c; }
};

void WholeGlobeGrid(benchmark::State& state) {
  const GridNodes nodes{GridAxis(-90, 90, 30), GridAxis(-180, 180, 30), 30};
  const GridField field(2026.5f, 0.0, norvane::Catalogue::current);
  NullBuffer nothing;
  std::ostream out(&nothing);
  for (auto _ : state) {
    const std::unique_ptr<GridWriter> writer = MakeOutdatWriter(nodes, field, out);
    WriteGrid(nodes, field, *writer, unsigned(state.range(0)));
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(nodes.latitudes.size() * nodes.longitudes.size()));
}
BENCHMARK(WholeGlobeGrid)->ArgName("threads")->Apply([](benchmark::internal::Benchmark* b) {
  for (unsigned threads = 1; threads < AvailableProcessors(); threads *= 2) b->Arg(threads);
  b->Arg(AvailableProcessors());
})->UseRealTime()->Unit(benchmark::kMillisecond);


constexpr double kDeg = std::numbers::pi / 180.0;
constexpr float kDate = 2027.5f;
constexpr double kHeightKm = 5.0;
constexpr double kRadius = 6371200.0;  // reference radius of the model, m

norvane::magnet2& Model() {
  static std::wstring message;
  static norvane::magnet2 model(kDate, 0, 0, 0, &message, norvane::Catalogue::hr);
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
    const norvane::FieldElements e = norvane::DeriveFieldElements(row.band(3)[k], row.band(4)[k], row.band(5)[k]);
    row.band(0)[k] = e.declination;
    row.band(1)[k] = e.inclination;
    row.band(2)[k] = e.horizontal;
    row.band(6)[k] = e.total;
  }
}

// norvane: one thread's share of the rows (every row whose index NEXT hands out).
void NorvaneRows(const Grid& grid, const norvane::ArrangedSet& set, std::atomic<std::size_t>& next) {
  norvane::CircleNodes nodes;
  norvane::CircleSynthesis circle;
  RowBands row(grid.longitudes.size());
  nodes.assign(grid.longitudes);
  const magnet2& model = Model();
  for (std::size_t r; (r = next.fetch_add(1, std::memory_order_relaxed)) < grid.latitudes.size();) {
    circle.setCircle(set, grid.latitudes[r], kHeightKm, model.ellipsoidA2, model.ellipsoidB2, model.poleRule);
    circle.synthesize(nodes, 0, row.n, row.band(3), row.band(4), row.band(5));
    Elements(row);
    benchmark::DoNotOptimize(row.values.data());
  }
}


void NorvaneGrid(benchmark::State& state, double spacingMinutes, int threads) {
  const Grid grid(spacingMinutes);
  norvane::ArrangedSet set;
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
    const norvane::CatalogueEntry& row = *Model().catalogueRow;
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
    N = norvane::SetDegree(set.size());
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
  norvane::ArrangedSet set;
  Model().arrangeForDate(set);
  norvane::CircleNodes nodes;
  nodes.assign(grid.longitudes);
  norvane::CircleSynthesis circle;
  circle.setCircle(set, latitude, kHeightKm, Model().ellipsoidA2, Model().ellipsoidB2, Model().poleRule);
  circle.synthesize(nodes, 0, ours.n, ours.band(3), ours.band(4), ours.band(5));
  double worst = 0;
  for (int b = 3; b <= 5; ++b)
    for (std::size_t k = 0; k < ours.n; ++k) worst = std::max(worst, std::fabs(ours.band(b)[k] - theirs.band(b)[k]));
  std::printf("largest difference between the two sums along 40 N: %.3g nT\n", worst);
  return worst < 1e-6;
}

constexpr double kSpacings[] = {7.5, 120.0};

void RegisterHighResolutionGrids() {
  for (double spacing : kSpacings) {
    const std::string name = spacing == 7.5 ? "7.5min" : "2deg";
    benchmark::RegisterBenchmark(("NorvaneOneThread/" + name).c_str(), NorvaneGrid, spacing, 1)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("GeographicLibCircularEngine/" + name).c_str(), GeographicLibCircularEngine, spacing)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("NorvaneAllThreads/" + name).c_str(), NorvaneGrid, spacing, int(AvailableProcessors()))
        ->Unit(benchmark::kMillisecond)->UseRealTime();
  }
}


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!SameField()) {
    std::fprintf(stderr, "grid_benchmark: the two sums differ\n");
    return 1;
  }
  RegisterHighResolutionGrids();
  bench::RunTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto real = [&](const std::string& function, const std::string& args = "") {
    const bench::RunTime* found = reporter.find(function, args);
    return found ? found->real : 0.0;
  };
  const double printfTime = real("OutdatRowsPrintf"), fixedTime = real("OutdatRowsFixedWidth");
  if (printfTime > 0 && fixedTime > 0)
    std::printf("\nout.dat rows: printf composition time / fixed-width writer time = %.1f\n", printfTime / fixedTime);
  const double one = real("WholeGlobeGrid", "threads:1");
  const double all = real("WholeGlobeGrid", "threads:" + std::to_string(AvailableProcessors()));
  if (one > 0 && all > 0)
    std::printf("whole-globe grid: one thread / %u threads (wall) = %.2f\n", AvailableProcessors(), one / all);
  for (const char* name : {"7.5min", "2deg"}) {
    const double ours = real(std::string("NorvaneOneThread/") + name);
    const double theirs = real(std::string("GeographicLibCircularEngine/") + name);
    const double every = real(std::string("NorvaneAllThreads/") + name);
    if (ours > 0 && theirs > 0)
      std::printf("WMMHR2025 %-7s GeographicLib CircularEngine time / norvane time, one thread each: %.2f\n", name,
                  theirs / ours);
    if (ours > 0 && every > 0)
      std::printf("WMMHR2025 %-7s norvane one thread / all %u threads (wall): %.2f\n", name, AvailableProcessors(),
                  ours / every);
  }
  return 0;
}
