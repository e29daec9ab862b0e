#include "game/data/player_data_dive_bin.h"

#include <algorithm>
#include <stdexcept>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/files/atomic_file_writer.h"
#include "engine/files/binary_reader.h"
#include "engine/files/binary_writer.h"
#include "engine/files/file_io.h"
#include "engine/files/file_write_queue.h"
#include "game/data/starting_progress.h"
#include "game/framework/file_saver.h"
#include "game/framework/save_file_error.h"

namespace {

// Limits on counts: far above anything the game makes, far below what would hurt to allocate.
constexpr int32_t kMaxStockEntries = 64;
// This limit and the next are shared by FieldReader and FieldWriter, so a list that was accepted
// for writing is not too long to be read back.
constexpr int32_t kMaxNames = 10000;
constexpr int32_t kMaxChallenges = 1000;

// Reads the fields a file of its version has, each into the member of the same name.
class FieldReader {
 public:
  // Keeps references only: the reader and the warning list must outlive this object.
  FieldReader(engine::BinaryReader& in, int32_t version, std::vector<std::string>& warnings)
      : m_in(in), m_version(version), m_warnings(warnings) {}

  template <class Member>
  void operator()(int32_t since, const char* field, Member& member) {
    // A field newer than the file takes no bytes from it and leaves its member alone. In a version
    // 8 file, for example, masterVolume (since 9) is passed over, while licenceAccepted (since 8)
    // is read.
    if (m_version >= since) Read(field, member);
  }

 private:
  void Read(const char* field, int& out) { out = m_in.ReadInt32(field); }
  void Read(const char* field, float& out) { out = m_in.ReadFloat(field); }
  void Read(const char* field, bool& out) { out = m_in.ReadBool(field); }
  void Read(const char* field, std::string& out) { out = m_in.ReadString(field); }

  void Read(const char* field, std::vector<std::string>& out) {
    const int32_t count = m_in.ReadCount(field, 1, kMaxNames);
    out.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) out.push_back(m_in.ReadString(field));
  }

  // Stricter than the JSON store, which skips bad entries and sums repeated ones: here an unknown
  // type, a count below 1 or a repeated type fails the whole file.
  void Read(const char* field, ConsumableStock& out) {
    const int32_t count = m_in.ReadCount(field, 8, kMaxStockEntries);
    for (int32_t i = 0; i < count; ++i) {
      const int32_t type = m_in.ReadInt32("power-up type");
      const int32_t number = m_in.ReadInt32("power-up count");
      if (!consumable_stock::IsPowerUpType(type))
        m_in.Fail("power-up type", "unknown power-up type " + std::to_string(type));
      if (number < 1) m_in.Fail("power-up count", "count " + std::to_string(number) + " is not above 0");
      // emplace does not replace an existing key, so a false second means the type was already
      // read.
      if (!out.emplace(static_cast<ConsumableType>(type), number).second)
        m_in.Fail("power-up type", "power-up type " + std::to_string(type) + " is listed twice");
    }
  }

  // Entries keep the file's order and are not sorted here. GetScorePlace searches the table by
  // halves and needs it best first.
  void Read(const char* field, std::vector<HighscoreEntry_Dive>& out) {
    const int32_t count = m_in.ReadCount(field, 5, static_cast<int32_t>(PlayerDataDive_bin::k_MaxHighscores));
    for (int32_t i = 0; i < count; ++i) {
      HighscoreEntry_Dive entry;
      entry.name = m_in.ReadString("highscore name");
      entry.score = m_in.ReadInt32("highscore score");
      out.push_back(std::move(entry));
    }
  }

  void Read(const char* field, ChallengeList& out) {
    const int32_t count = m_in.ReadCount(field, 16, kMaxChallenges);
    for (int32_t i = 0; i < count; ++i) {
      // The challenge is read in full before it is judged, so that the reader stands at the next
      // one even when this one is dropped. An unusable challenge costs only itself, not the whole
      // save.
      std::unique_ptr<ChallengesBaseDive> challenge = ChallengesBaseDive::ReadWithType(m_in);
      const std::string reason = challenge_list::UnusableReason(*challenge);
      if (reason.empty()) {
        out.push_back(std::move(challenge));
      } else {
        m_warnings.push_back(
            challenge_list::SkippedWarning(static_cast<int>(challenge->GetChallengeType()), reason));
      }
    }
  }

