// Times one evaluation of the magnetic field at a fixed date and a changing place:
// norvane's magnet2::evaluate against GeographicLib's spherical-harmonic summation
// (SphericalHarmonic, Schmidt normalisation) on the same coefficients at the same points,
// in the same run, and prints the ratios. Two cases: WMM2010 at 2012.5 (degree 12), and
// the high-resolution WMMHR2025 at 2027.5 (degree 133).
//
// Both sides do the same work per point: geodetic to geocentric conversion, the sum of
// the field and its rotation to north, east and down, and H, F, D and I. GeographicLib
// is handed the coefficients already moved to the date; norvane's evaluate also does its
// range checks and moves the coefficients with the secular variation on every call.
// For information it also times a FieldSampler (declination and total intensity of the
// same model, as the globe's field pictures take them) and the synthesis alone.
//
//   field_benchmark [--benchmark_repetitions=N] [other Google Benchmark options]
#include <benchmark/benchmark.h>

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/SphericalHarmonic.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "field_sampler.h"
#include "magnet2.h"
#include "row_coefficients.h"
#include "run_times.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr float kDate = 2012.5f;
constexpr float kHighResolutionDate = 2027.5f;
constexpr double kRadius = 6371200.0;  // reference radius of the model, m

struct Place {
  double lat, lon, height;  // degrees, degrees, km
};

// The same places for every benchmark: latitudes uniform over the sphere, heights up
// to 10 km.
const std::vector<Place>& Places() {
  static const std::vector<Place> places = [] {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> unit(-1.0, 1.0), lon(-180.0, 180.0), height(0.0, 10.0);
    std::vector<Place> p(4096);
    for (Place& place : p) place = {std::asin(unit(random)) / kDeg, lon(random), height(random)};
    return p;
  }();
  return places;
}

// The model of a case: WMM2010 at 2012.5 from the built-in catalogue, or WMMHR2025 at
// 2027.5.
norvane::magnet2 Model(bool highResolution) {
  std::wstring message;
  return highResolution ? norvane::magnet2(kHighResolutionDate, 0, 0, 0, &message, norvane::Catalogue::hr)
                        : norvane::magnet2(kDate, 0, 0, 0, &message);
}

// GeographicLib's summation of the same coefficients, the model of the case moved to its
// date, on the model's ellipsoid.
class GeographicLibField {
 public:
  explicit GeographicLibField(const norvane::magnet2& model)
      : earth_(std::sqrt(model.ellipsoidA2) * 1000,
               1 - std::sqrt(model.ellipsoidB2) / std::sqrt(model.ellipsoidA2)),
        M_(9) {
    // The model's coefficients for its date, of whatever degree (those above degree 12
    // from the model's catalogue row, by the model's own rule).
    std::vector<double> coefficients;
    int N = 0;
    {
      double first[norvane::kCoefficientCount];
      std::int32_t degree = 0;
      model.computeCoefficients(first, degree);
      N = degree;
      coefficients.assign(N * (N + 2), 0.0);
      if (N <= 12) {
        std::copy(first, first + N * (N + 2), coefficients.begin());
      } else {
        norvane::RowCoefficients(*model.catalogueRow, model.date, coefficients.data(), N * (N + 2));
      }
    }
    C_.assign((N + 1) * (N + 2) / 2, 0.0);
    S_.assign(N * (N + 1) / 2, 0.0);
    int l = 0;
    for (int n = 1; n <= N; ++n)
      for (int m = 0; m <= n; ++m) {
        const int k = m * N - m * (m - 1) / 2 + n;
        C_[k] = coefficients[l++];
        if (m > 0) S_[k - (N + 1)] = coefficients[l++];
      }
    harmonic_ = GeographicLib::SphericalHarmonic(C_, S_, N, kRadius, GeographicLib::SphericalHarmonic::SCHMIDT);
  }

