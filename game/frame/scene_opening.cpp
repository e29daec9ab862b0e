/*
 * Wraps the scene manager's load and turns a content error into a logged false; exceptions of
 * other types still reach the caller.
 */
#include "game/frame/scene_opening.h"

#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/reflect/content_error.h"

bool OpenSceneNow(std::string_view name) {
  try {
    engine::SceneManager::Get().LoadScene(name, engine::LoadSceneMode::Single);
    return true;
  } catch (const engine::ContentError& e) {
    engine::Log::Error(e.what());
    return false;
  }
}
