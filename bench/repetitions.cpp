#include "repetitions.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace quorvel::bench {

bool initialize_interleaved(int argc, char** argv) {
  std::vector<char*> arguments(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave.data());
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  // Initialize removes the flags it knows and lowers count, so whatever remains after the program
  // name was not understood.
  return !benchmark::ReportUnrecognizedArguments(count, arguments.data());
}

void repeat(benchmark::internal::Benchmark* benchmark, int count) {
  benchmark->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Repetitions(count)
      ->ReportAggregatesOnly(true);
}

void repeat_for_fastest(benchmark::internal::Benchmark* benchmark, int count) {
  repeat(benchmark, count);
  benchmark->ComputeStatistics("min", [](const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
  });
}

}  // namespace quorvel::bench
