/*
 * Plays the loading transition around state switches and scene loads. Awake measures how long the
 * cover takes; SwithState and LoadScene fire the start trigger, wait that long, and then switch
 * the state or let the scene open. FinishLoading fires the trigger that uncovers the screen.
 * Update only turns the icon.
 */
#include "game/frame/scene_loader.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/frame/game_manager.h"

void SceneLoader::Awake() {
  // Stays zero when there is no controller or no first clip, so the routines then wait zero
  // seconds.
  waitTime = 0.0f;
  if (!animator || !animator->controller) {
    engine::Log::Warning("The scene loader has no animator controller: its transitions take no time", this);
    return;
  }
  const auto clips = animator->controller->animationClips();
  if (!clips.empty() && clips.front()) waitTime = clips.front()->length;
}

void SceneLoader::Update() {
  // With the defaults, 100 degrees a second about z at speed 1, a frame of 0.02 seconds turns the
  // icon by 2 degrees.
  if (canRotate && rotator)
    rotator->transform().Rotate(rotateAngle * engine::Time::DeltaTime() * static_cast<float>(rotatorSpeed));
}

void SceneLoader::Fire(int triggerHash) {
  // Without an animator nothing is shown, but the switch or load around it still goes on.
  if (animator) animator->SetTrigger(triggerHash);
}

void SceneLoader::FinishLoading() {
  Fire(loadingHashFinish);
}

engine::Routine SceneLoader::SwithState(GameStateName gameState, bool isPlayFinishLoadingAnim) {
  // The routine runs on the caller's object, which may outlive this loader.
  const engine::Ref<SceneLoader> self = this;
  Fire(loadingHashStart);
  // waitTime is read before the routine suspends; after the wait, members may be reached only
  // through self, which is null once the loader is destroyed.
  co_await engine::WaitSeconds{waitTime};
  if (GameManager* manager = GameManager::Instance())
    manager->SwitchState(gameState);
  else
    engine::Log::Error("There is no game manager to switch to " + std::string(ToString(gameState)));
  if (isPlayFinishLoadingAnim && self) self->FinishLoading();
}

engine::Routine SceneLoader::LoadScene(std::string levelName, engine::LoadSceneMode loadSceneMode) {
  const engine::Ref<SceneLoader> self = this;
  Fire(loadingHashStart);
  const std::shared_ptr<engine::SceneOperation> operation =
      engine::SceneManager::Get().LoadSceneAsync(levelName, loadSceneMode);
  // Held back from the start, since a quick load could otherwise open the scene before the cover
  // has played.
  operation->SetAllowSceneActivation(false);
  // The member only publishes the load. The routine keeps its own pointer, so it can finish after
  // the loader is gone.
  async = operation;
  co_await engine::WaitSeconds{waitTime};
  while (!operation->isDone()) {
    co_await engine::NextFrame{};
    // Activation is allowed only at the hold, so the scene never opens under a covered screen
    // that nobody uncovers.
    if (operation->progress() == engine::SceneOperation::kHeldProgress) {
      if (self) self->FinishLoading();
      operation->SetAllowSceneActivation(true);
    }
  }
  // A failed load never reaches the hold; the screen is uncovered all the same.
  if (operation->failed() && self) self->FinishLoading();
}

void SceneLoader::Reflect(engine::TypeBuilder<SceneLoader>& t) {
  t.Field("rotatorSpeed", &SceneLoader::rotatorSpeed)
      .Field("rotateAngle", &SceneLoader::rotateAngle)
      .Field("canRotate", &SceneLoader::canRotate)
      .Field("rotator", &SceneLoader::rotator)
      .Field("animator", &SceneLoader::animator)
      .Field("gameStateName", &SceneLoader::gameStateName)
      .Op("FinishLoading", &SceneLoader::FinishLoading);
}

NIMBORA_REGISTER_COMPONENT(SceneLoader, "SceneLoader", engine::Component)
