#pragma once
// How long the window took over each frame: the whole step (game and drawing) and the drawing
// alone, kept for a summary at exit (mean, 95th percentile, worst, frames over a 60 Hz budget)
// and, when asked for, one line per frame in a file.

#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct FrameTimeSummary {
  int64_t frames = 0;
  double meanMs = 0.0;
  double p95Ms = 0.0;  // nearest rank: at least 95% of the frames took this long or less
  double maxMs = 0.0;
  int64_t overBudget = 0;  // frames over kFrameBudgetMs
};

class FrameTimes {
 public:
  static constexpr double kFrameBudgetMs = 1000.0 / 60.0;

  void Add(double stepMs, double drawMs);

  FrameTimeSummary Step() const { return Summarise(m_step); }
  FrameTimeSummary Draw() const { return Summarise(m_draw); }

  // "frame,step_ms,draw_ms" and a line per frame. False (with `error`) when it cannot be written.
  bool Write(const std::string& path, std::string& error) const;
  // Two lines, the step's and the drawing's summary.
  std::string Report() const;

  static FrameTimeSummary Summarise(const std::vector<double>& milliseconds);

 private:
  std::vector<double> m_step;
  std::vector<double> m_draw;
};

}  // namespace app
