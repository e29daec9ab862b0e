#pragma once
// Stand-ins for what the shops call into: the loadout as a character room and the game-over
// state, each keeping a journal of the calls, and a power-up with the prices a test gives it.

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/character/character.h"
#include "game/data/player_data_dive.h"
#include "game/frame/a_state.h"
#include "game/powerups/consumable.h"
#include "game/shop/character_room.h"

namespace shop_test {

using namespace engine;

// The loadout state as far as the character room's shop uses it: a journal of the calls, and a
// character load that finishes only when the test says so.
class FakeCharacterRoom : public AState, public ICharacterRoom {
  NIMBORA_COMPONENT(FakeCharacterRoom)
 public:
  std::vector<Ref<Character>> characters;
  std::vector<int> fitting;
  bool allowChange = true;
  bool populateDone = true;
  std::vector<int> loads;  // the arguments of ChangeCharacterNew, in order
  int characterMarkerRefreshes = 0;
  int accessoryMarkerRefreshes = 0;
  std::vector<bool> refreshes;  // the arguments of Refresh, in order
  Ref<Text> charName;
  Ref<Text> accessoryName;

  void Enter(AState*) override {}
  void Exit(AState*) override {}
  void Tick() override {}
  GameStateName GetName() const override { return GameStateName::LOADOUT; }

  const std::vector<Ref<Character>>& PopulatedCharacters() const override { return characters; }
  bool AllowChange() const override { return allowChange; }
  void SetAllowChange(bool allow) override { allowChange = allow; }
  const std::vector<int>& OwnedAccessories() const override { return fitting; }
  bool PopulateCharacterDone() const override { return populateDone; }
  void ChangeCharacterNew(int index) override {
    loads.push_back(index);
    PlayerDataDive::Instance()->SetUsedCharacter(index);
    if (charName) charName->text = characters[static_cast<size_t>(index)]->characterName;
    populateDone = false;
  }
  void RefreshCharSelectorMarkers() override { ++characterMarkerRefreshes; }
  void RefreshAccessoriesSelectorMarkers() override { ++accessoryMarkerRefreshes; }
  void AccessoriesSelectorChecker(const Character&) override {}
  void Refresh(bool keepModel) override { refreshes.push_back(keepModel); }
  Text* CharNameDisplay() const override { return charName.get(); }
  Text* AccessoryNameDisplay() const override { return accessoryName.get(); }
  Character* DisplayedCharacter() const override { return nullptr; }
  PageSnapStrip* CharacterStrip() const override { return nullptr; }
  PageSnapStrip* AccessoryStrip() const override { return nullptr; }
};

class FakeGameOver : public AState, public IGameOverButtons {
  NIMBORA_COMPONENT(FakeGameOver)
 public:
  int buttonRefreshes = 0;

  void Enter(AState*) override {}
  void Exit(AState*) override {}
  void Tick() override {}
  GameStateName GetName() const override { return GameStateName::GAMEOVER; }
  void RefreshButtons() override { ++buttonRefreshes; }
};

class PricedPowerUp : public Consumable {
  NIMBORA_COMPONENT(PricedPowerUp)
 public:
  ConsumableType type = ConsumableType::COIN_MAG;
  std::string consumableName;
  int cost = 0;
  int premiumCost = 0;

  ConsumableType GetConsumableType() const override { return type; }
  std::string GetConsumableName() const override { return consumableName; }
  int GetCost() const override { return cost; }
  int GetPremiumCost() const override { return premiumCost; }
};

}  // namespace shop_test
