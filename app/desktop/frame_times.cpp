/*
 * Collects two durations per frame and turns them into statistics or a CSV file. Add grows both
 * vectors together, which lets Write index them with one counter. Summaries are computed afresh on
 * each call from a sorted copy, so the recorded order stays intact for the file.
 */
#include "app/desktop/frame_times.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>

namespace app {

void FrameTimes::Add(double stepMs, double drawMs) {
  m_step.push_back(stepMs);
  m_draw.push_back(drawMs);
}

FrameTimeSummary FrameTimes::Summarise(const std::vector<double>& milliseconds) {
  FrameTimeSummary s;
  if (milliseconds.empty()) return s;
  std::vector<double> sorted = milliseconds;
  std::sort(sorted.begin(), sorted.end());
  s.frames = static_cast<int64_t>(sorted.size());
  s.meanMs = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
  // The rank counts from 1: with 30 frames, 0.95 * 30 = 28.5 rounds up to 29, which is index 28 of
  // the sorted times.
  const size_t rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(sorted.size())));
  s.p95Ms = sorted[std::max<size_t>(rank, 1) - 1];
  s.maxMs = sorted.back();
  s.overBudget = std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > kFrameBudgetMs; });
  return s;
}

bool FrameTimes::Write(const std::string& path, std::string& error) const {
  std::ofstream out(path, std::ios::trunc);
  if (out) {
    out << "frame,step_ms,draw_ms\n";
    char line[96];
    for (size_t i = 0; i < m_step.size(); ++i) {
      std::snprintf(line, sizeof line, "%zu,%.3f,%.3f\n", i + 1, m_step[i], m_draw[i]);
      out << line;
    }
    // Flushing before the stream is tested brings out write errors that could otherwise stay
    // hidden in the buffer.
    out.flush();
  }
  if (out) return true;
  error = "cannot write " + path;
  return false;
}

std::string FrameTimes::Report() const {
  std::string text;
  const auto line = [&text](const char* what, const FrameTimeSummary& s) {
    char buffer[192];
    std::snprintf(buffer, sizeof buffer,
                  "%s: %lld frames, mean %.2f ms, 95th percentile %.2f ms, max %.2f ms, %lld over %.1f ms\n",
                  what, static_cast<long long>(s.frames), s.meanMs, s.p95Ms, s.maxMs,
                  static_cast<long long>(s.overBudget), kFrameBudgetMs);
    text += buffer;
  };
  line("frame step", Step());
  line("drawing", Draw());
  return text;
}

}  // namespace app
