#pragma once

#include <benchmark/benchmark.h>

namespace quorvel::bench {

// Starts the benchmark library with the repetitions of different benchmarks taking turns,
// so that a burst of load elsewhere does not land on one side of a ratio only. Flags given
// on the command line come later and win. False when an argument is not understood.
bool initialize_interleaved(int argc, char** argv);

// Repeats a benchmark `count` times in milliseconds of wall time, reporting the aggregates
// only.
void repeat(benchmark::internal::Benchmark* benchmark, int count);

// As repeat, with the least time of the repetitions reported as "min" beside the aggregates:
// on a shared machine the other figures mostly measure the neighbours.
void repeat_for_fastest(benchmark::internal::Benchmark* benchmark, int count);

}  // namespace quorvel::bench
