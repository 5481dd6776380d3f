#include "ratio_reporter.hpp"

#include <stdlib.h>

#include <cstdio>
#include <exception>

#include "repetitions.hpp"

namespace quorvel::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) {
      continue;
    }
    const Times times{run.GetAdjustedCPUTime(), run.GetAdjustedRealTime()};
    // The bare function name, without the repetition and real-time suffixes, so it matches the
    // names given in a Ratio.
    const std::string& name = run.run_name.function_name;
    if (run.run_type == Run::RT_Iteration && run.repetitions <= 1) {
      fastest_[name] = times;
    } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
      // Overwrites a median stored earlier, while the emplace below leaves a stored minimum alone,
      // so the order of the two aggregates does not matter.
      fastest_[name] = times;
    } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
      // Benchmarks that compute no "min" statistic are compared by their median.
      fastest_.emplace(name, times);
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::add_fastest(const std::string& name, double cpu, double wall) {
  fastest_[name] = Times{cpu, wall};
}

bool RatioReporter::print_ratios(const std::vector<Ratio>& ratios) const {
  bool all_met = true;
  std::printf(
      "\nRatios of the fastest repetitions, else medians (target judged on CPU time; wall time "
      "beside it):\n");
  for (const Ratio& ratio : ratios) {
    const auto measured = fastest_.find(ratio.measured);
    const auto reference = fastest_.find(ratio.reference);
    if (measured == fastest_.end() || reference == fastest_.end()) {
      std::printf("  %-52s not measured\n", ratio.label.c_str());
      continue;
    }
    // Both times must share a unit: 30 ms against 20 ms gives 1.5, which meets a limit of 2.0 but
    // misses 1.0.
    const double cpu = measured->second.cpu / reference->second.cpu;
    const double wall = measured->second.wall / reference->second.wall;
    const bool met = cpu <= ratio.limit;
    all_met = all_met && met;
    std::printf("  %-52s %6.3fx cpu  %6.3fx wall  (target <= %.2fx)  %s\n", ratio.label.c_str(),
                cpu, wall, ratio.limit, met ? "ok" : "MISSED");
  }
  std::fflush(stdout);
  return all_met;
}

int run_in_scratch_folder(int argc, char** argv,
                          const std::function<void(const std::filesystem::path&)>& set_up,
                          const std::function<void()>& tear_down,
                          const std::vector<Ratio>& ratios) {
  if (!initialize_interleaved(argc, argv)) return 1;
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const std::filesystem::path folder = pattern;
  int status = 0;
  try {
    set_up(folder);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    status = reporter.print_ratios(ratios) ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark set-up failed: %s\n", error.what());
    status = 1;
  }
  tear_down();
  std::filesystem::remove_all(folder);
  benchmark::Shutdown();
  return status;
}

}  // namespace quorvel::bench
