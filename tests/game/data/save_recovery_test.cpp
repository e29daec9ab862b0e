// A save file that cannot be read is kept aside and a new save begins; a save that fails or is
// cut short at any step leaves a save that loads.

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/crypto/aes_cbc.h"
#include "engine/crypto/pbkdf2.h"
#include "game/data/save_folder_fixture.h"
#include "game/framework/encrypted_container.h"

namespace {

using engine::FileWriteStep;

// In the order a save goes through them. Both tests below rely on Rename coming before SyncFolder,
// since the rename is the point where new progress replaces old.
constexpr FileWriteStep kSteps[] = {
    FileWriteStep::CreateTemporary, FileWriteStep::Write,  FileWriteStep::Flush,     FileWriteStep::Sync,
    FileWriteStep::Close,           FileWriteStep::Rename, FileWriteStep::SyncFolder};

class SaveRecoveryTest : public SaveFolderTest {
 protected:
  // Also serves as the first start, when there is no instance to destroy yet.
  PlayerDataDive& Restart() {
    PlayerDataDive::DestroyInstance();
    PlayerDataDive::Create();
    return *PlayerDataDive::Instance();
  }
  // A first save holding 100 coins.
  void SaveHundredCoins() {
    PlayerDataDive& data = Restart();
    data.SetCoins(SecureIntValue(100));
    ASSERT_TRUE(data.Save());
  }
  // Overwrites the save file as a side effect and encrypts for the device identifier set at the
  // time of the call. The bytes are returned so that a test can put them back later.
  std::vector<uint8_t> EncryptedText(const std::string& text) {
    auto writer = RuraDARizoravor::Data::encrypted_container::OpenWriter(SavePath());
    writer->Write(text);
    writer->Close();
    return ReadBytes(SavePath());
  }
  std::vector<std::string> AsideFiles() const {
    std::vector<std::string> names;
    for (const std::string& name : FolderEntries())
      if (name.starts_with("Nimbora.sav.damaged-")) names.push_back(name);
    return names;
  }
  std::vector<std::string> TemporaryFiles() const {
    std::vector<std::string> names;
    for (const std::string& name : FolderEntries())
      if (name.starts_with("Nimbora.sav.tmp-")) names.push_back(name);
    return names;
  }
};

// Builds a save by hand, with the initialisation vector first and the cipher text after it, so
// that the salt can be chosen. Key derivation runs 1000 rounds and gives the 32 bytes that AES-256
// needs. With another salt the key differs even though the device is the same.
std::vector<uint8_t> EncryptWithSalt(const std::string& text, const std::string& device, uint8_t saltByte) {
  const std::vector<uint8_t> password(device.begin(), device.end());
  const std::vector<uint8_t> salt(32, saltByte);
  const std::vector<uint8_t> keyBytes = engine::crypto::Pbkdf2HmacSha1(password, salt, 1000, 32);
  engine::crypto::AesKey key;
  std::copy(keyBytes.begin(), keyBytes.end(), key.begin());
  engine::crypto::AesIv iv{};
  std::vector<uint8_t> file(iv.begin(), iv.end());
  const std::vector<uint8_t> cipher = engine::crypto::EncryptAes256Cbc(
      key, iv, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  file.insert(file.end(), cipher.begin(), cipher.end());
  return file;
}

}  // namespace

// Each case is damage that a new start must survive in the same way: the old bytes kept under
// another name, one warning, and a fresh save that loads.
TEST_F(SaveRecoveryTest, UnreadableSaveIsMovedAsideAndANewSaveStarts) {
  SaveHundredCoins();
  const std::vector<uint8_t> good = ReadBytes(SavePath());
  const std::string record = R"({"coins":100})";
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  // Ten bytes do not even fill the 16-byte initialisation vector.
  cases.push_back({"shorter than the vector", std::vector<uint8_t>(good.begin(), good.begin() + 10)});
  cases.push_back({"cut inside a block", std::vector<uint8_t>(good.begin(), good.end() - 5)});
  // Drops exactly one 16-byte block. The length still looks valid, but the end of the text with
  // its padding is gone.
  cases.push_back({"cut at a block edge", std::vector<uint8_t>(good.begin(), good.end() - 16)});
  std::vector<uint8_t> flipped = good;
  // The twentieth byte from the end is in the last block but one. In CBC mode the change garbles
  // that block's text and flips the same bit in the block after it.
  flipped[flipped.size() - 20] ^= 0x40;
  cases.push_back({"damaged byte", flipped});
  cases.push_back({"another salt", EncryptWithSalt(record, "test-device-0001", 0x5A)});
  cases.push_back({"not JSON", EncryptedText("Nimbora progress")});
  cases.push_back({"wrong member types", EncryptedText(R"({"coins":"a hundred"})")});
  cases.push_back({"not an object", EncryptedText("[100]")});
  // Handling each level with a recursive call could run out of stack at this depth, so the reader
  // has to refuse the text instead of crashing.
  const size_t deep = 200000;
  cases.push_back({"nested too deep",
                   EncryptedText("{\"coins\":" + std::string(deep, '[') + std::string(deep, ']') + "}")});
  cases.push_back(
      {"larger than any save", std::vector<uint8_t>(RuraDARizoravor::Data::k_MaxSaveFileBytes + 16, 0x5A)});
  // The identifier changes only while this case is encrypted. It has to be set back before the
  // loop, or the restarts would read with the wrong device.
  engine::Device::SetUniqueIdentifier("another-device");
  cases.push_back({"another device", EncryptedText(record)});
  engine::Device::SetUniqueIdentifier("test-device-0001");

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes what the previous case left, so that exactly one file set aside can be expected
    // below.
    for (const std::string& name : AsideFiles()) std::filesystem::remove(folder + "/" + name);
    WriteBytes(SavePath(), c.bytes);
    engine::LogCapture log;
    // Destroys the instance of the previous case and then loads the damaged bytes. The destroyed
    // instance must not save on its way out, or it would replace them.
    PlayerDataDive& data = Restart();

    const std::vector<std::string> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    const std::string asidePath = folder + "/" + aside[0];
    EXPECT_EQ(ReadBytes(asidePath), c.bytes);
    const std::vector<std::string> warnings = log.Messages(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // Only the start is compared, because the reason in the brackets differs from case to case.
    EXPECT_TRUE(warnings[0].starts_with("The save file " + SavePath() + " cannot be read (")) << warnings[0];
    EXPECT_NE(warnings[0].find("it was moved to " + asidePath + " and a new save was started."),
              std::string::npos)
        << warnings[0];
    EXPECT_EQ(data.coins().GetValue(), 0);
    EXPECT_EQ(data.challenges().size(), 2u);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    // The new save is whole: the next start reads it without complaint.
    engine::LogCapture next;
    Restart();
    EXPECT_TRUE(next.lines().empty());
  }
}

TEST_F(SaveRecoveryTest, FailedWriteAtAnyStepLeavesALoadableSave) {
  for (const FileWriteStep failing : kSteps) {
    SCOPED_TRACE(ToString(failing));
    // Brings the file back to 100 coins in each round, which matters because a round may leave 200
    // behind.
    SaveHundredCoins();
    PlayerDataDive& data = *PlayerDataDive::Instance();
    data.SetCoins(SecureIntValue(200));
    engine::AtomicFileWriter::SetStepHook([failing](FileWriteStep step) {
      if (step == failing) throw engine::FileError("injected failure");
    });
    engine::LogCapture log;
    EXPECT_FALSE(data.Save());
    // Cleared before the restart below, so that the failure hits just the one save.
    engine::AtomicFileWriter::SetStepHook({});
    ASSERT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(
        log.Messages(engine::LogLevel::Error)[0].starts_with("Could not save the progress to " + SavePath()));
    // The progress is still in memory, and a later save succeeds.
    EXPECT_EQ(data.coins().GetValue(), 200);
    // A failed save has to remove its own temporary file.
    EXPECT_TRUE(TemporaryFiles().empty());

    // When SyncFolder fails, the rename is already done, so the file holds 200 although Save
    // returned false. At the earlier steps, Rename included, the old file with 100 is untouched.
    const int expected = failing == FileWriteStep::SyncFolder ? 200 : 100;
    EXPECT_EQ(Restart().coins().GetValue(), expected);
    EXPECT_TRUE(AsideFiles().empty());
  }
}

using SaveRecoveryDeathTest = SaveRecoveryTest;

TEST_F(SaveRecoveryDeathTest, ProcessDyingAtAnyStepOfASaveLeavesTheOldOrTheNewProgress) {
  for (const FileWriteStep dying : kSteps) {
    SCOPED_TRACE(ToString(dying));
    SaveHundredCoins();
    EXPECT_EXIT(
        {
          engine::AtomicFileWriter::SetStepHook([dying](FileWriteStep step) {
            if (step == dying) _exit(7);
          });
          PlayerDataDive& data = *PlayerDataDive::Instance();
          data.SetCoins(SecureIntValue(200));
          data.Save();
          _exit(0);
        },
        ::testing::ExitedWithCode(7), "");
    const int expected = dying == FileWriteStep::SyncFolder ? 200 : 100;
    EXPECT_EQ(Restart().coins().GetValue(), expected);
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(TemporaryFiles().empty()) << "the next start removes what the dead process left";
    PlayerDataDive::Instance()->SetCoins(SecureIntValue(300));
    EXPECT_TRUE(PlayerDataDive::Instance()->Save());
    EXPECT_EQ(Restart().coins().GetValue(), 300);
  }
}

TEST_F(SaveRecoveryTest, SaveThatCannotBeReadIsLeftInPlaceAndNeverOverwritten) {
  // Reading a folder fails as it does for a file the system cannot read, even for root.
  std::filesystem::create_directory(SavePath());
  // Gives the folder some content, so the check at the end can show that nothing was replaced or
  // emptied.
  std::filesystem::create_directory(SavePath() + "/inside");
  engine::LogCapture log;
  PlayerDataDive& data = Restart();

  const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(
      errors[0].starts_with("The save file " + SavePath() + " cannot be read (Cannot read " + SavePath()))
      << errors[0];
  EXPECT_TRUE(errors[0].ends_with("); it is left where it is and this session's progress will not be saved."))
      << errors[0];
  // A warning would mean the save was moved aside, which is meant for files that were read and
  // found damaged. Here the content is unknown and may be good.
  EXPECT_TRUE(log.Messages(engine::LogLevel::Warning).empty());
  // The game plays on with a first start's progress, in memory only.
  EXPECT_EQ(data.characters(), std::vector<std::string>{"Ad"});
  EXPECT_EQ(data.challenges().size(), 2u);

  // Drops the message from the start, so the comparison below sees only what Save reports.
  log.Clear();
  data.SetCoins(SecureIntValue(50));
  EXPECT_FALSE(data.Save());
  EXPECT_EQ(log.Messages(engine::LogLevel::Error),
            std::vector<std::string>{"Not saving: the unreadable save file " + SavePath() +
                                     " would be overwritten."});
  // The refused save leaves neither a temporary file nor a copy set aside.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Nimbora.sav"});
  EXPECT_TRUE(std::filesystem::is_directory(SavePath() + "/inside"));

  // Once the file can be read again, a new start uses it.
  std::filesystem::remove_all(SavePath());
  // Starts a new instance first, which is needed because the old one refuses to save for the rest
  // of its life.
  SaveHundredCoins();
  EXPECT_EQ(Restart().coins().GetValue(), 100);
}
