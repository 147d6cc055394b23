// The figures of one benchmark run, kept for the table: the median over the
// repetitions where there were several, the single measurement otherwise.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class Results : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override;

  // CPU nanoseconds per iteration of a benchmark ("Name/Arg"), or nothing when
  // it did not run (filtered out, or skipped with an error).
  std::optional<double> CpuNs(const std::string& name) const;
  // A user counter of a benchmark.
  std::optional<double> Counter(const std::string& name, const std::string& counter) const;

 private:
  struct Figures {
    double cpuNs = 0;
    std::map<std::string, double> counters;
    bool median = false;
  };
  std::map<std::string, Figures> FFigures;
};

}  // namespace bench
