#include "app/runner.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/autopilot/game_player.h"
#include "app/frame_loop.h"
#include "app/replay_input.h"
#include "app/runner_report.h"
#include "engine/app/application.h"
#include "engine/app/device.h"
#include "engine/content/game_config.h"
#include "engine/content/scene_manager.h"
#include "engine/core/callback_guard.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/reflect/content_error.h"
#include "game/frame/game_manager.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// As near to the start of the process as its own code gets: set before main runs.
const Clock::time_point kProcessStart = Clock::now();

// An autopilot that has seen no run for this long has found no way into one.
constexpr double kStuckSeconds = 120.0;

int ContentFault(const std::string& what) {
  std::fprintf(stderr, "nimbora: broken content: %s\n", what.c_str());
  return 1;
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "nimbora: %s\n", what.c_str());
  return 1;
}

const char* TopStateText() {
  const GameManager* game = GameManager::Instance();
  const AState* top = game ? game->topState() : nullptr;
  if (!top) return "no state";
  switch (top->GetName()) {
    case GameStateName::LOADOUT:
      return "the loadout";
    case GameStateName::GAME:
      return "a run";
    case GameStateName::GAMEOVER:
      return "the game over";
  }
  return "no state";
}

// What one session needs besides the program's options.
struct Session {
  const SessionOptions& options;
  const HeadlessOptions* script = nullptr;  // pauses and resumes; none in a replay
  FrameScript* frames = nullptr;            // a recorder or a replay
  const Replay* replay = nullptr;           // the replay being played
  std::string report;
  bool soakStats = false;
};

// Asks for what the script names after this frame; a pause comes before a resume. The game hears
// of them just before the next frame.
void QueueScriptedEvents(FrameLoop& loop, const HeadlessOptions& script, int frame, FILE* out) {
  auto send = [&](bool paused) {
    loop.QueuePause(paused);
    std::fprintf(out, "nimbora: application %s after frame %d\n", paused ? "paused" : "resumed", frame);
  };
  for (int at : script.pauseAt)
    if (at == frame) send(true);
  for (int at : script.resumeAt)
    if (at == frame) send(false);
}

SessionOutcome PlaySession(const AppOptions& options, const Session& session) {
  SessionOutcome outcome;
  engine::Application::ResetQuitRequest();
  engine::Engine engine;
  auto scripted = std::make_shared<engine::ScriptedInputSource>();
  std::shared_ptr<engine::InputSource> source = scripted;
  if (session.frames) source = session.frames->Input(source);
  engine.GetSystem<engine::InputSystem>().SetSource(source);
  std::optional<autopilot::GamePlayer> player;
  if (session.options.autopilot && !session.replay) {
    autopilot::PilotSkill skill = autopilot::PilotSkill::AtLevel(session.options.pilotSkill);
    skill.holdX = session.options.pilotHold;
    player.emplace(*scripted, options.seed, session.options.secondChance, skill);
  }

  engine::GameConfig config;
  try {
    config = engine::BootGame();
  } catch (const engine::ContentError& e) {
    outcome.status = ContentFault(e.what());
    return outcome;
  }

  engine::SceneManager& scenes = engine::SceneManager::Get();
  // With the report on standard output, the rest goes to the error stream.
  FILE* out = session.report == "-" ? stderr : stdout;
  const bool playsRuns = session.options.autopilot || session.replay;
  const int64_t limit = options.frames > 0 ? options.frames
                        : playsRuns        ? INT64_MAX
                                           : config.headlessFrameLimit;
  FrameLoop loop(engine, session.options, options.seed, session.frames,
                 session.replay ? session.replay->resultsFrames : 0);
  const RunWatcher& watcher = loop.watcher();
  double idleSeconds = 0.0;
  std::optional<Clock::time_point> loadoutAt;
  const Clock::time_point playStart = Clock::now();
  while (loop.frames() < limit && !engine::Application::IsQuitRequested()) {
    if (player) {
      player->SetPlayAgain(static_cast<int>(watcher.runs().size()) < session.options.runs);
      player->Update(options.frameSeconds);
    }
    if (!loop.Step(options.frameSeconds)) break;
    if (session.script) QueueScriptedEvents(loop, *session.script, static_cast<int>(loop.frames()), out);
    // Broken content met inside a callback is logged there and the game goes on; a scene that
    // failed to load in the background leaves it stuck, so that stops the run and says why.
    if (!scenes.failures().empty()) {
      outcome.status = ContentFault(scenes.failures().front());
      return outcome;
    }
    if (!loadoutAt && watcher.loadoutSeen()) loadoutAt = Clock::now();

    if (player) {
      if (static_cast<int>(watcher.runs().size()) >= session.options.runs) break;
      idleSeconds = watcher.InRun() ? 0.0 : idleSeconds + options.frameSeconds;
      if (idleSeconds > kStuckSeconds) {
        outcome.status = Fail(std::string("the autopilot found no way into a run from ") + TopStateText() +
                              " in " + std::to_string(static_cast<int>(kStuckSeconds)) + " s of play");
        break;
      }
    }
  }
  const double playSeconds = std::chrono::duration<double>(Clock::now() - playStart).count();
  const int status = outcome.status;
  outcome = loop.Outcome();
  outcome.status = status;
  const int64_t frames = outcome.frames;
  const bool runUnderWay = watcher.InRun();
  outcome.report.startupMs =
      loadoutAt ? std::chrono::duration<double, std::milli>(*loadoutAt - kProcessStart).count() : 0.0;
  outcome.report.framesPerSecond = playSeconds > 0.0 ? static_cast<double>(frames) / playSeconds : 0.0;
  engine.SendApplicationQuit();

  const engine::Scene* active = scenes.GetActiveScene();
  std::fprintf(out, "nimbora: %lld frames, %.2f s of game time, scene '%s'%s\n",
               static_cast<long long>(frames), engine.time().time, active ? active->name().c_str() : "",
               engine::Application::IsQuitRequested() ? ", quit by the game" : "");
  if (playsRuns)
    std::fprintf(out, "nimbora: %zu runs played%s\n", outcome.report.runs.size(),
                 runUnderWay ? ", one more under way" : "");
  // The game went on past them, but whoever runs it unattended should hear of them.
  if (const long failed = engine::CallbackFailureCount(); failed > 0)
    std::fprintf(out, "nimbora: %ld callbacks threw; the log above says where\n", failed);
  if (!session.report.empty() &&
      !WriteText(session.report, ReportJson(outcome.report, true, session.soakStats)) && outcome.status == 0)
    outcome.status = Fail("cannot write the report to " + session.report);
  return outcome;
}

}  // namespace

