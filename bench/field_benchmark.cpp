// Times one evaluation of the magnetic field at a fixed date and a changing place:
// norvane's magnet2::evaluate (WMM2010 at 2012.5) against GeographicLib's
// spherical-harmonic summation (SphericalHarmonic, Schmidt normalisation) on the same
// coefficients at the same points, in the same run, and prints the ratio.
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

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "field_sampler.h"
#include "magnet2.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr float kDate = 2012.5f;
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

// GeographicLib's summation of the same coefficients, at WMM2010 moved to kDate, on the
// ellipsoid of norvane's conversion.
class GeographicLibField {
 public:
  GeographicLibField() : earth_(A(), (A() - B()) / A()), M_(9) {
    std::wstring message;
    norvane::magnet2 model(kDate, 0, 0, 0, &message);
    const int N = model.degree;
    C_.assign((N + 1) * (N + 2) / 2, 0.0);
    S_.assign(N * (N + 1) / 2, 0.0);
    int l = 0;
    for (int n = 1; n <= N; ++n)
      for (int m = 0; m <= n; ++m) {
        const int k = m * N - m * (m - 1) / 2 + n;
        C_[k] = model.coefficients[l++];
        if (m > 0) S_[k - (N + 1)] = model.coefficients[l++];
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
  static double A() { return std::sqrt(40680925.0) * 1000; }
  static double B() { return std::sqrt(40408588.0) * 1000; }
  GeographicLib::Geocentric earth_;
  std::vector<double> M_;
  std::vector<double> C_, S_;
  GeographicLib::SphericalHarmonic harmonic_;
};

void NorvaneEvaluate(benchmark::State& state) {
  const std::vector<Place>& places = Places();
  std::wstring message;
  norvane::magnet2 model(kDate, 0, 0, 0, &message);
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
BENCHMARK(NorvaneEvaluate);

void GeographicLibSphericalHarmonic(benchmark::State& state) {
  const std::vector<Place>& places = Places();
  GeographicLibField field;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(field(places[i++ & 4095]));
}
BENCHMARK(GeographicLibSphericalHarmonic);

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

// Keeps the time per iteration of every benchmark (the median when repeated).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reports) override {
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (single || median) times[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(reports);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto ours = reporter.times.find("NorvaneEvaluate");
  const auto theirs = reporter.times.find("GeographicLibSphericalHarmonic");
  if (ours != reporter.times.end() && theirs != reporter.times.end() && ours->second > 0) {
    std::printf("\nGeographicLib time / norvane evaluate time = %.2f (above 1: norvane is faster)\n",
                theirs->second / ours->second);
  }
  return 0;
}
