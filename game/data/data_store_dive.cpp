#include "game/data/data_store_dive.h"

using RuraDARizoravor::Data::Json;
using RuraDARizoravor::Data::JsonFloat;
using RuraDARizoravor::Data::JsonRecordReader;

namespace {

Json ToJson(const DictionaryData& dictionary) {
  Json consumables = Json::array();
  for (const ConsumablesData& entry : dictionary.consumablesData)
    consumables.push_back(Json{{"consumableType", entry.consumableType}, {"count", entry.count}});
  Json challenges = Json::array();
  for (const ChallangesData& entry : dictionary.challangesData)
    challenges.push_back(Json{{"type", entry.type},
                              {"progress", JsonFloat(entry.progress)},
                              {"max", JsonFloat(entry.max)},
                              {"reward", entry.reward}});
  return Json{{"consumablesData", std::move(consumables)}, {"challangesData", std::move(challenges)}};
}

Json ToJson(const SettingsData& settings) {
  return Json{{"musicVolume", JsonFloat(settings.musicVolume)},
              {"sfxVolume", JsonFloat(settings.sfxVolume)},
              {"masterVolume", JsonFloat(settings.masterVolume)},
              {"accelerometerSens", JsonFloat(settings.accelerometerSens)}};
}

void ReadDictionary(const JsonRecordReader& in, DictionaryData& dictionary) {
  in.List("consumablesData", dictionary.consumablesData,
          [](const JsonRecordReader& e, ConsumablesData& entry) {
            e.Int("consumableType", entry.consumableType);
            e.Int("count", entry.count);
          });
  in.List("challangesData", dictionary.challangesData, [](const JsonRecordReader& e, ChallangesData& entry) {
    e.Int("type", entry.type);
    e.Float("progress", entry.progress);
    e.Float("max", entry.max);
    e.Int("reward", entry.reward);
  });
}

void ReadSettings(const JsonRecordReader& in, SettingsData& settings) {
  in.Float("musicVolume", settings.musicVolume);
  in.Float("sfxVolume", settings.sfxVolume);
  in.Float("masterVolume", settings.masterVolume);
  in.Float("accelerometerSens", settings.accelerometerSens);
}

}  // namespace

Json ToJson(const DataStoreDive& record) {
  Json json = Json::object();
  json["coins"] = record.coins;
  json["premium"] = record.premium;
  json["bestDistance"] = record.bestDistance;
  json["bestScore"] = record.bestScore;
  json["characters"] = record.characters;
  json["dictionary"] = ToJson(record.dictionary);
  json["characterAccessories"] = record.characterAccessories;
  json["themes"] = record.themes;
  json["usedTheme"] = record.usedTheme;
  json["usedCharacter"] = record.usedCharacter;
  json["usedAccessory"] = record.usedAccessory;
  json["accessorySelectorIndex"] = record.accessorySelectorIndex;
  json["previousName"] = record.previousName;
  json["defaultTheme"] = record.defaultTheme;
  json["licenceAccepted"] = record.licenceAccepted;
  json["ftueLevel"] = record.ftueLevel;
  json["rank"] = record.rank;
  json["dataVersion"] = record.dataVersion;
  json["settingsData"] = ToJson(record.settingsData);
  return json;
}

void FromJson(const Json& json, DataStoreDive& record) {
  const JsonRecordReader in(json, "");
  in.Int("coins", record.coins);
  in.Int("premium", record.premium);
  in.Int("bestDistance", record.bestDistance);
  in.Int("bestScore", record.bestScore);
  in.StringList("characters", record.characters);
  in.Object("dictionary", [&](const JsonRecordReader& d) { ReadDictionary(d, record.dictionary); });
  in.StringList("characterAccessories", record.characterAccessories);
  in.StringList("themes", record.themes);
  in.Int("usedTheme", record.usedTheme);
  in.Int("usedCharacter", record.usedCharacter);
  in.Int("usedAccessory", record.usedAccessory);
  in.Int("accessorySelectorIndex", record.accessorySelectorIndex);
  in.String("previousName", record.previousName);
  in.String("defaultTheme", record.defaultTheme);
  in.Bool("licenceAccepted", record.licenceAccepted);
  in.Int("ftueLevel", record.ftueLevel);
  in.Int("rank", record.rank);
  in.Int("dataVersion", record.dataVersion);
  in.Object("settingsData", [&](const JsonRecordReader& s) { ReadSettings(s, record.settingsData); });
}
