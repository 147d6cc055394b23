// Runs the benchmarks (the usual Google Benchmark flags apply) and prints the
// table of figures and floors.
#include <benchmark/benchmark.h>

#include <iostream>

#include "bench/Results.h"
#include "bench/Table.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::Results results;
  benchmark::RunSpecifiedBenchmarks(&results);
  benchmark::Shutdown();
  bench::PrintTable(results, std::cout);
  return 0;
}