int RunHeadless(const AppOptions& options, const HeadlessOptions& headless) {
  SessionOptions sessionOptions = headless.session;
  sessionOptions.frameSeconds = options.frameSeconds;
  std::unique_ptr<ReplayRecorder> recorder;
  if (!headless.record.empty()) {
    Replay start;
    start.seed = options.seed;
    start.options = sessionOptions;
    start.deviceId = engine::Device::UniqueIdentifier();
    start.files = ReadDataFolder(engine::Application::PersistentDataPath());
    recorder = std::make_unique<ReplayRecorder>(std::move(start));
  }
  Session session{sessionOptions};
  session.script = &headless;
  session.frames = recorder.get();
  session.report = headless.report;
  session.soakStats = headless.soakStats;
  const SessionOutcome outcome = PlaySession(options, session);
  if (recorder) {
    recorder->SetResults(ReportJson(outcome.report, false, false), outcome.trace, outcome.frames);
    try {
      WriteReplay(headless.record, recorder->replay());
    } catch (const ReplayError& e) {
      return Fail(e.what());
    }
  }
  return outcome.status;
}

int ReplayHeadless(const AppOptions& options, const Replay& replay, const std::string& report) {
  const SessionOutcome outcome = PlayReplay(options, replay, report);
  if (outcome.status != 0) return outcome.status;
  return CheckReplay(replay, outcome);
}

SessionOutcome PlayReplay(const AppOptions& options, const Replay& replay, const std::string& report) {
  const ReplayStart start(replay);
  AppOptions replayOptions = options;
  replayOptions.seed = replay.seed;
  replayOptions.frameSeconds = replay.options.frameSeconds;
  replayOptions.frames = 0;
  ReplayPlayer player(replay);
  Session session{replay.options};
  session.frames = &player;
  session.replay = &replay;
  session.report = report;
  return PlaySession(replayOptions, session);
}

ReplayStart::ReplayStart(const Replay& replay) {
  std::string pattern = (std::filesystem::temp_directory_path() / "nimbora-replay-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw ReplayError("cannot make a scratch data folder for the replay");
  m_path = pattern;
  for (const auto& [name, bytes] : replay.files) {
    std::ofstream out(m_path + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw ReplayError("cannot write the replay's file " + name + " to " + m_path);
  }
  engine::Application::SetPersistentDataPath(m_path);
  engine::Device::SetUniqueIdentifier(replay.deviceId);
  engine::Random::InitState(replay.seed);
  // The game boots on the recording's screen: its layout follows the screen's shape from the start.
  if (!replay.frames.empty() && replay.frames.front().screenWidth > 0 &&
      replay.frames.front().screenHeight > 0)
    engine::Application::SetScreenSize(replay.frames.front().screenWidth, replay.frames.front().screenHeight);
}

ReplayStart::~ReplayStart() {
  std::error_code ignored;
  if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

}  // namespace app
