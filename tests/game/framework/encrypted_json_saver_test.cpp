/*
 * Tests the encrypted save file and its plain JSON counterpart by saving small records, looking at
 * the raw bytes and loading them back. The encrypted file is a 16-byte vector followed by
 * AES-256-CBC cipher text, under a key derived from the device identifier and a salt. A helper
 * decrypts it without the saver, so an error that the saver made alike in both directions would
 * still show.
 */
#include "game/framework/encrypted_json_saver.h"

#include <gtest/gtest.h>

#include "engine/crypto/aes_cbc.h"
#include "engine/crypto/pbkdf2.h"
#include "game/data/save_folder_fixture.h"
#include "game/framework/json_record.h"

using namespace RuraDARizoravor::Data;

namespace {

// A record whose JSON text has exactly 8 + text.size() bytes.
struct TextRecord : IDataStore {
  // The eight bytes around the text are {"t":""}; the count holds as long as the text needs no
  // escaping.
  std::string t;
  int n = 7;
  void PreSave() override {}
  void PostLoad() override {}
};
Json ToJson(const TextRecord& r) {
  // The number n is not written although the reader looks for it, so each saved record lacks a
  // member.
  return Json{{"t", r.t}};
}
void FromJson(const Json& json, TextRecord& r) {
  const JsonRecordReader in(json, "");
  in.String("t", r.t);
  in.Int("n", r.n);
}

// Decrypts a container by the published recipe, independently of the saver.
std::string DecryptByRecipe(const std::vector<uint8_t>& file, const std::string& device,
                            const std::array<uint8_t, 32>& salt) {
  const std::vector<uint8_t> password(device.begin(), device.end());
  const std::vector<uint8_t> keyBytes = engine::crypto::Pbkdf2HmacSha1(password, salt, 1000, 32);
  engine::crypto::AesKey key;
  std::copy(keyBytes.begin(), keyBytes.end(), key.begin());
  engine::crypto::AesIv iv;
  // The vector is stored openly at the front, so the file must hold at least 16 bytes; the key is
  // never in the file.
  std::copy_n(file.begin(), 16, iv.begin());
  const std::vector<uint8_t> plain = engine::crypto::DecryptAes256Cbc(key, iv, std::span(file).subspan(16));
  return std::string(plain.begin(), plain.end());
}

class EncryptedJsonSaverTest : public SaveFolderTest {
 protected:
  // Made after the fixture has set the data folder: a saver takes its path when it is made.
  void SetUp() override {
    SaveFolderTest::SetUp();
    saverStorage.emplace("record.sav");
  }
  std::string Path() const { return folder + "/record.sav"; }

  EncryptedJsonSaver<TextRecord>& saver() { return *saverStorage; }

  // Optional because members are built before SetUp runs, when the data folder is not yet set.
  std::optional<EncryptedJsonSaver<TextRecord>> saverStorage;
};

}  // namespace

TEST_F(EncryptedJsonSaverTest, FileIsTheVectorThenTheCipherTextOfTheCompactJson) {
  EXPECT_EQ(saver().filename(), Path());
  // Padding adds 1 to 16 bytes to reach a whole block: 32 bytes of text become 48, 31 become 32
  // and 8 become 16. The vector's 16 bytes bring the files to 64, 48 and 32.
  for (const auto& [textBytes, fileBytes] : {std::pair<size_t, size_t>{32, 64}, {31, 48}, {0 + 8, 32}}) {
    TextRecord record;
    record.t = std::string(textBytes - 8, 'a');
    saver().Save(record);
    const std::vector<uint8_t> file = ReadBytes(Path());
    EXPECT_EQ(file.size(), fileBytes) << textBytes;
    EXPECT_EQ(DecryptByRecipe(file, "test-device-0001", EncryptedJsonSaver<TextRecord>::s_Salt),
              "{\"t\":\"" + record.t + "\"}");
  }
}

TEST_F(EncryptedJsonSaverTest, TwoSavesDifferInEveryBlockAndBothLoad) {
  TextRecord record;
  record.t = std::string(60, 'z');
  saver().Save(record);
  const std::vector<uint8_t> first = ReadBytes(Path());
  saver().Save(record);
  const std::vector<uint8_t> second = ReadBytes(Path());
  ASSERT_EQ(first.size(), second.size());
  // Each save needs a new vector. CBC chains every block to the one before, so the same text then
  // gives different bytes all the way through, the vector's own block included.
  for (size_t block = 0; block < first.size() / 16; ++block)
    EXPECT_FALSE(
        std::equal(first.begin() + block * 16, first.begin() + block * 16 + 16, second.begin() + block * 16))
        << "block " << block;
  for (const auto& bytes : {first, second}) {
    // The second save replaced the first, so each file is put back before it is loaded.
    WriteBytes(Path(), bytes);
    std::optional<TextRecord> loaded;
    ASSERT_TRUE(saver().Load(loaded));
    EXPECT_EQ(loaded->t, record.t);
  }
}

TEST_F(EncryptedJsonSaverTest, LoadWithoutAFileReturnsFalseAndLeavesNoFile) {
  // The target starts with a value to show that a load without a file clears it.
  std::optional<TextRecord> loaded = TextRecord();
  EXPECT_FALSE(saver().Load(loaded));
  EXPECT_FALSE(loaded.has_value());
  EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(EncryptedJsonSaverTest, MissingMembersKeepTheirDefaults) {
  TextRecord record;
  record.t = "x";
  saver().Save(record);
  std::optional<TextRecord> loaded;
  ASSERT_TRUE(saver().Load(loaded));
  EXPECT_EQ(loaded->n, 7);
}

TEST_F(EncryptedJsonSaverTest, AnotherDeviceCannotReadTheFile) {
  saver().Save(TextRecord());
  engine::Device::SetUniqueIdentifier("test-device-0002");
  std::optional<TextRecord> loaded;
  // A file that cannot be decrypted throws; returning false is the answer to a missing file.
  EXPECT_THROW(saver().Load(loaded), SaveFileError);
  engine::Device::SetUniqueIdentifier("test-device-0001");
  // The failed attempt must leave the file intact, so it loads again once the identifier is back.
  EXPECT_TRUE(saver().Load(loaded));
}

TEST_F(EncryptedJsonSaverTest, PlainJsonSaverWritesTheSameTextAsTheWholeFile) {
  JsonSaver<TextRecord> plain("plain.json");
  TextRecord record;
  // The accented letter is two UTF-8 bytes, which have to reach the file as they are and not as a
  // Unicode escape.
  record.t = "caf\xC3\xA9";
  plain.Save(record);
  const std::vector<uint8_t> file = ReadBytes(folder + "/plain.json");
  EXPECT_EQ(std::string(file.begin(), file.end()), "{\"t\":\"caf\xC3\xA9\"}");
  // A byte-order mark written by another program is accepted.
  WriteBytes(folder + "/plain.json", {0xEF, 0xBB, 0xBF, '{', '"', 't', '"', ':', '"', 'b', '"', '}'});
  std::optional<TextRecord> loaded;
  ASSERT_TRUE(plain.Load(loaded));
  EXPECT_EQ(loaded->t, "b");
  plain.Delete();
  EXPECT_FALSE(engine::FileExists(folder + "/plain.json"));
  // Deleting again, with the file already gone, must not be an error.
  EXPECT_NO_THROW(plain.Delete());
}
