#pragma once
// The alternative player-data store: the same progress as PlayerDataDive plus a local table of
// the ten best scores, in an unencrypted little-endian binary file "saveDive.bin". The running
// game does not use it. Files from older versions load the fields they have; a damaged file is
// moved aside, never overwritten.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/challenges/challenge_list.h"
#include "game/data/consumable_stock.h"
#include "game/data/highscore_entry_dive.h"
#include "game/data/save_file_guard.h"
#include "game/data/starting_progress.h"

class LevelManagerDive;

class PlayerDataDive_bin {
 public:
  static constexpr int s_Version = 11;
  // Older files are discarded and replaced by a new save.
  static constexpr int k_OldestReadableVersion = 6;
  static constexpr size_t k_MaxHighscores = 10;
  static constexpr size_t k_MaxFileBytes = 4u << 20;

  static PlayerDataDive_bin* Instance() { return m_Instance.get(); }
  // Makes the instance if there is none, reads its file or starts a new save, refills challenges.
  static void Create();
  static void DestroyInstance() { m_Instance.reset(); }

  std::string saveFile;
  int coins = 0;
  int premium = 0;
  ConsumableStock consumables;
  std::vector<std::string> characters;
  std::vector<std::string> characterAccessories;
  std::vector<std::string> themes;
  int usedCharacter = 0;
  int usedAccessory = -1;
  int accessorySelectorIndex = 0;
  int usedTheme = 0;
  std::vector<HighscoreEntry_Dive> highscores;
  int bestDistance = 0;
  int bestScore = 0;
  ChallengeList challenges;
  std::string previousName = k_StartingCharacter;
  bool licenceAccepted = false;
  float masterVolume = -3.40282347e+38f;
  float musicVolume = -3.40282347e+38f;
  float masterSFXVolume = -3.40282347e+38f;
  float accelerometerSens = 85.0f;
  int ftueLevel = 0;
  int rank = 0;

  // Reads saveFile. An old version (5 or lower) is set aside and replaced by a new save; a file
  // that was read but is malformed is moved aside with a warning and a new save is started. A
  // file that cannot be opened or read is left where it is, the progress starts fresh in
  // memory, and saving is blocked until the next Create.
  void Read();
  // Writes every field with version 11, atomically; a failure is logged, and the next save tries
  // again. Writes only what ReadFrom accepts (see WriteTo). Returns success.
  bool Save();
  // Resets the progress (keeping the settings and informational members), empties the table
  // of best scores and saves.
  void NewSave();

  // The fields of a file image replace the members, each only when the file's version has it.
  // Returns false, changing nothing, for a version too old to read; throws
  // engine::BinaryFormatError, changing nothing, for malformed data.
  // A stored challenge whose values cannot be used is skipped with a warning.
  bool ReadFrom(std::span<const uint8_t> bytes);
  // The file image. Stock entries that are not in stock and scores beyond the best ten are left
  // out; a text or a list longer than ReadFrom takes throws std::length_error.
  std::vector<uint8_t> WriteTo() const;

  int GetScorePlace(int score) const;
  void InsertScore(int score, const std::string& name);

  void SetBestDistance(int distance);
  void SetBestScore(int score);
  // NONE, or a count already at the largest int, is logged and changes nothing.
  void Add(ConsumableType type);
  void Consume(ConsumableType type);
  void ConsumeWithoutSaving(ConsumableType type);
  void AddCharacter(const std::string& name) { characters.push_back(name); }
  void AddTheme(const std::string& theme) { themes.push_back(theme); }
  void AddAccessory(const std::string& name) { characterAccessories.push_back(name); }
  void CheckChallengesCount();
  void AddChallenge();
  void StartChallenges(LevelManagerDive& manager);
  void UpdateChallenges(LevelManagerDive& manager);
  bool AnyChallengeComplete() const;
  // Pays an open challenge's reward into premium, removes it, refills and saves.
  void ClaimChallenge(const ChallengesBaseDive* challenge);

 private:
  // The file's fields in order, each with the version that brought it, named once: reading,
  // taking what was read, and writing all follow it. field gets the version, the field's name
  // and the member of each store given (one, or two: the store taken into and the one read).
  template <class Field, class... Stores>
  static void Fields(Field&& field, Stores&... stores);

  // Sets a file that was read but cannot be used aside and starts a new save; when it cannot
  // be moved, starts fresh progress without saving.
  void ReplaceUnusable(const std::string& label, const std::string& reason);
  // The progress of a new save, in memory only.
  void StartFresh();
  bool ResetAndSave();

  static inline std::unique_ptr<PlayerDataDive_bin> m_Instance;
  SaveFileGuard m_Guard;
};