  engine::BinaryReader& m_in;
  int32_t m_version;
  std::vector<std::string>& m_warnings;
};

// Writes every field, keeping to what FieldReader accepts: what it would refuse is left out
// where it is not progress (stock entries that are not in stock, scores beyond the best ten)
// and otherwise refused with std::length_error, so that the previous file stays.
class FieldWriter {
 public:
  explicit FieldWriter(engine::BinaryWriter& out) : m_out(out) {}

  // The version number is ignored, because a file is always written in the current version with
  // every field.
  template <class Member>
  void operator()(int32_t, const char* field, const Member& member) {
    Write(field, member);
  }

 private:
  void Write(const char*, int value) { m_out.WriteInt32(value); }
  void Write(const char*, float value) { m_out.WriteFloat(value); }
  void Write(const char*, bool value) { m_out.WriteBool(value); }

  void Write(const char* field, const std::string& text) {
    // Checked before the text is written, since the reader has the same limit on string bytes.
    if (text.size() > engine::BinaryReader::kMaxStringBytes)
      throw std::length_error(std::string(field) + ": a text of " + std::to_string(text.size()) +
                              " bytes is longer than the " +
                              std::to_string(engine::BinaryReader::kMaxStringBytes) + " a save can hold");
    m_out.WriteString(text);
  }

  void Write(const char* field, const std::vector<std::string>& names) {
    WriteCount(field, names.size(), kMaxNames);
    for (const std::string& name : names) Write(field, name);
  }

  void Write(const char*, const ConsumableStock& stock) {
    // One test serves both the count and the loop, because the count written first must match the
    // pairs that follow. A stock with counts 3 and 0 writes the number 1 and then a single pair.
    const auto stored = [](const auto& entry) {
      return consumable_stock::IsStoredEntry(static_cast<int>(entry.first), entry.second);
    };
    m_out.WriteInt32(static_cast<int32_t>(std::count_if(stock.begin(), stock.end(), stored)));
    for (const auto& entry : stock) {
      if (!stored(entry)) continue;
      m_out.WriteInt32(static_cast<int32_t>(entry.first));
      m_out.WriteInt32(entry.second);
    }
  }

  void Write(const char*, const std::vector<HighscoreEntry_Dive>& table) {
    // The table is ordered best first, so cutting it at the limit drops the lowest scores.
    const size_t count = std::min(table.size(), PlayerDataDive_bin::k_MaxHighscores);
    m_out.WriteInt32(static_cast<int32_t>(count));
    for (size_t i = 0; i < count; ++i) {
      Write("highscore name", table[i].name);
      m_out.WriteInt32(table[i].score);
    }
  }

  void Write(const char* field, const ChallengeList& challenges) {
    WriteCount(field, challenges.size(), kMaxChallenges);
    for (const auto& challenge : challenges) ChallengesBaseDive::WriteWithType(m_out, *challenge);
  }

  void WriteCount(const char* field, size_t count, int32_t limit) {
    // Compared as size_t before the cast, so that the conversion to int32_t cannot change the
    // number.
    if (count > static_cast<size_t>(limit))
      throw std::length_error(std::string(field) + ": " + std::to_string(count) +
                              " entries are more than the " + std::to_string(limit) + " a save can hold");
    m_out.WriteInt32(static_cast<int32_t>(count));
  }

  engine::BinaryWriter& m_out;
};

}  // namespace

