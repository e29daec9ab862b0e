#pragma once
// A JSON saver whose file is the encrypted container bound to this device (a random vector,
// then the AES-256-CBC cipher text of the JSON text).

#include "game/framework/encrypted_container.h"
#include "game/framework/json_saver.h"

namespace RuraDARizoravor::Data {

template <JsonRecord T>
class EncryptedJsonSaver : public JsonSaver<T> {
 public:
  static constexpr size_t k_InitializationVectorLength = encrypted_container::k_InitializationVectorLength;
  static constexpr size_t k_KeyLength = encrypted_container::k_KeyLength;
  static constexpr const std::array<uint8_t, 32>& s_Salt = encrypted_container::k_Salt;

  using JsonSaver<T>::JsonSaver;

  std::unique_ptr<TextWriter> GetWriteStream() override {
    return encrypted_container::OpenWriter(this->m_Filename);
  }
  TextWriter* ReusedWriteStream() override {
    m_writer.Begin();
    return &m_writer;
  }
  std::unique_ptr<TextReader> GetReadStream() override {
    return encrypted_container::OpenReader(this->m_Filename);
  }

  static std::vector<uint8_t> GetUniqueDeviceBytes() { return encrypted_container::UniqueDeviceBytes(); }

 private:
  encrypted_container::ContainerWriter m_writer{this->m_Filename};
};

}  // namespace RuraDARizoravor::Data
