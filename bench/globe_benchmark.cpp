// Times one redraw of the norvane dialog's globe view (410 x 411 pixels) for every skin at
// trackbar positions 0 (zoom 1) and 100 (zoom 6): the renderer the dialog uses (rows
// shared among all hardware threads) beside the plain single-threaded per-pixel loop
// (a full evaluate of the model for every pixel of a field skin), in the same run, and
// prints the ratio for each case; the field skins with WMMHR2025 too (hr:1), which the
// renderer draws from a grid synthesised by circles of latitude. Wall-clock time,
// milliseconds. Then what a field skin's legend adds to a redraw, and the field at one
// point as the line under the mouse samples it (degree 12 and 133), in microseconds.
//
//   globe_benchmark [--benchmark_filter=skin:4/zoom:0] [--benchmark_repetitions=N]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "field_legend.h"
#include "field_sampler.h"
#include "globe_renderer.h"
#include "model_choice.h"
#include "run_times.h"
#include "view_geometry.h"

namespace {

using namespace norvane;

constexpr double kDeg = std::numbers::pi / 180;

// A 720 x 360 picture of smooth colours, standing for a built-in world picture.
const Picture& WorldPicture() {
  static std::vector<std::uint32_t> pixels = [] {
    std::vector<std::uint32_t> p(720 * 360);
    for (int row = 0; row < 360; ++row)
      for (int col = 0; col < 720; ++col) p[row * 720 + col] = Rgb(col / 3, row * 2 / 3, (col + row) & 0xFF);
    return p;
  }();
  static const Picture picture{pixels.data(), 720, 360, 720};
  return picture;
}

// The dialog's default place, 90 W 45 N, and the model of 2012.5 (WMM2010, degree 12), or
// with HIGH_RESOLUTION WMMHR2025 (degree 133) at 2027.5.
struct Scene {
  ViewState view;
  std::unique_ptr<magnet1> model;
  std::vector<std::uint32_t> pixels;
  PixelBuffer buffer;
  GlobeScene scene;

  Scene(int skin, int zoomPosition, bool highResolution)
      : pixels(std::size_t(kDialogViewWidth) * kDialogViewHeight) {
    SetUpView(view, kDialogViewWidth, kDialogViewHeight);
    ApplyZoom(view, zoomPosition);
    view.m_skin = skin;
    view.m_graticule = true;
    std::wstring message;
    model = highResolution ? MakeModelForDate(2027.5f, -90 * kDeg, 45 * kDeg, 0, &message, Catalogue::hr)
                           : MakeModelForDate(2012.5f, -90 * kDeg, 45 * kDeg, 0, &message);
    buffer = {pixels.data(), kDialogViewWidth, kDialogViewHeight, kDialogViewWidth};
    scene = {&view, -90 * kDeg, 45 * kDeg, WorldPicture(), 30, model.get(), 0.0};
  }
};

GlobeRenderer& Renderer() {
  static GlobeRenderer renderer;  // one thread per hardware thread, as in the dialog
  return renderer;
}

void Globe(benchmark::State& state) {
  Scene s(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
  for (auto _ : state) {
    Renderer().draw(s.buffer, s.scene);
    benchmark::DoNotOptimize(s.pixels.data());
  }
  state.counters["threads"] = Renderer().threads();
}

void GlobePlainLoop(benchmark::State& state) {
  Scene s(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
  for (auto _ : state) {
    DrawGlobeReference(s.buffer, s.scene);
    benchmark::DoNotOptimize(s.pixels.data());
  }
}

void Cases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"skin", "zoom", "hr"});
  for (int skin = 1; skin <= 5; ++skin)
    for (int zoom : {0, 100}) b->Args({skin, zoom, 0});
  // The field skins of WMMHR2025 (degree 133): by circles of latitude in the renderer.
  for (int skin = 4; skin <= 5; ++skin)
    for (int zoom : {0, 100}) b->Args({skin, zoom, 1});
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(Globe)->Apply(Cases);
BENCHMARK(GlobePlainLoop)->Apply(Cases);

// The legend of the declination skin drawn over a redraw's picture.
void Legend(benchmark::State& state) {
  Scene s(kDeclinationSkin, 0, false);
  for (auto _ : state) {
    DrawFieldLegend(s.buffer, kDeclinationSkin, 1.0);
    benchmark::DoNotOptimize(s.pixels.data());
  }
}
BENCHMARK(Legend)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The field at one point, as the line under the mouse takes it at every move (the sampler
// is kept while the model and date stay).
void PointUnderTheMouse(benchmark::State& state) {
  Scene s(kDeclinationSkin, 0, state.range(0) != 0);
  const FieldSampler sampler(*s.model);
  double longitude = -1.2, declination = 0, total = 0;
  for (auto _ : state) {
    longitude += 1e-4;
    sampler.sample(longitude, 0.8, 0.0, declination, total);
    benchmark::DoNotOptimize(declination);
  }
}
BENCHMARK(PointUnderTheMouse)->ArgName("hr")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::RunTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bool header = false;
  for (const auto& [run, time] : reporter.all()) {
    if (run.first != "Globe") continue;
    const bench::RunTime* plain = reporter.find("GlobePlainLoop", run.second);
    if (!plain || time.real <= 0) continue;
    if (!header) std::printf("\nplain loop time / renderer time (%d threads):\n", Renderer().threads());
    header = true;
    std::printf("  %-16s %8.3f ms  %8.3f ms  %6.1f\n", run.second.c_str(), time.real, plain->real,
                plain->real / time.real);
  }
  return 0;
}