// The order of these calls is the file layout: swapping two of them would misread existing files.
// The number is the first version that has the field. Each call passes the same member of every
// store given: one store when reading or writing, two when ReadFrom moves values across, as in
// field(1, "coins", to.coins, from.coins).
template <class Field, class... Stores>
void PlayerDataDive_bin::Fields(Field&& field, Stores&... stores) {
  field(1, "coins", stores.coins...);
  field(1, "power-up stock", stores.consumables...);
  field(1, "characters", stores.characters...);
  field(1, "usedCharacter", stores.usedCharacter...);
  field(1, "characterAccessories", stores.characterAccessories...);
  field(1, "usedAccessory", stores.usedAccessory...);
  field(1, "accessorySelectorIndex", stores.accessorySelectorIndex...);
  field(1, "themes", stores.themes...);
  field(1, "usedTheme", stores.usedTheme...);
  field(1, "bestDistance", stores.bestDistance...);
  field(1, "bestScore", stores.bestScore...);
  field(2, "premium", stores.premium...);
  field(3, "highscores", stores.highscores...);
  field(4, "challenges", stores.challenges...);
  field(7, "previousName", stores.previousName...);
  field(8, "licenceAccepted", stores.licenceAccepted...);
  field(9, "masterVolume", stores.masterVolume...);
  field(9, "musicVolume", stores.musicVolume...);
  field(9, "masterSFXVolume", stores.masterSFXVolume...);
  field(9, "accelerometerSens", stores.accelerometerSens...);
  field(10, "ftueLevel", stores.ftueLevel...);
  field(10, "rank", stores.rank...);
}

void PlayerDataDive_bin::Create() {
  if (!m_Instance) m_Instance = std::make_unique<PlayerDataDive_bin>();
  PlayerDataDive_bin& store = *m_Instance;
  store.saveFile = engine::Application::PersistentDataPath() + "/saveDive.bin";
  engine::AtomicFileWriter::RemoveAbandonedTemporaryFiles(store.saveFile);
  store.m_Guard.Reset();
  try {
    engine::FileWrites().FinishPath(store.saveFile);
    if (engine::FileExists(store.saveFile)) {
      store.Read();
    } else {
      store.NewSave();
    }
  } catch (const engine::FileError& e) {
    store.m_Guard.KeepUnreadable(store.saveFile, e.what());
    store.StartFresh();
  }
  store.CheckChallengesCount();
}

// Tells three failures apart: damaged content is moved aside and replaced, a file that cannot be
// read stays where it is, and a file of too old a version is moved aside under its own label. The
// last two leave the starting progress in memory if no new save can be made.
void PlayerDataDive_bin::Read() {
  std::vector<uint8_t> bytes;
  try {
    bytes = RuraDARizoravor::Data::ReadSaveFileBytes(saveFile, k_MaxFileBytes);
  } catch (const RuraDARizoravor::Data::SaveFileError& e) {
    ReplaceUnusable("damaged", e.what());
    return;
  } catch (const engine::FileError& e) {
    m_Guard.KeepUnreadable(saveFile, e.what());
    StartFresh();
    return;
  }
  try {
    if (ReadFrom(bytes)) return;
  } catch (const engine::BinaryFormatError& e) {
    ReplaceUnusable("damaged", e.what());
    return;
  }
  if (!m_Guard.SetAside(saveFile, "old-version",
                        "its version is older than " + std::to_string(k_OldestReadableVersion))) {
    StartFresh();
    return;
  }
  // When the new save could not be written, its progress stays in memory and the next save
  // tries again.
  if (!ResetAndSave()) return;
  try {
    // Runs the new save through the normal loading path. A failure is only logged: ReadFrom
    // changes nothing until all is parsed, so the starting progress stays in memory.
    ReadFrom(RuraDARizoravor::Data::ReadSaveFileBytes(saveFile, k_MaxFileBytes));
  } catch (const std::exception& e) {
    engine::Log::Error("Could not read back the new save " + saveFile + ": " + e.what());
  }
}

void PlayerDataDive_bin::ReplaceUnusable(const std::string& label, const std::string& reason) {
  // A new save is written only once the old file is out of the way; otherwise the fresh progress
  // stays in memory.
  if (m_Guard.SetAside(saveFile, label, reason)) {
    ResetAndSave();
  } else {
    StartFresh();
  }
}

