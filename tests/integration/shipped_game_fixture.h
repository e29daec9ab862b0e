#pragma once
// The shipped game booted from its own content into a test engine, with a scripted input that
// taps buttons as a finger does.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/content/game_config.h"
#include "engine/content/layers.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/data/player_data_dive.h"
#include "game/data/save_folder_fixture.h"
#include "game/frame/game_manager.h"
#include "game/powerups/consumable_database.h"
#include "game/run/level_manager_dive.h"

class ShippedGameTest : public SaveFolderTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    SaveFolderTest::SetUp();
    m_previousContent = engine::Application::StreamingContentPath();
    engine::Application::SetStreamingContentPath(NIMBORA_CONTENT_DIR);
    engine::Application::SetScreenSize(540, 960);
    engine::Input::SetSource(input);
    // The catalogue is process-wide and would still name the power-ups of an earlier test's engine.
    ConsumableDatabase::ResetForTests();
  }

  void TearDown() override {
    engine::Input::SetSource(nullptr);
    engine::Application::SetStreamingContentPath(m_previousContent);
    engine::Layers::Reset();
    ConsumableDatabase::ResetForTests();
    SaveFolderTest::TearDown();
  }

  // Frames until the condition holds, at most `limit`.
  template <class Condition>
  bool StepUntil(Condition done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) engine.Step(kFrame);
    return done();
  }

  // Presses and releases the pointer over the centre of an active button, as a finger does.
  void Tap(const std::string& path) {
    engine::SceneObject* object = engine::SceneObject::Find(path);
    ASSERT_NE(object, nullptr) << path;
    TapObject(*object);
  }

  // The same for an object that no path names alone, such as one row among copies of a template.
  void TapObject(const engine::SceneObject& object) {
    const std::string path = object.name();
    ASSERT_TRUE(object.activeInHierarchy()) << path;
    auto* rect = object.GetComponent<engine::UiRect>();
    ASSERT_NE(rect, nullptr) << path;
    const engine::Vec2 centre = rect->ScreenRectangle().center();
    input->SetMousePosition(centre);
    input->PressMouse();
    engine.Step(kFrame);
    input->ReleaseMouse();
    engine.Step(kFrame);
  }

  static bool Shown(const std::string& path) {
    const engine::SceneObject* object = engine::SceneObject::Find(path);
    return object && object->activeInHierarchy();
  }

  static bool TopIs(GameStateName name) {
    GameManager* game = GameManager::Instance();
    return game && game->topState() && game->topState()->GetName() == name;
  }

  // From the start scene to the loadout, its run button ready for a tap.
  void BootToLoadout() {
    engine::BootGame();
    ASSERT_TRUE(StepUntil(
        [] {
          const engine::Scene* active = engine::SceneManager::Get().GetActiveScene();
          return active && active->name() == "MainDive_new";
        },
        600));
    ASSERT_TRUE(engine::SceneManager::Get().failures().empty())
        << engine::SceneManager::Get().failures().front();
    ASSERT_TRUE(StepUntil([] { return TopIs(GameStateName::LOADOUT); }, 60));
    auto* run = engine::SceneObject::Find("Loadout Canvas/Run")->GetComponent<engine::Button>();
    ASSERT_TRUE(StepUntil([run] { return run->interactable(); }, 600));
  }
  // The same, with both themes owned and the one of that index chosen for the next run.
  void BootToLoadoutInTheme(int theme) {
    BootToLoadout();
    PlayerDataDive* player = PlayerDataDive::Instance();
    ASSERT_NE(player, nullptr);
    player->themes() = {"The Great Canyon", "Frozen Falls"};
    player->SetUsedTheme(theme);
  }

  // From the loadout's run button to the world moving after the countdown.
  void StartRun() {
    Tap("Loadout Canvas/Run");
    ASSERT_TRUE(StepUntil([] { return TopIs(GameStateName::GAME); }, 300));
    LevelManagerDive* manager = LevelManagerDive::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(StepUntil([manager] { return manager->IsMoving(); }, 600));
  }

  engine::Engine engine;
  std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();

 private:
  std::string m_previousContent;
};
