#include "game/data/player_data_dive_bin.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/files/atomic_file_writer.h"
#include "engine/files/binary_reader.h"
#include "engine/files/binary_writer.h"
#include "engine/files/file_io.h"

namespace {

// Limits on counts: far above anything the game makes, far below what would hurt to allocate.
constexpr int32_t kMaxStockEntries = 64;
constexpr int32_t kMaxNames = 10000;
constexpr int32_t kMaxChallenges = 1000;

std::vector<std::string> ReadNames(engine::BinaryReader& in, const char* field) {
  const int32_t count = in.ReadCount(field, 1, kMaxNames);
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) names.push_back(in.ReadString(field));
  return names;
}

void WriteNames(engine::BinaryWriter& out, const std::vector<std::string>& names) {
  out.WriteInt32(static_cast<int32_t>(names.size()));
  for (const std::string& name : names) out.WriteString(name);
}

}  // namespace

void PlayerDataDive_bin::Create() {
  if (!m_Instance) m_Instance = std::make_unique<PlayerDataDive_bin>();
  PlayerDataDive_bin& store = *m_Instance;
  store.saveFile = engine::Application::PersistentDataPath() + "/saveDive.bin";
  store.m_SaveBlocked = false;
  bool exists = true;
  try {
    exists = engine::FileExists(store.saveFile);
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
  if (exists) {
    store.Read();
  } else {
    store.NewSave();
  }
  store.CheckChallengesCount();
}

void PlayerDataDive_bin::Read() {
  try {
    if (ReadFrom(engine::ReadFileBytes(saveFile, k_MaxFileBytes))) return;
    SetAside("old-version", "its version is older than " + std::to_string(k_OldestReadableVersion));
    NewSave();
    if (!m_SaveBlocked && ReadFrom(engine::ReadFileBytes(saveFile, k_MaxFileBytes))) return;
  } catch (const std::exception& e) {
    SetAside("damaged", e.what());
    NewSave();
  }
}

void PlayerDataDive_bin::SetAside(const std::string& label, const std::string& reason) {
  try {
    const std::string aside = engine::MoveAside(saveFile, label);
    engine::Log::Warning("The save file " + saveFile + " cannot be read (" + reason + "); it was moved to " +
                         aside + " and a new save was started.");
  } catch (const std::exception& e) {
    m_SaveBlocked = true;
    engine::Log::Error("The save file " + saveFile + " cannot be read (" + reason +
                       ") and cannot be moved aside (" + e.what() +
                       "); it is left untouched and this session's progress will not be saved.");
  }
}

bool PlayerDataDive_bin::ReadFrom(std::span<const uint8_t> bytes) {
  engine::BinaryReader in(bytes);
  const int32_t version = in.ReadInt32("version");
  if (version > s_Version)
    in.Fail("version", "version " + std::to_string(version) + " is newer than this program's " +
                           std::to_string(s_Version));
  if (version < 1) in.Fail("version", "version " + std::to_string(version) + " is not a version");
  if (version < k_OldestReadableVersion) return false;

  PlayerDataDive_bin read;
  read.coins = in.ReadInt32("coins");
  const int32_t stockCount = in.ReadCount("power-up stock", 8, kMaxStockEntries);
  for (int32_t i = 0; i < stockCount; ++i) {
    const int32_t type = in.ReadInt32("power-up type");
    const int32_t count = in.ReadInt32("power-up count");
    if (!consumable_stock::IsPowerUpType(type))
      in.Fail("power-up type", "unknown power-up type " + std::to_string(type));
    if (count < 1) in.Fail("power-up count", "count " + std::to_string(count) + " is not above 0");
    if (!read.consumables.emplace(static_cast<ConsumableType>(type), count).second)
      in.Fail("power-up type", "power-up type " + std::to_string(type) + " is listed twice");
  }
  read.characters = ReadNames(in, "characters");
  read.usedCharacter = in.ReadInt32("usedCharacter");
  read.characterAccessories = ReadNames(in, "characterAccessories");
  read.usedAccessory = in.ReadInt32("usedAccessory");
  read.accessorySelectorIndex = in.ReadInt32("accessorySelectorIndex");
  read.themes = ReadNames(in, "themes");
  read.usedTheme = in.ReadInt32("usedTheme");
  read.bestDistance = in.ReadInt32("bestDistance");
  read.bestScore = in.ReadInt32("bestScore");
  if (version >= 2) read.premium = in.ReadInt32("premium");
  if (version >= 3) {
    const int32_t count = in.ReadCount("highscores", 5, static_cast<int32_t>(k_MaxHighscores));
    for (int32_t i = 0; i < count; ++i) {
      HighscoreEntry_Dive entry;
      entry.name = in.ReadString("highscore name");
      entry.score = in.ReadInt32("highscore score");
      read.highscores.push_back(std::move(entry));
    }
  }
  if (version >= 4) {
    const int32_t count = in.ReadCount("challenges", 16, kMaxChallenges);
    for (int32_t i = 0; i < count; ++i) read.challenges.push_back(ChallengesBaseDive::ReadWithType(in));
  }
  if (version >= 7) read.previousName = in.ReadString("previousName");
  if (version >= 8) read.licenceAccepted = in.ReadBool("licenceAccepted");
  if (version >= 9) {
    read.masterVolume = in.ReadFloat("masterVolume");
    read.musicVolume = in.ReadFloat("musicVolume");
    read.masterSFXVolume = in.ReadFloat("masterSFXVolume");
    read.accelerometerSens = in.ReadFloat("accelerometerSens");
  }
  if (version >= 10) {
    read.ftueLevel = in.ReadInt32("ftueLevel");
    read.rank = in.ReadInt32("rank");
  }
  if (!in.AtEnd())
    in.Fail("end of file", std::to_string(in.remaining()) + " unexpected bytes after the last field");

  // Everything parsed: only now replace the members the file has.
  coins = read.coins;
  consumables = std::move(read.consumables);
  characters = std::move(read.characters);
  usedCharacter = read.usedCharacter;
  characterAccessories = std::move(read.characterAccessories);
  usedAccessory = read.usedAccessory;
  accessorySelectorIndex = read.accessorySelectorIndex;
  themes = std::move(read.themes);
  usedTheme = read.usedTheme;
  bestDistance = read.bestDistance;
  bestScore = read.bestScore;
  if (version >= 2) premium = read.premium;
  if (version >= 3) highscores = std::move(read.highscores);
  if (version >= 4) challenges = std::move(read.challenges);
  if (version >= 7) previousName = std::move(read.previousName);
  if (version >= 8) licenceAccepted = read.licenceAccepted;
  if (version >= 9) {
    masterVolume = read.masterVolume;
    musicVolume = read.musicVolume;
    masterSFXVolume = read.masterSFXVolume;
    accelerometerSens = read.accelerometerSens;
  }
  if (version >= 10) {
    ftueLevel = read.ftueLevel;
    rank = read.rank;
  }
  return true;
}

std::vector<uint8_t> PlayerDataDive_bin::WriteTo() const {
  engine::BinaryWriter out;
  out.WriteInt32(s_Version);
  out.WriteInt32(coins);
  out.WriteInt32(static_cast<int32_t>(consumables.size()));
  for (const auto& [type, count] : consumables) {
    out.WriteInt32(static_cast<int32_t>(type));
    out.WriteInt32(count);
  }
  WriteNames(out, characters);
  out.WriteInt32(usedCharacter);
  WriteNames(out, characterAccessories);
  out.WriteInt32(usedAccessory);
  out.WriteInt32(accessorySelectorIndex);
  WriteNames(out, themes);
  out.WriteInt32(usedTheme);
  out.WriteInt32(bestDistance);
  out.WriteInt32(bestScore);
  out.WriteInt32(premium);
  out.WriteInt32(static_cast<int32_t>(highscores.size()));
  for (const HighscoreEntry_Dive& entry : highscores) {
    out.WriteString(entry.name);
    out.WriteInt32(entry.score);
  }
  out.WriteInt32(static_cast<int32_t>(challenges.size()));
  for (const auto& challenge : challenges) ChallengesBaseDive::WriteWithType(out, *challenge);
  out.WriteString(previousName);
  out.WriteBool(licenceAccepted);
  out.WriteFloat(masterVolume);
  out.WriteFloat(musicVolume);
  out.WriteFloat(masterSFXVolume);
  out.WriteFloat(accelerometerSens);
  out.WriteInt32(ftueLevel);
  out.WriteInt32(rank);
  return out.TakeBytes();
}

bool PlayerDataDive_bin::Save() {
  if (m_SaveBlocked) {
    engine::Log::Error("Not saving: the unreadable save file " + saveFile + " would be overwritten.");
    return false;
  }
  try {
    engine::AtomicFileWriter file(saveFile);
    file.Write(WriteTo());
    file.Commit();
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error("Could not save the progress to " + saveFile + ": " + e.what());
    return false;
  }
}

void PlayerDataDive_bin::NewSave() {
  characters.clear();
  themes.clear();
  challenges.clear();
  characterAccessories.clear();
  consumables.clear();
  highscores.clear();
  usedCharacter = 0;
  usedTheme = 0;
  usedAccessory = -1;
  coins = 0;
  premium = 0;
  characters.push_back("Ad");
  themes.push_back("The Great Canyon");
  ftueLevel = 0;
  rank = 0;
  bestDistance = 0;
  bestScore = 0;
  CheckChallengesCount();
  Save();
}

int PlayerDataDive_bin::GetScorePlace(int score) const {
  const HighscoreEntry_Dive probe{std::string(), score};
  const auto it = std::lower_bound(
      highscores.begin(), highscores.end(), probe,
      [](const HighscoreEntry_Dive& a, const HighscoreEntry_Dive& b) { return a.CompareTo(b) < 0; });
  return static_cast<int>(it - highscores.begin());
}

void PlayerDataDive_bin::InsertScore(int score, const std::string& name) {
  highscores.insert(highscores.begin() + GetScorePlace(score), HighscoreEntry_Dive{name, score});
  while (highscores.size() > k_MaxHighscores) highscores.pop_back();
}

void PlayerDataDive_bin::SetBestDistance(int distance) {
  bestDistance = std::max(bestDistance, distance);
}

void PlayerDataDive_bin::SetBestScore(int score) {
  bestScore = std::max(bestScore, score);
}

void PlayerDataDive_bin::Add(ConsumableType type) {
  consumable_stock::Add(consumables, type);
  Save();
}

void PlayerDataDive_bin::Consume(ConsumableType type) {
  if (consumable_stock::Consume(consumables, type)) Save();
}

void PlayerDataDive_bin::ConsumeWithoutSaving(ConsumableType type) {
  consumable_stock::Consume(consumables, type);
}

void PlayerDataDive_bin::CheckChallengesCount() {
  challenge_list::FillToMinimum(challenges);
}

void PlayerDataDive_bin::AddChallenge() {
  challenges.push_back(challenge_list::MakeRandom());
}

void PlayerDataDive_bin::StartChallenges(LevelManagerDive& manager) {
  challenge_list::StartAll(challenges, manager);
}

void PlayerDataDive_bin::UpdateChallenges(LevelManagerDive& manager) {
  challenge_list::UpdateAll(challenges, manager);
}

bool PlayerDataDive_bin::AnyChallengeComplete() const {
  return challenge_list::AnyComplete(challenges);
}

void PlayerDataDive_bin::ClaimChallenge(const ChallengesBaseDive* challenge) {
  const std::unique_ptr<ChallengesBaseDive> claimed = challenge_list::Take(challenges, challenge);
  if (!claimed) return;
  const int reward = claimed->reward;
  // Wraps like the platform's int instead of overflowing.
  premium = static_cast<int>(static_cast<unsigned int>(premium) + static_cast<unsigned int>(reward));
  CheckChallengesCount();
  Save();
}
