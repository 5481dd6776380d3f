#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quorvel::bench {

// One figure of the summary: a measurement divided by the one it is held against.
struct Ratio {
  std::string label;
  std::string measured;   // benchmark function name
  std::string reference;  // benchmark function name
  double limit;           // the ratio must stay at or below this
};

// The console output as usual, plus the fastest repetition of every benchmark (its
// "min" statistic, else its median), so the ratios can be printed once everything has
// run. Ratios are
// judged on CPU time: on a shared machine wall time mostly measures the neighbours. Benchmarks left
// out by a filter are reported as not measured and do not count as missed.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;

  // A figure measured outside the benchmark library (another program's run), in the
  // benchmarks' time unit, to hold ratios against.
  void add_fastest(const std::string& name, double cpu, double wall);

  // Prints each ratio with its limit; returns false when a measured one is missed.
  bool print_ratios(const std::vector<Ratio>& ratios) const;

 private:
  struct Times {
    double cpu;
    double wall;
  };
  std::map<std::string, Times> fastest_;
};

// A benchmark program's whole run on data in a scratch folder: the library is started,
// `set_up(folder)` makes the data and registers the benchmarks, they run and `ratios` are
// printed, and `tear_down()` lets go of what set_up holds before the folder is removed.
// Answers the exit status: 0 when every ratio is met.
int run_in_scratch_folder(int argc, char** argv,
                          const std::function<void(const std::filesystem::path&)>& set_up,
                          const std::function<void()>& tear_down, const std::vector<Ratio>& ratios);

}  // namespace quorvel::bench
