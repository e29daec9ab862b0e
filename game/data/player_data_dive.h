#pragma once
// The process-wide holder of the player's progress: the purse, what the player owns and has
// chosen, the power-up stock, bests, rank, open challenges and settings. It is the only writer
// of the encrypted save file; changes stay in memory until a caller calls Save().

#include <memory>
#include <optional>
#include <string>

#include "game/data/data_store_dive.h"
#include "game/data/save_file_guard.h"
#include "game/data/secure_int_value.h"
#include "game/framework/player_data_saver.h"

class LevelManagerDive;

class PlayerDataDive {
 public:
  static constexpr int gameDataVersion = DataStoreDive::gameDataVersion;
  static inline const std::string s_Filename = "Nimbora.sav";

  static PlayerDataDive* Instance() { return m_Instance.get(); }
  // Makes the instance if there is none, then (re)loads it and refills the challenges.
  static void Create();
  // Makes the instance if there is none and writes a first start's progress as its save, over
  // any save there is, which is not read. Returns whether the new save was written.
  static bool CreateNew();
  // Drops the instance without saving, so that the next Create starts from the file again.
  static void DestroyInstance() { m_Instance.reset(); }

  // Builds the saver and loads the save file, or starts a new save. A file that was read but
  // cannot be decrypted or parsed is moved aside (never overwritten) and a new save is started.
  // A file that cannot be opened or read is left where it is: the progress starts fresh in
  // memory and saving is blocked until the next Init.
  void Init();
  // Resets the progress, keeping the settings and a few informational members, and saves.
  static void NewSave();
  // Writes the whole record: the encrypted file is made here and handed to engine::FileWrites(),
  // which may write it in the background. A failure is logged and leaves the previous file in
  // place; the progress stays in memory and the next Save tries again. Returns false when the
  // save is known to have failed; a background write's failure shows in saveFailure().
  bool Save();
  // Whether the last save wrote the file (true before any save), and why it did not.
  bool progressSaved() const { return m_Guard.lastFailure().empty(); }
  const std::string& saveFailure() const { return m_Guard.lastFailure(); }

  // The save file's full path.
  const std::string& saveFilePath() const { return m_SavePath; }

  // Properties over the record; setters never save.
  SecureIntValue coins() const { return SecureIntValue(m_Data.coins); }
  void SetCoins(const SecureIntValue& value) { m_Data.coins = value.GetValue(); }
  SecureIntValue premium() const { return SecureIntValue(m_Data.premium); }
  void SetPremium(const SecureIntValue& value) { m_Data.premium = value.GetValue(); }
  ConsumableStock& consumables() { return m_Data.consumables; }
  std::vector<std::string>& characters() { return m_Data.characters; }
  int usedCharacter() const { return m_Data.usedCharacter; }
  void SetUsedCharacter(int value) { m_Data.usedCharacter = value; }
  int usedAccessory() const { return m_Data.usedAccessory; }
  void SetUsedAccessory(int value) { m_Data.usedAccessory = value; }
  int accessorySelectorIndex() const { return m_Data.accessorySelectorIndex; }
  void SetAccessorySelectorIndex(int value) { m_Data.accessorySelectorIndex = value; }
  std::vector<std::string>& characterAccessories() { return m_Data.characterAccessories; }
  std::vector<std::string>& themes() { return m_Data.themes; }
  int usedTheme() const { return m_Data.usedTheme; }
  void SetUsedTheme(int value) { m_Data.usedTheme = value; }
  int bestDistance() const { return m_Data.bestDistance; }
  void SetBestDistanceValue(int value) { m_Data.bestDistance = value; }
  int bestScore() const { return m_Data.bestScore; }
  void SetBestScoreValue(int value) { m_Data.bestScore = value; }
  ChallengeList& challenges() { return m_Data.challenges; }
  bool licenceAccepted() const { return m_Data.licenceAccepted; }
  void SetLicenceAccepted(bool value) { m_Data.licenceAccepted = value; }
  SettingsData& settingsData() { return m_Data.settingsData; }
  void SetSettingsData(const SettingsData& value) { m_Data.settingsData = value; }
  int ftueLevel() const { return m_Data.ftueLevel; }
  void SetFtueLevel(int value) { m_Data.ftueLevel = value; }
  int rank() const { return m_Data.rank; }
  void SetRank(int value) { m_Data.rank = value; }
  int DataVersion() const { return m_Data.dataVersion; }
  void SetDataVersion(int value) { m_Data.dataVersion = value; }
  float masterVolume() const { return m_Data.settingsData.masterVolume; }
  void SetMasterVolume(float value) { m_Data.settingsData.masterVolume = value; }
  float musicVolume() const { return m_Data.settingsData.musicVolume; }
  void SetMusicVolume(float value) { m_Data.settingsData.musicVolume = value; }
  float masterSFXVolume() const { return m_Data.settingsData.sfxVolume; }
  void SetMasterSFXVolume(float value) { m_Data.settingsData.sfxVolume = value; }
  float accelerometerSens() const { return m_Data.settingsData.accelerometerSens; }
  void SetAccelerometerSens(float value) { m_Data.settingsData.accelerometerSens = value; }

  // The live record, for tools that show it.
  const DataStoreDive& data() const { return m_Data; }

  // Store the value only when it beats the stored best. No save.
  void SetBestDistance(int distance);
  void SetBestScore(int score);

  // Adds one of the power-up and saves; NONE, or a count already at the largest int, is logged
  // and changes nothing.
  void Add(ConsumableType type);
  void Consume(ConsumableType type);
  void ConsumeWithoutSaving(ConsumableType type);
  void AddCharacter(const std::string& name) { m_Data.characters.push_back(name); }
  void AddTheme(const std::string& theme) { m_Data.themes.push_back(theme); }
  void AddAccessory(const std::string& name) { m_Data.characterAccessories.push_back(name); }

  void CheckChallengesCount();
  void AddChallenge();
  void StartChallenges(LevelManagerDive& manager);
  void UpdateChallenges(LevelManagerDive& manager);
  bool AnyChallengeComplete() const;
  // Pays the reward of an open challenge, removes it, refills and saves. A challenge that is
  // not open (already claimed) pays nothing and changes nothing.
  void ClaimChallenge(const ChallengesBaseDive* challenge);

  // Rebuilds the power-up stock and the open challenges from the record's stored lists.
  // Entries that cannot be used (an unknown power-up or challenge type, a count below 1, a
  // challenge target, reward or progress that no challenge can have) are skipped with a warning.
  static void RebuildLiveMembers(DataStoreDive& record);

 private:
  PlayerDataDive() = default;
  void OpenSaver();
  void ResetProgress();

  static inline std::unique_ptr<PlayerDataDive> m_Instance;

  DataStoreDive m_Data;
  std::unique_ptr<RuraDARizoravor::Data::IPlayerDataSaver<DataStoreDive>> m_Saver;
  std::string m_SavePath;
  SaveFileGuard m_Guard;
};
