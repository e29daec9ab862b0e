#pragma once
// The save benchmarks' player: a fresh data folder holding the progress of a player some weeks in.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/app/application.h"
#include "engine/app/device.h"
#include "game/data/player_data_dive.h"

// A player some weeks in: several characters, accessories and themes, stock and three challenges.
class TypicalProgress {
 public:
  TypicalProgress() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nimbora-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    m_folder = pattern;
    engine::Application::SetPersistentDataPath(m_folder);
    engine::Device::SetUniqueIdentifier("bench-device");
    PlayerDataDive::DestroyInstance();
    PlayerDataDive::Create();
    PlayerDataDive& data = *PlayerDataDive::Instance();
    data.SetCoins(SecureIntValue(48210));
    data.SetPremium(SecureIntValue(37));
    for (const char* name : {"Rin", "Tomo", "Kai", "Lune"}) {
      data.AddCharacter(name);
      data.AddAccessory(std::string(name) + ":Cap");
      data.AddAccessory(std::string(name) + ":Scarf");
    }
    data.AddTheme("Frozen Falls");
    data.consumables()[ConsumableType::COIN_MAG] = 4;
    data.consumables()[ConsumableType::EXTRALIFE] = 2;
    data.AddChallenge();
    data.SetBestScore(182340);
    data.SetBestDistance(2412);
    data.Save();
  }
  ~TypicalProgress() {
    PlayerDataDive::DestroyInstance();
    engine::Application::SetPersistentDataPath("");
    std::filesystem::remove_all(m_folder);
  }

 private:
  std::string m_folder;
};
