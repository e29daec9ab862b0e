#pragma once
// The persisted progress record of the player data, and its JSON form. The live members
// (power-up stock and open challenges) are not written; their content travels in `dictionary`.

#include <string>
#include <vector>

#include "game/challenges/challenge_list.h"
#include "game/data/consumable_stock.h"
#include "game/framework/data_store.h"
#include "game/framework/json_record.h"

struct ConsumablesData {
  int consumableType = 0;
  int count = 0;
};

struct ChallangesData {
  int type = 0;
  float progress = 0.0f;
  float max = 0.0f;
  int reward = 0;
};

struct DictionaryData {
  std::vector<ConsumablesData> consumablesData;
  std::vector<ChallangesData> challangesData;
};

struct SettingsData {
  // Attenuations in decibels as the mixer takes them: 0 is full volume, -70 the lowest setting.
  float musicVolume = 0.0f;
  float sfxVolume = 0.0f;
  float masterVolume = 0.0f;
  // Tilt sensitivity, 70 to 100.
  float accelerometerSens = 85.0f;
};

class DataStoreDive : public RuraDARizoravor::Data::IDataStore {
 public:
  static constexpr int gameDataVersion = 1;

  int coins = 0;
  int premium = 0;
  int bestDistance = 0;
  int bestScore = 0;
  std::vector<std::string> characters;
  DictionaryData dictionary;
  ConsumableStock consumables;  // live only
  std::vector<std::string> characterAccessories;
  std::vector<std::string> themes;
  ChallengeList challenges;  // live only
  int usedTheme = 0;
  int usedCharacter = 0;
  int usedAccessory = -1;
  int accessorySelectorIndex = 0;
  std::string previousName = "Ad";
  std::string defaultTheme = "The Great Canyon";
  bool licenceAccepted = false;
  int ftueLevel = 0;
  int rank = 0;
  int dataVersion = gameDataVersion;
  SettingsData settingsData;

  void PreSave() override {}
  void PostLoad() override {}
};

RuraDARizoravor::Data::Json ToJson(const DataStoreDive& record);
// Reads the persisted members present in json over record; throws SaveFileError.
void FromJson(const RuraDARizoravor::Data::Json& json, DataStoreDive& record);
