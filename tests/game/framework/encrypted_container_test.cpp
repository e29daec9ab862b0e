// The save container tells a file it cannot decrypt from a record that is damaged, also when a
// wrong key happens to end in a valid padding (about once in 256 tries) and leaves bytes that are
// no text.

#include "game/framework/encrypted_container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/crypto/aes_cbc.h"
#include "engine/files/background_file_write_queue.h"
#include "engine/files/file_write_queue.h"
#include "game/data/save_folder_fixture.h"
#include "game/framework/save_file_error.h"

namespace {

namespace container = RuraDARizoravor::Data::encrypted_container;

class EncryptedContainerTest : public SaveFolderTest {
 protected:
  std::string ReadBack(const std::string& plain) {
    auto writer = container::OpenWriter(SavePath());
    writer->Write(plain);
    writer->Close();
    try {
      return container::DecryptContainer(ReadBytes(SavePath()), container::DeviceKey());
    } catch (const RuraDARizoravor::Data::SaveFileError& e) {
      return std::string("error: ") + e.what();
    }
  }
};

TEST_F(EncryptedContainerTest, BytesThatAreNoTextAreASaveThatCannotBeDecrypted) {
  const std::string notDecrypted =
      "error: The save cannot be decrypted: it was written on another device or with another key, or it is "
      "damaged";
  const struct {
    const char* why;
    std::string plain;
    std::string expected;
  } cases[] = {
      {"a record", R"({"coins": 100, "name": "Zéda"})", R"({"coins": 100, "name": "Zéda"})"},
      {"text that is no record", "Nimbora progress\n", "Nimbora progress\n"},
      {"a wrong key's bytes", std::string("\xc2\x07\x91\xff", 4) + "{\"co", notDecrypted},
      {"a cut character", "{\"name\": \"Z\xc3", notDecrypted},
      {"a control byte", std::string("{\"coins\": 1\0}", 13), notDecrypted},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadBack(c.plain), c.expected) << c.why;
}

// A saver keeps one writer for all its saves. Each container it writes must be the file a newly
// made writer writes for the same text and vector: the cipher restarted from the vector (not
// chained on from the last block), nothing of the previous file or of a held-back partial block
// left in, and the key of the device at that save.
TEST_F(EncryptedContainerTest, AReusedWriterWritesWhatANewOneWrites) {
  const struct {
    size_t bytes;
    size_t piece;  // the text arrives in pieces of this size, as a saver may write it
  } saves[] = {{300, 300}, {17, 5}, {0, 1}, {4000, 999}, {16, 16}, {31, 7}, {1200, 1200}};
  for (const bool background : {false, true}) {
    // The background queue hands back a buffer of an earlier save, not the writer's own.
    if (background) engine::UseFileWriteQueue(std::make_unique<engine::BackgroundFileWriteQueue>());
    container::ContainerWriter reused(SavePath());
    for (size_t i = 0; i < std::size(saves); ++i) {
      std::string text;
      for (size_t k = 0; k < saves[i].bytes; ++k) text.push_back(static_cast<char>('a' + (k * 7 + i) % 26));
      engine::crypto::AesIv iv;
      for (size_t k = 0; k < iv.size(); ++k) iv[k] = static_cast<uint8_t>(i * 31 + k);
      if (i == 4) engine::Device::SetUniqueIdentifier("test-device-0002");

      reused.Begin(iv);
      for (size_t at = 0; at < text.size(); at += saves[i].piece)
        reused.Write(std::string_view(text).substr(at, saves[i].piece));
      reused.Close();
      engine::FileWrites().FinishPath(SavePath());
      const std::vector<uint8_t> fromReused = ReadBytes(SavePath());

      container::ContainerWriter made(SavePath());
      made.Begin(iv);
      made.Write(text);
      made.Close();
      engine::FileWrites().FinishPath(SavePath());
      const std::vector<uint8_t> fromNew = ReadBytes(SavePath());

      std::vector<uint8_t> expected(iv.begin(), iv.end());
      const std::vector<uint8_t> cipher = engine::crypto::EncryptAes256Cbc(
          container::DeviceKey(), iv, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
      expected.insert(expected.end(), cipher.begin(), cipher.end());
      EXPECT_EQ(fromReused, fromNew) << "save " << i << (background ? " through the background queue" : "");
      EXPECT_EQ(fromReused, expected) << "save " << i << (background ? " through the background queue" : "");
    }
    engine::Device::SetUniqueIdentifier("test-device-0001");
    if (background) engine::UseFileWriteQueue(std::make_unique<engine::SynchronousFileWriteQueue>());
  }
}

TEST_F(EncryptedContainerTest, AWriterMustBeBegunBeforeEachContainer) {
  container::ContainerWriter writer(SavePath());
  EXPECT_THROW(writer.Write("{}"), std::logic_error);
  writer.Begin();
  writer.Write("{}");
  writer.Close();
  EXPECT_THROW(writer.Close(), std::logic_error);
  EXPECT_EQ(container::DecryptContainer(ReadBytes(SavePath()), container::DeviceKey()), "{}");
}

}  // namespace
