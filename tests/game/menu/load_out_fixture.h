#pragma once
// The loadout as the main scene holds it, built in code: the game manager with the loadout and a
// stand-in run state, the scene loader, the data manager's libraries (three characters, six
// accessories, two themes), the framework pools for the strip icons, and every screen object
// the state is given. A fresh save owns the first character and the first theme.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/physics/spring_joint2d.h"
#include "game/data/save_folder_fixture.h"
#include "game/frame/data_manager.h"
#include "game/frame/game_manager.h"
#include "game/menu/load_out_state_dive.h"
#include "support/temp_content.h"

// The run's state, standing in for the in-run state: it only counts how often it is entered.
class RunStateStandIn : public AState {
  NIMBORA_COMPONENT(RunStateStandIn)
 public:
  int enters = 0;
  void Enter(AState*) override { ++enters; }
  void Exit(AState*) override {}
  void Tick() override {}
  GameStateName GetName() const override { return GameStateName::GAME; }
};

class LoadOutTest : public SaveFolderTest {
 protected:
  static constexpr float kFrame = 0.05f;
  // Characters in the database's order; accessories 2 and 5 fit Ad, none fits Vude, 0 fits Zizur.
  static inline const std::vector<std::string> kCharacters = {"Ad", "Vude", "Zizur"};

  void SetUp() override;
  void TearDown() override;
  // The start scene's data manager over the fixture's libraries; the content is loaded at once.
  void MakeDataManager();

  // Fills the player data; call before Enter.
  PlayerDataDive& Data() { return *PlayerDataDive::Instance(); }
  // Makes the game manager, which enters the loadout.
  void Enter();
  void Frames(int n) { engine.StepFrames(n, kFrame); }

  engine::SceneObject* Ui(const std::string& name, bool active = true);
  engine::Text* Label(const std::string& name);
  engine::Button* CountingButton(const std::string& name, int& clicks);

  // The marker each icon shows now: "in use", "owned" or "none".
  std::vector<std::string> CharacterMarks() const;
  std::vector<std::string> AccessoryMarks() const;
  std::string Mark(const engine::Image* marker) const;
  // The sprites the accessory pages show, in page order.
  std::vector<const engine::Sprite*> AccessoryPageIcons() const;
  // Active objects below a container.
  static int ShownChildren(const engine::SceneObject& container);

  test::TempContent content;
  engine::Engine engine;
  std::shared_ptr<engine::ScriptedInputSource> input;
  std::vector<std::shared_ptr<engine::Sprite>> markers;
  std::vector<std::shared_ptr<engine::Sprite>> accessoryIcons;
  std::vector<std::shared_ptr<engine::Sprite>> themeIcons;
  std::vector<Character*> characters;
  std::vector<CharacterAccessories*> accessories;
  RuraDARizoravor::Data::DataManager* dataManager = nullptr;
  LoadOutStateDive* loadout = nullptr;
  RunStateStandIn* run = nullptr;
  GameManager* manager = nullptr;
  engine::SpringJoint2D* anchor = nullptr;
  engine::SceneObject* managerObject = nullptr;
  int saves = 0;
  int backToMainClicks = 0, challengeQuitClicks = 0, settingsQuitClicks = 0, halosQuitClicks = 0;
};
