#include "app/runner.h"

#include <cstdio>

#include "engine/app/application.h"
#include "engine/content/game_config.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/reflect/content_error.h"

namespace app {
namespace {

int ContentFault(const std::string& what) {
  std::fprintf(stderr, "nimbora: broken content: %s\n", what.c_str());
  return 1;
}

}  // namespace

int RunHeadless(const AppOptions& options) {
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
  try {
    while (frames < limit && !engine::Application::IsQuitRequested()) {
      engine.Step(options.frameSeconds);
      ++frames;
      // A scene that failed to load in the background leaves the game stuck: stop and say why.
      if (!scenes.failures().empty()) return ContentFault(scenes.failures().front());
    }
  } catch (const engine::ContentError& e) {
    return ContentFault(e.what());
  }
  engine.SendApplicationQuit();

  const engine::Scene* active = scenes.GetActiveScene();
  std::printf("nimbora: %d frames, %.2f s of game time, scene '%s'%s\n", frames, engine.time().time,
              active ? active->name().c_str() : "",
              engine::Application::IsQuitRequested() ? ", quit by the game" : "");
  return 0;
}

}  // namespace app
