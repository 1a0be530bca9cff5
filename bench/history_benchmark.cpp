// Times the series of the window "Declination over Time" (and norvane-cli series): the
// field at one place every tenth of a year over a catalogue's span, each date from a
// model made for it, with and without the annual changes; beside it the same dates
// evaluated by one model moved from date to date (replaced where it refuses a date), as
// the dialog's date spinner moves its model: what making a model for each date costs.
//
//   history_benchmark [--benchmark_repetitions=N] [other Google Benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "field_series.h"
#include "magnet1.h"
#include "model_choice.h"
#include "run_times.h"

namespace {

constexpr double kDeg = 0.017453292519943295;
const norvane::SeriesPlace kTehran{35.6892 * kDeg, 51.389 * kDeg, 0.0};

norvane::Catalogue CatalogueOf(const benchmark::State& state) {
  return state.range(0) == 0 ? norvane::Catalogue::current : norvane::Catalogue::hr;
}

void Series(benchmark::State& state) {
  const norvane::Catalogue catalogue = CatalogueOf(state);
  const norvane::SeriesDates dates = norvane::MakeSeriesDates(std::nullopt, std::nullopt, 0.1, catalogue);
  const bool rates = state.range(1) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(norvane::ComputeFieldSeries(kTehran, catalogue, dates, rates));
  state.counters["dates"] = static_cast<double>(dates.count);
}

void OneModelMoved(benchmark::State& state) {
  const norvane::Catalogue catalogue = CatalogueOf(state);
  const norvane::SeriesDates dates = norvane::MakeSeriesDates(std::nullopt, std::nullopt, 0.1, catalogue);
  std::wstring message;
  for (auto _ : state) {
    std::unique_ptr<norvane::magnet1> model;
    double sum = 0;
    for (std::size_t i = 0; i < dates.count; ++i) {
      const double date = dates.date(i);
      if (model) {
        message.clear();
        model->date = static_cast<float>(date);
        model->evaluate(&message);
      }
      if (!model || !message.empty())
        model = norvane::MakeModelForDate(date, kTehran.longitude, kTehran.latitude, 0.0, &message, catalogue);
      sum += model->declination;
    }
    benchmark::DoNotOptimize(sum);
  }
}

void Arguments(benchmark::internal::Benchmark* b) {
  b->ArgNames({"catalogue", "rates"})->Unit(benchmark::kMillisecond);
  for (int catalogue : {0, 1})
    for (int rates : {0, 1}) b->Args({catalogue, rates});
}
BENCHMARK(Series)->Apply(Arguments);
BENCHMARK(OneModelMoved)->ArgNames({"catalogue", "rates"})->Args({0, 0})->Args({1, 0})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::RunTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const char* catalogue : {"catalogue:0/rates:0", "catalogue:1/rates:0"}) {
    const bench::RunTime* series = reporter.find("Series", catalogue);
    const bench::RunTime* moved = reporter.find("OneModelMoved", catalogue);
    if (series && moved && moved->real > 0)
      std::printf("%s: a model for each date / one model moved: %.2f\n", catalogue, series->real / moved->real);
  }
  return 0;
}
