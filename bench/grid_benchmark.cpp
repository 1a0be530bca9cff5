// norvane-cli grid by rows, in the same run:
//  - the out.dat rows written by the fixed-width row writer against the same rows
//    composed from the texts of each value with printf, as the table was written
//    before (nodes per second of each, and the ratio);
//  - a whole-globe grid at 30' (260 281 nodes, WMM2025) through the row pipeline and the
//    out.dat writer (its output thrown away) on 1, 2, 4, ... threads up to the
//    processors available, wall time (nodes per second, and all threads against one).
//
//   grid_benchmark [--benchmark_repetitions=N] [other Google Benchmark options]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include "grid_field.h"
#include "grid_pipeline.h"
#include "grid_writer.h"
#include "variation_table.h"

namespace {

using namespace norvane::cli;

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

// Keeps the time per iteration of every benchmark (the median when repeated).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reports) override {
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (single || median) times[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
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
  const auto& t = reporter.times;
  const auto printf_ = t.find("OutdatRowsPrintf/"), fixed = t.find("OutdatRowsFixedWidth/");
  if (printf_ != t.end() && fixed != t.end() && fixed->second > 0)
    std::printf("\nout.dat rows: printf composition time / fixed-width writer time = %.1f\n",
                printf_->second / fixed->second);
  const auto one = t.find("WholeGlobeGrid/threads:1");
  const auto all = t.find("WholeGlobeGrid/threads:" + std::to_string(AvailableProcessors()));
  if (one != t.end() && all != t.end() && all->second > 0)
    std::printf("whole-globe grid: one thread / %u threads (wall) = %.2f\n", AvailableProcessors(),
                one->second / all->second);
  return 0;
}
