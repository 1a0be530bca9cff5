// RunTimesReporter: Google Benchmark's console report, keeping besides the time per
// iteration of every run (the median of its repetitions when repeated), so that a
// benchmark program can print the ratio of two runs measured side by side.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Times per iteration of one run, in the run's time unit.
struct RunTime {
  double real;  // wall-clock
  double cpu;   // processor time of the calling thread
};

class RunTimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reports) override {
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (single || median)
        times_[{run.run_name.function_name, run.run_name.args}] = {run.GetAdjustedRealTime(),
                                                                   run.GetAdjustedCPUTime()};
    }
    ConsoleReporter::ReportRuns(reports);
  }

  // The times of the run of FUNCTION (the benchmark's name) with ARGS (the text after
  // its name, such as "skin:4/zoom:0" or "threads:1"; "" for none), or null when it did
  // not run.
  const RunTime* find(const std::string& function, const std::string& args = "") const {
    const auto found = times_.find({function, args});
    return found == times_.end() ? nullptr : &found->second;
  }

  // Every run kept, by function and arguments.
  const std::map<std::pair<std::string, std::string>, RunTime>& all() const { return times_; }

 private:
  std::map<std::pair<std::string, std::string>, RunTime> times_;
};

}  // namespace bench
