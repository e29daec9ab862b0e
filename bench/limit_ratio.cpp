#include "limit_ratio.h"

#include <algorithm>
#include <string>

#include "box2d_limit.h"

namespace bench {

namespace {

constexpr const char* kRatio = "ratio_to_limit";
constexpr const char* kLimitName = "BM_Box2DLimit";

double NanosPerIteration(const benchmark::BenchmarkReporter::Run& run) {
  return run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

bool IsLimit(const benchmark::BenchmarkReporter::Run& run) {
  return run.run_name.function_name == kLimitName;
}

// A time that a ratio can be taken of: one repetition, or the mean or median of several.
bool IsTime(const benchmark::BenchmarkReporter::Run& run) {
  if (run.error_occurred) return false;
  return run.run_type == benchmark::BenchmarkReporter::Run::RT_Iteration || run.aggregate_name == "mean" ||
         run.aggregate_name == "median";
}

}  // namespace

void HoldToLimit(benchmark::State& state) {
  state.counters[kRatio] = 0.0;
}

LimitRatioReporter::LimitRatioReporter(std::unique_ptr<benchmark::BenchmarkReporter> inner)
    : m_inner(std::move(inner)) {}

bool LimitRatioReporter::ReportContext(const Context& context) {
  return m_inner->ReportContext(context);
}

void LimitRatioReporter::ReportRuns(const std::vector<Run>& report) {
  m_reports.push_back(report);
}

void LimitRatioReporter::Finalize() {
  std::vector<double> limits;
  for (const auto& report : m_reports)
    for (const Run& run : report)
      if (IsLimit(run) && !run.error_occurred && run.run_type == Run::RT_Iteration)
        limits.push_back(NanosPerIteration(run));
  double limit = 0.0;
  if (!limits.empty()) {
    std::sort(limits.begin(), limits.end());
    const size_t n = limits.size();
    limit = n % 2 ? limits[n / 2] : 0.5 * (limits[n / 2 - 1] + limits[n / 2]);
  }
  for (auto& report : m_reports) {
    for (Run& run : report) {
      auto ratio = run.counters.find(kRatio);
      if (ratio == run.counters.end()) continue;
      if (!IsTime(run)) {
        run.counters.erase(ratio);  // a spread of ratios says nothing the spread of times does not
        continue;
      }
      // Only when the limit was filtered out of this run is it measured here, on its own.
      if (limit <= 0.0) limit = Box2DLimitNanosPerStep();
      ratio->second = benchmark::Counter(NanosPerIteration(run) / limit);
    }
    m_inner->ReportRuns(report);
  }
  m_inner->Finalize();
}

}  // namespace bench
