#include "game/data/player_data_dive.h"

#include <cstdint>

#include "engine/core/log.h"
#include "engine/files/atomic_file_writer.h"
#include "game/framework/encrypted_json_saver.h"

using RuraDARizoravor::Data::EncryptedJsonSaver;
using RuraDARizoravor::Data::SaveFileError;

void PlayerDataDive::Create() {
  if (!m_Instance) m_Instance.reset(new PlayerDataDive());
  m_Instance->Init();
  // Init may already have saved, so challenges added here reach the file with the next Save.
  m_Instance->CheckChallengesCount();
}

bool PlayerDataDive::CreateNew() {
  if (!m_Instance) m_Instance.reset(new PlayerDataDive());
  m_Instance->OpenSaver();
  m_Instance->m_Data = DataStoreDive();
  starting_progress::Reset(m_Instance->m_Data);
  return m_Instance->Save();
}

void PlayerDataDive::OpenSaver() {
  auto saver = std::make_unique<EncryptedJsonSaver<DataStoreDive>>(s_Filename);
  m_SavePath = saver->filename();
  engine::AtomicFileWriter::RemoveAbandonedTemporaryFiles(m_SavePath);
  m_Guard.Reset();
  m_Saver = std::move(saver);
}

void PlayerDataDive::Init() {
  OpenSaver();

  std::optional<DataStoreDive> loaded;
  bool found = false;
  try {
    found = m_Saver->Load(loaded);
  } catch (const SaveFileError& e) {
    m_Guard.SetAside(m_SavePath, "damaged", e.what());
  } catch (const std::exception& e) {
    m_Guard.KeepUnreadable(m_SavePath, e.what());
  }
  m_Data = found ? std::move(*loaded) : DataStoreDive();
  if (found) {
    RebuildLiveMembers(m_Data);
  } else if (m_Guard.blocked()) {
    // The file is kept as it is: play on with fresh progress that is never written over it.
    starting_progress::Reset(m_Data);
  } else {
    ResetProgress();
  }
}

void PlayerDataDive::RebuildLiveMembers(DataStoreDive& record) {
  record.consumables.clear();
  for (const ConsumablesData& entry : record.dictionary.consumablesData) {
    if (!consumable_stock::IsStoredEntry(entry.consumableType, entry.count)) {
      engine::Log::Warning("Ignoring a stored power-up stock of type " +
                           std::to_string(entry.consumableType) + " with count " +
                           std::to_string(entry.count));
      continue;
    }
    // A new key starts at 0 and a type listed twice is summed: counts 3 and 2 give 5. The sum is
    // capped at INT32_MAX, tested by subtraction so that the test cannot overflow.
    int& count = record.consumables[static_cast<ConsumableType>(entry.consumableType)];
    count = entry.count > INT32_MAX - count ? INT32_MAX : count + entry.count;
  }
  record.challenges.clear();
  for (const ChallangesData& entry : record.dictionary.challangesData) {
    if (auto challenge = challenge_list::FromStored(entry.type, entry.progress, entry.max, entry.reward))
      record.challenges.push_back(std::move(challenge));
  }
}

void PlayerDataDive::NewSave() {
  if (m_Instance) m_Instance->ResetProgress();
}

void PlayerDataDive::ResetProgress() {
  starting_progress::Reset(m_Data);
  Save();
}

bool PlayerDataDive::Save() {
  // Both stored lists are rebuilt from the live members. Without the clear, claimed challenges and
  // used-up power-ups would come back at the next load.
  m_Data.dictionary.challangesData.clear();
  for (const auto& challenge : m_Data.challenges)
    m_Data.dictionary.challangesData.push_back({static_cast<int>(challenge->GetChallengeType()),
                                                challenge->progress, challenge->max, challenge->reward});
  m_Data.dictionary.consumablesData.clear();
  for (const auto& [type, count] : m_Data.consumables)
    if (consumable_stock::IsStoredEntry(static_cast<int>(type), count))
      m_Data.dictionary.consumablesData.push_back({static_cast<int>(type), count});

  return m_Guard.Save(m_SavePath, [this] { m_Saver->Save(m_Data); });
}

void PlayerDataDive::SetBestDistance(int distance) {
  if (distance > m_Data.bestDistance) m_Data.bestDistance = distance;
}

void PlayerDataDive::SetBestScore(int score) {
  if (score > m_Data.bestScore) m_Data.bestScore = score;
}

void PlayerDataDive::Add(ConsumableType type) {
  if (consumable_stock::Add(m_Data.consumables, type)) Save();
}

void PlayerDataDive::Consume(ConsumableType type) {
  if (consumable_stock::Consume(m_Data.consumables, type)) Save();
}

// The lower count reaches the file with whichever Save comes next.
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
  // Take moves the challenge out of the list, so a second claim of the same one finds nothing.
  // claimed keeps it alive until the end of the method.
  const std::unique_ptr<ChallengesBaseDive> claimed = challenge_list::Take(m_Data.challenges, challenge);
  if (!claimed) return;
  const int reward = claimed->reward;
  SetPremium(premium() + SecureIntValue(reward));
  // Refilled before saving, so that the file holds the replacement together with the paid reward.
  CheckChallengesCount();
  Save();
}
