#pragma once
// The persisted progress record of the player data, and its JSON form. The live members
// (power-up stock and open challenges) are not written; their content travels in `dictionary`.

#include <string>
#include <vector>

#include "game/challenges/challenge_list.h"
#include "game/data/consumable_stock.h"
#include "game/data/starting_progress.h"
#include "game/framework/data_store.h"
#include "game/framework/json_record.h"
#include "game/framework/json_record_text.h"

// Each record lists its persisted members once, in declaration order, with their JSON keys;
// that list drives both writing and reading.

struct ConsumablesData {
  int consumableType = 0;
  int count = 0;

  template <class Self, class Field>
  static void Fields(Self& self, Field&& field) {
    field("consumableType", self.consumableType);
    field("count", self.count);
  }
};

struct ChallangesData {
  int type = 0;
  float progress = 0.0f;
  float max = 0.0f;
  int reward = 0;

  template <class Self, class Field>
  static void Fields(Self& self, Field&& field) {
    field("type", self.type);
    field("progress", self.progress);
    field("max", self.max);
    field("reward", self.reward);
  }
};

struct DictionaryData {
  std::vector<ConsumablesData> consumablesData;
  std::vector<ChallangesData> challangesData;

  template <class Self, class Field>
  static void Fields(Self& self, Field&& field) {
    field("consumablesData", self.consumablesData);
    field("challangesData", self.challangesData);
  }
};

struct SettingsData {
  // Attenuations in decibels as the mixer takes them: 0 is full volume, -70 the lowest setting.
  float musicVolume = 0.0f;
  float sfxVolume = 0.0f;
  float masterVolume = 0.0f;
  // Tilt sensitivity, 70 to 100.
  float accelerometerSens = 85.0f;

  template <class Self, class Field>
  static void Fields(Self& self, Field&& field) {
    field("musicVolume", self.musicVolume);
    field("sfxVolume", self.sfxVolume);
    field("masterVolume", self.masterVolume);
    field("accelerometerSens", self.accelerometerSens);
  }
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
  std::string previousName = k_StartingCharacter;
  std::string defaultTheme = k_StartingTheme;
  bool licenceAccepted = false;
  int ftueLevel = 0;
  int rank = 0;
  int dataVersion = gameDataVersion;
  SettingsData settingsData;

  void PreSave() override {}
  void PostLoad() override {}

  // The persisted members; consumables and challenges travel in dictionary.
  template <class Self, class Field>
  static void Fields(Self& self, Field&& field) {
    field("coins", self.coins);
    field("premium", self.premium);
    field("bestDistance", self.bestDistance);
    field("bestScore", self.bestScore);
    field("characters", self.characters);
    field("dictionary", self.dictionary);
    field("characterAccessories", self.characterAccessories);
    field("themes", self.themes);
    field("usedTheme", self.usedTheme);
    field("usedCharacter", self.usedCharacter);
    field("usedAccessory", self.usedAccessory);
    field("accessorySelectorIndex", self.accessorySelectorIndex);
    field("previousName", self.previousName);
    field("defaultTheme", self.defaultTheme);
    field("licenceAccepted", self.licenceAccepted);
    field("ftueLevel", self.ftueLevel);
    field("rank", self.rank);
    field("dataVersion", self.dataVersion);
    field("settingsData", self.settingsData);
  }
};

RuraDARizoravor::Data::Json ToJson(const DataStoreDive& record);
// Its ToJson is WriteRecord: a save writes its text straight from the Fields.
template <>
inline constexpr bool RuraDARizoravor::Data::k_JsonIsItsFields<DataStoreDive> = true;
// Reads the persisted members present in json over record; throws SaveFileError.
void FromJson(const RuraDARizoravor::Data::Json& json, DataStoreDive& record);
