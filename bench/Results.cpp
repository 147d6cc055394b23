#include "bench/Results.h"

#include <iostream>

namespace bench {

void Results::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) {
      std::cerr << run.benchmark_name() << ": " << run.error_message << '\n';
      continue;
    }
    const bool median = run.run_type == Run::RT_Aggregate;
    if (median && run.aggregate_name != "median") continue;
    // Named without the run's settings (iterations, repetitions), as the table asks for it.
    const std::string& args = run.run_name.args;
    Figures& figures = FFigures[run.run_name.function_name + (args.empty() ? "" : "/" + args)];
    // A median, once there, stands for the repetitions.
    if (figures.median && !median) continue;
    figures.median = median;
    figures.cpuNs = run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    figures.counters.clear();
    for (const auto& [counter, value] : run.counters) figures.counters[counter] = value.value;
  }
}

std::optional<double> Results::CpuNs(const std::string& name) const {
  auto it = FFigures.find(name);
  if (it == FFigures.end()) return std::nullopt;
  return it->second.cpuNs;
}

std::optional<double> Results::Counter(const std::string& name, const std::string& counter) const {
  auto it = FFigures.find(name);
  if (it == FFigures.end()) return std::nullopt;
  auto value = it->second.counters.find(counter);
  if (value == it->second.counters.end()) return std::nullopt;
  return value->second;
}

}  // namespace bench
