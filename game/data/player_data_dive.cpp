#include "game/data/player_data_dive.h"

#include <cstdint>

#include "engine/core/log.h"
#include "engine/files/file_io.h"
#include "game/framework/encrypted_json_saver.h"

using RuraDARizoravor::Data::EncryptedJsonSaver;

void PlayerDataDive::Create() {
  if (!m_Instance) m_Instance.reset(new PlayerDataDive());
  m_Instance->Init();
  m_Instance->CheckChallengesCount();
}

void PlayerDataDive::Init() {
  auto saver = std::make_unique<EncryptedJsonSaver<DataStoreDive>>(s_Filename);
  m_SavePath = saver->filename();
  m_Saver = std::move(saver);
  m_SaveBlocked = false;

  std::optional<DataStoreDive> loaded;
  bool found = false;
  try {
    found = m_Saver->Load(loaded);
  } catch (const std::exception& e) {
    SetAsideUnreadableSave(e.what());
  }
  if (found) {
    m_Data = std::move(*loaded);
  } else {
    m_Data = DataStoreDive();
    ResetProgress();
  }
  RebuildLiveMembers(m_Data);
}

void PlayerDataDive::SetAsideUnreadableSave(const std::string& reason) {
  try {
    const std::string aside = engine::MoveAside(m_SavePath, "damaged");
    engine::Log::Warning("The save file " + m_SavePath + " cannot be read (" + reason +
                         "); it was moved to " + aside + " and a new save was started.");
  } catch (const std::exception& e) {
    m_SaveBlocked = true;
    engine::Log::Error("The save file " + m_SavePath + " cannot be read (" + reason +
                       ") and cannot be moved aside (" + e.what() +
                       "); it is left untouched and this session's progress will not be saved.");
  }
}

void PlayerDataDive::RebuildLiveMembers(DataStoreDive& record) {
  record.consumables.clear();
  for (const ConsumablesData& entry : record.dictionary.consumablesData) {
    if (!consumable_stock::IsPowerUpType(entry.consumableType) || entry.count < 1) {
      engine::Log::Warning("Ignoring a stored power-up stock of type " +
                           std::to_string(entry.consumableType) + " with count " +
                           std::to_string(entry.count));
      continue;
    }
    int& count = record.consumables[static_cast<ConsumableType>(entry.consumableType)];
    count = entry.count > INT32_MAX - count ? INT32_MAX : count + entry.count;
  }
  record.challenges.clear();
  for (const ChallangesData& entry : record.dictionary.challangesData) {
    std::unique_ptr<ChallengesBaseDive> challenge =
        ChallengesBaseDive::GetNewChallengeFromType(static_cast<ChallengeType>(entry.type));
    if (!challenge) {
      engine::Log::Warning("Ignoring a stored challenge of unknown type " + std::to_string(entry.type));
      continue;
    }
    challenge->max = entry.max;
    challenge->progress = entry.progress;
    challenge->reward = entry.reward;
    record.challenges.push_back(std::move(challenge));
  }
}

void PlayerDataDive::NewSave() {
  if (m_Instance) m_Instance->ResetProgress();
}

void PlayerDataDive::ResetProgress() {
  DataStoreDive& data = m_Data;
  data.characters.clear();
  data.themes.clear();
  data.challenges.clear();
  data.characterAccessories.clear();
  data.consumables.clear();
  data.usedCharacter = 0;
  data.usedTheme = 0;
  data.usedAccessory = -1;
  data.coins = 0;
  data.premium = 0;
  data.characters.push_back("Ad");
  data.themes.push_back("The Great Canyon");
  data.ftueLevel = 0;
  data.rank = 0;
  data.bestDistance = 0;
  data.bestScore = 0;
  CheckChallengesCount();
  Save();
}

bool PlayerDataDive::Save() {
  m_Data.dictionary.challangesData.clear();
  for (const auto& challenge : m_Data.challenges)
    m_Data.dictionary.challangesData.push_back({static_cast<int>(challenge->GetChallengeType()),
                                                challenge->progress, challenge->max, challenge->reward});
  m_Data.dictionary.consumablesData.clear();
  for (const auto& [type, count] : m_Data.consumables)
    m_Data.dictionary.consumablesData.push_back({static_cast<int>(type), count});

  if (m_SaveBlocked) {
    engine::Log::Error("Not saving: the unreadable save file " + m_SavePath + " would be overwritten.");
    return false;
  }
  try {
    m_Saver->Save(m_Data);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error("Could not save the progress to " + m_SavePath + ": " + e.what());
    return false;
  }
}

void PlayerDataDive::SetBestDistance(int distance) {
  if (distance > m_Data.bestDistance) m_Data.bestDistance = distance;
}

void PlayerDataDive::SetBestScore(int score) {
  if (score > m_Data.bestScore) m_Data.bestScore = score;
}

void PlayerDataDive::Add(ConsumableType type) {
  consumable_stock::Add(m_Data.consumables, type);
  Save();
}

void PlayerDataDive::Consume(ConsumableType type) {
  if (consumable_stock::Consume(m_Data.consumables, type)) Save();
}

void PlayerDataDive::ConsumeWithoutSaving(ConsumableType type) {
  consumable_stock::Consume(m_Data.consumables, type);
}

void PlayerDataDive::CheckChallengesCount() {
  challenge_list::FillToMinimum(m_Data.challenges);
}

void PlayerDataDive::AddChallenge() {
  m_Data.challenges.push_back(challenge_list::MakeRandom());
}

void PlayerDataDive::StartChallenges(LevelManagerDive& manager) {
  challenge_list::StartAll(m_Data.challenges, manager);
}

void PlayerDataDive::UpdateChallenges(LevelManagerDive& manager) {
  challenge_list::UpdateAll(m_Data.challenges, manager);
}

bool PlayerDataDive::AnyChallengeComplete() const {
  return challenge_list::AnyComplete(m_Data.challenges);
}

void PlayerDataDive::ClaimChallenge(const ChallengesBaseDive* challenge) {
  const std::unique_ptr<ChallengesBaseDive> claimed = challenge_list::Take(m_Data.challenges, challenge);
  if (!claimed) return;
  const int reward = claimed->reward;
  SetPremium(premium() + SecureIntValue(reward));
  CheckChallengesCount();
  Save();
}
