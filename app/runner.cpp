#include "app/runner.h"

#include <cstdio>

#include "engine/app/application.h"
#include "engine/content/game_config.h"
#include "engine/content/scene_manager.h"
#include "engine/core/callback_guard.h"
#include "engine/core/engine.h"
#include "engine/reflect/content_error.h"

namespace app {
namespace {

int ContentFault(const std::string& what) {
  std::fprintf(stderr, "nimbora: broken content: %s\n", what.c_str());
  return 1;
}

// Sends what the script asks for after this frame; a pause comes before a resume.
void SendScriptedEvents(engine::Engine& engine, const HeadlessOptions& script, int frame) {
  for (int at : script.pauseAt) {
    if (at != frame) continue;
    engine.SendApplicationPause(true);
    std::printf("nimbora: application paused after frame %d\n", frame);
  }
  for (int at : script.resumeAt) {
    if (at != frame) continue;
    engine.SendApplicationPause(false);
    std::printf("nimbora: application resumed after frame %d\n", frame);
  }
}

}  // namespace

int RunHeadless(const AppOptions& options, const HeadlessOptions& headless) {
  engine::Application::ResetQuitRequest();
  engine::Engine engine;
  engine::GameConfig config;
  try {
    config = engine::BootGame();
  } catch (const engine::ContentError& e) {
    return ContentFault(e.what());
  }

  engine::SceneManager& scenes = engine::SceneManager::Get();
  const int limit = options.frames > 0 ? options.frames : config.headlessFrameLimit;
  int frames = 0;
  // Broken content met inside a callback is logged there and the game goes on; a scene that
  // failed to load in the background leaves it stuck, so that stops the run and says why.
  while (frames < limit && !engine::Application::IsQuitRequested()) {
    engine.Step(options.frameSeconds);
    ++frames;
    SendScriptedEvents(engine, headless, frames);
    if (!scenes.failures().empty()) return ContentFault(scenes.failures().front());
  }
  engine.SendApplicationQuit();

  const engine::Scene* active = scenes.GetActiveScene();
  std::printf("nimbora: %d frames, %.2f s of game time, scene '%s'%s\n", frames, engine.time().time,
              active ? active->name().c_str() : "",
              engine::Application::IsQuitRequested() ? ", quit by the game" : "");
  // The game went on past them, but whoever runs it unattended should hear of them.
  if (const long failed = engine::CallbackFailureCount(); failed > 0)
    std::printf("nimbora: %ld callbacks threw; the log above says where\n", failed);
  return 0;
}

}  // namespace app