  // Declination and total intensity, as a sum that the optimiser cannot drop.
  double operator()(const Place& p) {
    double X, Y, Z, gx, gy, gz;
    earth_.Forward(p.lat, p.lon, p.height * 1000, X, Y, Z, M_);
    harmonic_(X, Y, Z, gx, gy, gz);
    const double bx = -kRadius * gx, by = -kRadius * gy, bz = -kRadius * gz;
    const double east = M_[0] * bx + M_[3] * by + M_[6] * bz;
    const double north = M_[1] * bx + M_[4] * by + M_[7] * bz;
    const double down = -(M_[2] * bx + M_[5] * by + M_[8] * bz);
    const double horizontal = std::hypot(north, east);
    const double total = std::hypot(horizontal, down);
    const double declination = std::atan2(east, north);
    const double inclination = std::atan2(down, horizontal);
    return declination + inclination + total;
  }

 private:
  GeographicLib::Geocentric earth_;
  std::vector<double> M_;
  std::vector<double> C_, S_;
  GeographicLib::SphericalHarmonic harmonic_;
};

// norvane's evaluate of the case's model at the places.
void Evaluate(benchmark::State& state, bool highResolution) {
  const std::vector<Place>& places = Places();
  std::wstring message;
  norvane::magnet2 model = Model(highResolution);
  std::size_t i = 0;
  for (auto _ : state) {
    const Place& p = places[i++ & 4095];
    model.latitude = p.lat * kDeg;
    model.longitude = p.lon * kDeg;
    model.elevation = p.height;
    model.evaluate(&message);
    benchmark::DoNotOptimize(model.declination + model.inclination + model.total);
  }
  if (!message.empty()) state.SkipWithError("evaluate refused a place");
}

void GeographicLib(benchmark::State& state, bool highResolution) {
  const std::vector<Place>& places = Places();
  GeographicLibField field(Model(highResolution));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(field(places[i++ & 4095]));
}

void NorvaneEvaluate(benchmark::State& state) { Evaluate(state, false); }
BENCHMARK(NorvaneEvaluate);
void GeographicLibSphericalHarmonic(benchmark::State& state) { GeographicLib(state, false); }
BENCHMARK(GeographicLibSphericalHarmonic);
void NorvaneEvaluateDegree133(benchmark::State& state) { Evaluate(state, true); }
BENCHMARK(NorvaneEvaluateDegree133);
void GeographicLibSphericalHarmonicDegree133(benchmark::State& state) { GeographicLib(state, true); }
BENCHMARK(GeographicLibSphericalHarmonicDegree133);

// For information: the declination and total intensity of the same model at the same
// places through a FieldSampler, as the globe's field pictures take them.
void NorvaneFieldSampler(benchmark::State& state) {
  const std::vector<Place>& places = Places();
  std::wstring message;
  const norvane::magnet2 model(kDate, 0, 0, 0, &message);
  const norvane::FieldSampler sampler(model);
  std::size_t i = 0;
  for (auto _ : state) {
    const Place& p = places[i++ & 4095];
    double declination = 0, total = 0;
    if (!sampler.sample(p.lon * kDeg, p.lat * kDeg, p.height, declination, total))
      state.SkipWithError("the sampler refused a place");
    benchmark::DoNotOptimize(declination + total);
  }
}
BENCHMARK(NorvaneFieldSampler);

// For information: the parts of norvane's evaluation.
void NorvaneSynthesizeOnly(benchmark::State& state) {
  const std::vector<Place>& places = Places();
  std::wstring message;
  norvane::magnet2 model(kDate, 0, 0, 0, &message);
  std::size_t i = 0;
  for (auto _ : state) {
    const Place& p = places[i++ & 4095];
    model.latitude = p.lat * kDeg;
    model.longitude = p.lon * kDeg;
    model.elevation = p.height;
    model.synthesize();
    benchmark::DoNotOptimize(model.x + model.y + model.z);
  }
}
BENCHMARK(NorvaneSynthesizeOnly);


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::RunTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\n");
  for (const auto& [ours, theirs, what] :
       {std::tuple{"NorvaneEvaluate", "GeographicLibSphericalHarmonic", "WMM2010, degree 12"},
        std::tuple{"NorvaneEvaluateDegree133", "GeographicLibSphericalHarmonicDegree133", "WMMHR2025, degree 133"}}) {
    const bench::RunTime* a = reporter.find(ours);
    const bench::RunTime* b = reporter.find(theirs);
    if (a && b && a->cpu > 0)
      std::printf("GeographicLib time / norvane evaluate time = %.2f for %s (above 1: norvane is faster)\n",
                  b->cpu / a->cpu, what);
  }
  return 0;
}
