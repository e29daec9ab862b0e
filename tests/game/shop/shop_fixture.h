/*
 * Prepares saved progress and offers builders for the goods that shops sell. A test makes
 * characters, accessories and themes, hands them to MakeDatabases, sets the purse, and then reads
 * the outcome through Coins(), Premium() or Reloaded(). Counting begins after the first save, so
 * the counter shows only what the test itself causes.
 */
#pragma once
// The content databases the shops sell from (characters, accessories, themes) built in code,
// over a started player data whose purse a test sets, counting the saves made once set up.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/files/atomic_file_writer.h"
#include "game/character/character.h"
#include "game/character/character_accessories.h"
#include "game/data/player_data_dive.h"
#include "game/data/save_folder_fixture.h"
#include "game/frame/data_manager.h"

class ShopDataTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    PlayerDataDive::Create();
    ASSERT_TRUE(Data().Save());
    engine::AtomicFileWriter::SetStepHook([this](engine::FileWriteStep step) {
      if (step == engine::FileWriteStep::Rename) ++saves;
    });
  }

  PlayerDataDive& Data() { return *PlayerDataDive::Instance(); }
  int Coins() { return Data().coins().GetValue(); }
  int Premium() { return Data().premium().GetValue(); }
  // Changes the amounts in memory alone. The save count stays as it was, and Reloaded() sees them
  // only after something else has saved.
  void SetPurse(int coins, int premium) {
    Data().SetCoins(SecureIntValue(coins));
    Data().SetPremium(SecureIntValue(premium));
  }
  // The progress as the save file holds it now.
  PlayerDataDive& Reloaded() {
    // This replaces the instance, so a reference taken from Data() before the call must not be
    // used after it.
    PlayerDataDive::DestroyInstance();
    PlayerDataDive::Create();
    return Data();
  }

  Character* MakeCharacter(const std::string& name, CharacterID id, int cost, int premiumCost,
                           bool wearsAccessories = true) {
    auto* c = engine.CreateTemplateRoot(name)->AddComponent<Character>();
    c->characterName = name;
    c->characterID = id;
    c->cost = cost;
    c->premiumCost = premiumCost;
    // One empty body part is enough for the accessory list to treat the character as able to wear
    // something; with none, the list leaves it out.
    if (wearsAccessories) c->bodyParts.push_back(BodyParts{});
    return c;
  }
  // An accessory with a placement on each of the characters named by identity.
  CharacterAccessories* MakeAccessory(const std::string& name, int cost, int premiumCost,
                                      std::initializer_list<CharacterID> fits) {
    auto* a = engine.CreateTemplateRoot(name)->AddComponent<CharacterAccessories>();
    a->accessoryName = name;
    a->cost = cost;
    a->premiumCost = premiumCost;
    // The placements are indexed by character identity, so an identity passed in fits must be
    // below 7. Those not named keep their default placement, while the named ones get a scale of
    // 1.
    a->accessoriesPositionData.resize(7);
    for (CharacterID id : fits)
      a->accessoriesPositionData[static_cast<size_t>(id)].scale = engine::Vec3(1.0f);
    return a;
  }
  static ThemeDataDive MakeTheme(const std::string& name, int cost, int premiumCost) {
    ThemeDataDive theme;
    theme.themeName = name;
    theme.cost = cost;
    theme.premiumCost = premiumCost;
    return theme;
  }
  // The start scene's data manager over these libraries.
  RuraDARizoravor::Data::DataManager* MakeDatabases(const std::vector<Character*>& characters,
                                                    const std::vector<CharacterAccessories*>& accessories,
                                                    const std::vector<ThemeDataDive>& themes) {
    engine::SceneObject* object = engine::SceneObject::Create("Data");
    // The object stays inactive until the libraries are filled, so code that runs on activation
    // finds them complete.
    object->SetActive(false);
    auto* manager = object->AddComponent<RuraDARizoravor::Data::DataManager>();
    for (Character* c : characters) manager->characterLibrary.characters.push_back(c);
    for (CharacterAccessories* a : accessories) manager->accessoriesLibrary.characterAccessories.push_back(a);
    manager->themeLibrary.themes = themes;
    object->SetActive(true);
    return manager;
  }

  engine::Engine engine;
  int saves = 0;
};
