#include "app/frame_loop.h"

#include <cstdio>
#include <fstream>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "game/frame/game_manager.h"
#include "game/run/level_manager_dive.h"
#include "game/states/game_state_dive.h"

namespace app {
namespace {

GameStateDive* RunState() {
  GameManager* game = GameManager::Instance();
  return game ? dynamic_cast<GameStateDive*>(game->topState()) : nullptr;
}

}  // namespace

FrameLoop::FrameLoop(engine::Engine& engine, const SessionOptions& options, uint32_t seed,
                     FrameScript* script, int64_t resultsMark)
    : m_engine(engine), m_options(options), m_seed(seed), m_script(script), m_resultsMark(resultsMark) {}

bool FrameLoop::Step(float seconds) {
  ReplayFrame frame;
  frame.seconds = seconds;
  frame.pausesBefore.swap(m_pending);
  frame.screenWidth = engine::Application::ScreenWidth();
  frame.screenHeight = engine::Application::ScreenHeight();
  if (m_script && !m_script->NextFrame(frame)) return false;
  if (frame.screenWidth > 0 && frame.screenHeight > 0)
    engine::Application::SetScreenSize(frame.screenWidth, frame.screenHeight);
  for (bool paused : frame.pausesBefore) m_engine.SendApplicationPause(paused);
  m_engine.Step(frame.seconds);
  ++m_frames;
  m_watcher.AfterFrame(m_engine.time().deltaTime);
  ApplySessionOptions();
  if (m_frames == m_resultsMark) {
    m_resultsAtMark = ReportJson(Report(), false, false);
    m_traceAtMark = m_watcher.trace();
  }
  if (m_script) m_script->AfterFrame(*this);
  return true;
}

void FrameLoop::ApplySessionOptions() {
  if (m_options.invincible)
    if (LevelManagerDive* run = LevelManagerDive::Instance()) run->invincible = true;
  if (m_options.runSeconds > 0.0f && m_watcher.InRun() && m_timeUpRun != m_watcher.runs().size() &&
      m_watcher.movingSeconds() >= m_options.runSeconds)
    if (GameStateDive* state = RunState()) {
      m_timeUpRun = m_watcher.runs().size();
      m_watcher.RunTimeUp();
      state->EndRunWithoutSecondChance();
    }
}

RunReport FrameLoop::Report() const {
  RunReport report;
  report.seed = m_seed;
  report.runs = m_watcher.runs();
  report.before = m_watcher.purseBefore();
  report.after = m_watcher.PurseNow();
  return report;
}

SessionOutcome FrameLoop::Outcome() const {
  SessionOutcome outcome;
  outcome.report = Report();
  outcome.frames = m_frames;
  outcome.trace = m_watcher.trace();
  outcome.resultsAtMark = m_resultsAtMark;
  outcome.traceAtMark = m_traceAtMark;
  return outcome;
}

int CheckReplay(const Replay& replay, const SessionOutcome& outcome) {
  if (replay.results.empty()) return 0;
  if (outcome.frames < replay.resultsFrames) {
    std::fprintf(stderr,
                 "nimbora: the replay stopped after %lld of its %lld frames; its results were not checked\n",
                 static_cast<long long>(outcome.frames), static_cast<long long>(replay.resultsFrames));
    return 1;
  }
  if (outcome.resultsAtMark != replay.results) {
    std::fprintf(stderr,
                 "nimbora: the replay's results differ from the recording's\nrecorded:\n%s\nreplayed:\n%s",
                 replay.results.c_str(), outcome.resultsAtMark.c_str());
    return 3;
  }
  if (outcome.traceAtMark != replay.trace) {
    std::fprintf(stderr, "nimbora: the replay went another way than the recording, with the same results\n");
    return 3;
  }
  return 0;
}

bool WriteText(const std::string& path, const std::string& text) {
  if (path == "-") {
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace app