// Returns false only for a valid version below k_OldestReadableVersion; a version below 1 or above
// s_Version is reported as a format error. In both cases the store is unchanged.
bool PlayerDataDive_bin::ReadFrom(std::span<const uint8_t> bytes) {
  engine::BinaryReader in(bytes);
  const int32_t version = in.ReadInt32("version");
  if (version > s_Version)
    in.Fail("version", "version " + std::to_string(version) + " is newer than this program's " +
                           std::to_string(s_Version));
  if (version < 1) in.Fail("version", "version " + std::to_string(version) + " is not a version");
  if (version < k_OldestReadableVersion) return false;

  // Parsing goes into a separate store, so an error halfway cannot leave old and new values mixed.
  PlayerDataDive_bin read;
  std::vector<std::string> warnings;
  Fields(FieldReader(in, version, warnings), read);
  // Leftover bytes mean that the content does not match the layout of its version, so the file is
  // refused although each field could be read.
  if (!in.AtEnd())
    in.Fail("end of file", std::to_string(in.remaining()) + " unexpected bytes after the last field");

  // Everything parsed: only now replace the members the file has.
  Fields(
      [version](int32_t since, const char*, auto& to, auto& from) {
        // Same test as in FieldReader. Without it, a version 3 file would replace the live
        // challenges (since 4) with the temporary store's default.
        if (version >= since) to = std::move(from);
      },
      *this, read);
  // Held back until now, so that a file refused later does not also report skipped challenges.
  for (const std::string& warning : warnings) engine::Log::Warning(warning);
  return true;
}

std::vector<uint8_t> PlayerDataDive_bin::WriteTo() const {
  engine::BinaryWriter out;
  out.WriteInt32(s_Version);
  Fields(FieldWriter(out), *this);
  return out.TakeBytes();
}

bool PlayerDataDive_bin::Save() {
  return m_Guard.Save(saveFile, [this] {
    std::vector<uint8_t> bytes = WriteTo();
    engine::FileWrites().Write(saveFile, bytes);
  });
}

void PlayerDataDive_bin::NewSave() {
  ResetAndSave();
}

bool PlayerDataDive_bin::ResetAndSave() {
  // The progress in memory is reset even when the save after it fails and false is returned.
  StartFresh();
  return Save();
}

void PlayerDataDive_bin::StartFresh() {
  starting_progress::Reset(*this);
  // Cleared separately, because the starting progress is also applied to DataStoreDive, which has
  // no score table.
  highscores.clear();
}

// Gives the zero-based index of the first entry that does not beat the score, so a new score goes
// ahead of equal ones. In a table of 90, 70, 50, a score of 70 gives 1 and a score of 40 gives 3,
// the end.
int PlayerDataDive_bin::GetScorePlace(int score) const {
  const HighscoreEntry_Dive probe{std::string(), score};
  const auto it = std::lower_bound(
      highscores.begin(), highscores.end(), probe,
      [](const HighscoreEntry_Dive& a, const HighscoreEntry_Dive& b) { return a.CompareTo(b) < 0; });
  return static_cast<int>(it - highscores.begin());
}

void PlayerDataDive_bin::InsertScore(int score, const std::string& name) {
  // Inserted first and trimmed after: in a full table a score below all others lands at the end
  // and is removed again at once.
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
  // A refused power-up changes nothing, so no file is written.
  if (consumable_stock::Add(consumables, type)) Save();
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
  // Ownership moves here, so the reward can still be read after the challenge has left the list. A
  // pointer that is not in the list pays nothing.
  const std::unique_ptr<ChallengesBaseDive> claimed = challenge_list::Take(challenges, challenge);
  if (!claimed) return;
  const int reward = claimed->reward;
  // Wraps like the platform's int instead of overflowing.
  premium = static_cast<int>(static_cast<unsigned int>(premium) + static_cast<unsigned int>(reward));
  // The refill comes before the save, so that the reward and the new challenge are stored
  // together.
  CheckChallengesCount();
  Save();
}
