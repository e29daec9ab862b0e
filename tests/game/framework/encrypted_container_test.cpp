// The save container tells a file it cannot decrypt from a record that is damaged, also when a
// wrong key happens to end in a valid padding (about once in 256 tries) and leaves bytes that are
// no text.

#include "game/framework/encrypted_container.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
