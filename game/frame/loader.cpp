/*
 * Waits for the content, then loads the main scene behind the progress bar. Update asks
 * s_ContentReady each frame and starts the LoadLevel routine once. The routine keeps activation
 * off and feeds the progress to the bar until the load is held; then StartGame lets the scene
 * open.
 */
#include "game/frame/loader.h"

#include "engine/content/scene_manager.h"
#include "game/frame/bundles_database_handler.h"
#include "game/frame/data_manager.h"
#include "game/frame/first_start.h"

bool Loader::PackagedContentLoaded() {
  const auto* data = RuraDARizoravor::Data::DataManager::Instance();
  // With no data manager, or one that uses no bundles, there is nothing to wait for.
  return !data || !data->UseBundles() || BundlesDatabaseHandler::assetLoadingIsDone;
}

void Loader::Update() {
  if (startLoadLevel) return;
  if (s_ContentReady && !s_ContentReady()) return;
  // Set before the routine starts, so that later frames don't start a second load.
  startLoadLevel = true;
  StartRoutine("LoadLevel", LoadLevel());
}

engine::Routine Loader::LoadLevel() {
  async = engine::SceneManager::Get().LoadSceneAsync(k_MainSceneName, engine::LoadSceneMode::Single);
  async->SetAllowSceneActivation(false);
  // The first pass skips the hold test, so even a load that is held at once shows its progress for
  // a frame.
  for (bool firstFrame = true; !async->isDone(); firstFrame = false) {
    // The engine holds a load at exactly 0.9 until it may open the scene.
    if (!firstFrame && async->progress() == engine::SceneOperation::kHeldProgress) {
      if (statusBar) statusBar->sceneObject().SetActive(false);
      if (loadingText) loadingText->SetActive(false);
      StartGame();
    }
    if (statusBar) statusBar->SetValue(async->progress());
    co_await engine::NextFrame{};
  }
}

void Loader::StartGame() {
  // Marked and saved before activation, because the main scene replaces this one. A repeated call
  // finds level 1 and saves nothing.
  MarkFirstStart();
  if (async) async->SetAllowSceneActivation(true);
}

void Loader::Reflect(engine::TypeBuilder<Loader>& t) {
  t.Field("loadingText", &Loader::loadingText)
      .Field("statusBar", &Loader::statusBar)
      .Field("loadingButton", &Loader::loadingButton)
      .Op("StartGame", &Loader::StartGame);
}

NIMBORA_REGISTER_COMPONENT(Loader, "Loader", engine::Component)
