#pragma once
// Benchmarks held to the plain-Box2D limit report `ratio_to_limit`: their time per iteration over
// the median time of a step of BM_Box2DLimit in the same run of the program. The ratio is worked
// out by LimitRatioReporter once every benchmark has run, so that each one is divided by the same
// limit, measured the same way, whatever order the benchmarks ran in.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace bench {

// Marks the benchmark as held to the limit; the reporter fills the ratio in.
void HoldToLimit(benchmark::State& state);

// Keeps every result until the end, then hands them on with their ratios to the reporter it
// wraps (the one the command line asked for).
class LimitRatioReporter final : public benchmark::BenchmarkReporter {
 public:
  explicit LimitRatioReporter(std::unique_ptr<benchmark::BenchmarkReporter> inner);

  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& report) override;
  void Finalize() override;

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> m_inner;
  std::vector<std::vector<Run>> m_reports;
};

}  // namespace bench
