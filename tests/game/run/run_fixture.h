#pragma once
// A run manager ready to run, built in code: six trolleys, a character controller with a stand-in
// character, a theme of small level parts made from text, a power-up to spawn, the data manager
// and a fresh save. Tests choose the parts, then begin and start the run.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody2d.h"
#include "game/character/character.h"
#include "game/character/character_collider.h"
#include "game/character/character_controller_dive.h"
#include "game/data/save_folder_fixture.h"
#include "game/frame/data_manager.h"
#include "game/powerups/consumable.h"
#include "game/run/level_manager_dive.h"

// A power-up pickup of a chosen type, standing in for the real ones.
class TestPowerUp : public Consumable {
  NIMBORA_COMPONENT(TestPowerUp)
 public:
  ConsumableType type = ConsumableType::COIN_MAG;
  ConsumableType GetConsumableType() const override { return type; }
  std::string GetConsumableName() const override { return "Test"; }
  int GetCost() const override { return 0; }
  int GetPremiumCost() const override { return 0; }
};

class RunFixture : public SaveFolderTest {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;

  // Adds a part to a stage: its length and objects as "Name@x,y" (rotation 0).
  void AddPart(int stage, int length, const std::vector<std::string>& objects = {},
               engine::Vec2 pickup = {0.0f, -5.0f});
  // Makes the data manager, the save and the run manager with the parts added so far.
  void Build();
  // Begin, countdown, and frames until the world moves.
  void StartRun();
  void Frames(int n) { engine.StepFrames(n, kFrame); }

  engine::SceneObject* Trolley(int i) const { return manager->trolleys[static_cast<size_t>(i)].get(); }
  // Copies of a template in the scene, active or not, templates excluded.
  int CopiesOf(const std::string& name) const;

  engine::Engine engine;
  ThemeDataDive theme;
  engine::SceneObject* rock = nullptr;
  engine::SceneObject* premium = nullptr;
  TestPowerUp* powerUp = nullptr;
  LevelManagerDive* manager = nullptr;
  CharacterControllerDive* controller = nullptr;
  PlayerDataDive* player = nullptr;
  int partCount = 0;
};
