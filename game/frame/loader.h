#pragma once
// Loader: the start screen's progress bar. It loads the main scene in the background once the
// content the game needs is ready, and lets the main scene replace the start scene when the
// load has come as far as it can without opening it.

#include <functional>
#include <memory>
#include <string>

#include "engine/content/scene_operation.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/slider.h"

class Loader : public engine::Component {
  NIMBORA_COMPONENT(Loader)
 public:
  static inline const std::string k_MainSceneName = "MainDive_new";

  // Whether the content the main scene reads has been loaded: false only while the data manager
  // is still loading packaged content. Tests may answer it themselves.
  static bool PackagedContentLoaded();
  static inline std::function<bool()> s_ContentReady = &PackagedContentLoaded;

  engine::Ref<engine::SceneObject> loadingText;
  engine::Ref<engine::Slider> statusBar;  // 0 to 1
  engine::Ref<engine::SceneObject> loadingButton;
  std::shared_ptr<engine::SceneOperation> async;  // the running load of the main scene
  bool startLoadLevel = false;

  void Update() override;
  // Marks the first start, then lets the held load open the main scene.
  void StartGame();

  static void Reflect(engine::TypeBuilder<Loader>& t);

 private:
  engine::Routine LoadLevel();
};
