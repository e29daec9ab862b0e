#pragma once
// SceneLoader: the main scene's loading transition. It covers the screen ("startLoading") around
// state switches and scene loads, uncovers it ("finishLoading"), and spins its loading icon.

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/content/scene_manager.h"
#include "engine/content/scene_operation.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "game/frame/game_state_name.h"

class SceneLoader : public engine::Component {
  NIMBORA_COMPONENT(SceneLoader)
 public:
  int rotatorSpeed = 1;
  engine::Vec3 rotateAngle{0.0f, 0.0f, 100.0f};  // degrees per second, per axis
  bool canRotate = false;
  engine::Ref<engine::SceneObject> rotator;
  engine::Ref<engine::Animator> animator;
  int loadingHashStart = engine::Animator::StringToHash("startLoading");
  int loadingHashFinish = engine::Animator::StringToHash("finishLoading");
  // Seconds the covering animation takes: its controller's first clip, measured on creation.
  float waitTime = 0.0f;
  std::string gameStateName;
  std::shared_ptr<engine::SceneOperation> async;  // the running load of LoadScene

  // Covers the screen, switches the game manager to gameState once the cover has played, and
  // uncovers it when asked to (a run's start leaves that to the run).
  engine::Routine SwithState(GameStateName gameState, bool isPlayFinishLoadingAnim);
  // Covers the screen, loads the scene in the background and lets it open once it is ready,
  // uncovering the screen.
  engine::Routine LoadScene(std::string levelName, engine::LoadSceneMode loadSceneMode);
  void FinishLoading();

  void Awake() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<SceneLoader>& t);

 private:
  void Fire(int triggerHash);
};
