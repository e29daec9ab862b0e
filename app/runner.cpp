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

// Prints the fault and returns the failing status, so a caller can store or return it in one step.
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
  // Held by reference, so the options must outlive the session.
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

SessionOutcome Failed(int status) {
  SessionOutcome outcome;
  outcome.status = status;
  return outcome;
}

// The game's input comes from a scripted source (the autopilot's hands), which a recorder or a
// replay wraps; gives the scripted source.
std::shared_ptr<engine::ScriptedInputSource> ConnectInput(engine::Engine& engine, FrameScript* frames) {
  auto scripted = std::make_shared<engine::ScriptedInputSource>();
  std::shared_ptr<engine::InputSource> source = scripted;
  if (frames) source = frames->Input(source);
  engine.GetSystem<engine::InputSystem>().SetSource(source);
  return scripted;
}

// The autopilot, when asked for; a replay plays its recorded input instead.
std::optional<autopilot::GamePlayer> SeatPilot(const AppOptions& options, const Session& session,
                                               engine::ScriptedInputSource& hands) {
  std::optional<autopilot::GamePlayer> player;
  if (!session.options.autopilot || session.replay) return player;
  autopilot::PilotSkill skill = autopilot::PilotSkill::AtLevel(session.options.pilotSkill);
  skill.holdX = session.options.pilotHold;
  player.emplace(hands, options.seed, session.options.secondChance, skill);
  return player;
}

// A session that plays runs goes on until they are done; one that only watches the game stops
// where the content says, unless --frames says otherwise.
int64_t FrameLimit(const AppOptions& options, const Session& session, const engine::GameConfig& config) {
  if (options.frames > 0) return options.frames;
  const bool playsRuns = session.options.autopilot || session.replay;
  return playsRuns ? INT64_MAX : config.headlessFrameLimit;
}

// What a session's frames came to, before its report.
struct PlayedFrames {
  int status = 0;
  bool contentBroke = false;  // the session stopped at once and gives nothing else
  std::optional<Clock::time_point> loadoutAt;
  double seconds = 0.0;
};

PlayedFrames PlayFrames(const AppOptions& options, const Session& session, FrameLoop& loop,
                        std::optional<autopilot::GamePlayer>& player, int64_t limit, FILE* out) {
  PlayedFrames played;
  const engine::SceneManager& scenes = engine::SceneManager::Get();
  const RunWatcher& watcher = loop.watcher();
  const auto runsPlayed = [&watcher] { return static_cast<int>(watcher.runs().size()); };
  double idleSeconds = 0.0;
  const Clock::time_point start = Clock::now();
  while (loop.frames() < limit && !engine::Application::IsQuitRequested()) {
    if (player) {
      player->SetPlayAgain(runsPlayed() < session.options.runs);
      player->Update(options.frameSeconds);
    }
    if (!loop.Step(options.frameSeconds)) break;
    if (session.script) QueueScriptedEvents(loop, *session.script, static_cast<int>(loop.frames()), out);
    // Broken content met inside a callback is logged there and the game goes on; a scene that
    // failed to load in the background leaves it stuck, so that stops the run and says why.
    if (!scenes.failures().empty()) {
      played.status = ContentFault(scenes.failures().front());
      played.contentBroke = true;
      return played;
    }
    if (!played.loadoutAt && watcher.loadoutSeen()) played.loadoutAt = Clock::now();
    if (!player) continue;
    if (runsPlayed() >= session.options.runs) break;
    idleSeconds = watcher.InRun() ? 0.0 : idleSeconds + options.frameSeconds;
    if (idleSeconds > kStuckSeconds) {
      played.status = Fail(std::string("the autopilot found no way into a run from ") + TopStateText() +
                           " in " + std::to_string(static_cast<int>(kStuckSeconds)) + " s of play");
      break;
    }
  }
  played.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return played;
}

SessionOutcome Summarise(const FrameLoop& loop, const PlayedFrames& played) {
  SessionOutcome outcome = loop.Outcome();
  outcome.status = played.status;
  outcome.report.startupMs =
      played.loadoutAt ? std::chrono::duration<double, std::milli>(*played.loadoutAt - kProcessStart).count()
                       : 0.0;
  outcome.report.framesPerSecond =
      played.seconds > 0.0 ? static_cast<double>(outcome.frames) / played.seconds : 0.0;
  return outcome;
}

void PrintSummary(FILE* out, engine::Engine& engine, const SessionOutcome& outcome, const Session& session,
                  bool runUnderWay) {
  const engine::Scene* active = engine::SceneManager::Get().GetActiveScene();
  std::fprintf(out, "nimbora: %lld frames, %.2f s of game time, scene '%s'%s\n",
               static_cast<long long>(outcome.frames), engine.time().time,
               active ? active->name().c_str() : "",
               engine::Application::IsQuitRequested() ? ", quit by the game" : "");
  if (session.options.autopilot || session.replay)
    std::fprintf(out, "nimbora: %zu runs played%s\n", outcome.report.runs.size(),
                 runUnderWay ? ", one more under way" : "");
  // The game went on past them, but whoever runs it unattended should hear of them.
  if (const long failed = engine::CallbackFailureCount(); failed > 0)
    std::fprintf(out, "nimbora: %ld callbacks threw; the log above says where\n", failed);
}

void WriteReport(const Session& session, SessionOutcome& outcome) {
  if (!session.report.empty() &&
      !WriteText(session.report, ReportJson(outcome.report, true, session.soakStats)) && outcome.status == 0)
    outcome.status = Fail("cannot write the report to " + session.report);
}

SessionOutcome PlaySession(const AppOptions& options, const Session& session) {
  engine::Application::ResetQuitRequest();
  engine::Engine engine;
  const std::shared_ptr<engine::ScriptedInputSource> hands = ConnectInput(engine, session.frames);
  std::optional<autopilot::GamePlayer> player = SeatPilot(options, session, *hands);
  engine::GameConfig config;
  try {
    config = engine::BootGame();
  } catch (const engine::ContentError& e) {
    return Failed(ContentFault(e.what()));
  }
  // With the report on standard output, the rest goes to the error stream.
  FILE* out = session.report == "-" ? stderr : stdout;
  FrameLoop loop(engine, session.options, options.seed, session.frames,
                 session.replay ? session.replay->resultsFrames : 0);
  const PlayedFrames played =
      PlayFrames(options, session, loop, player, FrameLimit(options, session, config), out);
  if (played.contentBroke) return Failed(played.status);
  SessionOutcome outcome = Summarise(loop, played);
  const bool runUnderWay = loop.watcher().InRun();
  engine.SendApplicationQuit();
  PrintSummary(out, engine, outcome, session, runUnderWay);
  WriteReport(session, outcome);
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

// The error code overload keeps a failed removal from throwing out of the destructor.
ReplayStart::~ReplayStart() {
  std::error_code ignored;
  if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

}  // namespace app
