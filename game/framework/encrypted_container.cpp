#include "game/framework/encrypted_container.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "engine/app/device.h"
#include "engine/crypto/crypto_error.h"
#include "engine/crypto/pbkdf2.h"
#include "engine/crypto/secure_random.h"
#include "engine/files/file_write_queue.h"
#include "game/framework/file_saver.h"
#include "game/framework/save_file_error.h"

namespace RuraDARizoravor::Data::encrypted_container {
namespace {

using engine::crypto::AesIv;
using engine::crypto::AesKey;

constexpr const char* kNotDecrypted =
    "The save cannot be decrypted: it was written on another device or with another key, or it is damaged";

// Whether the bytes are UTF-8 text without control characters other than tabs and line ends: what
// the writer puts in a container, and what the wrong key's bytes practically never are.
bool IsText(const std::vector<uint8_t>& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const uint8_t b = bytes[i];
    if (b < 0x80) {
      if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') return false;
      if (b == 0x7f) return false;
      ++i;
      continue;
    }
    const size_t length = (b & 0xe0) == 0xc0 ? 2 : (b & 0xf0) == 0xe0 ? 3 : (b & 0xf8) == 0xf0 ? 4 : 0;
    if (length == 0 || b == 0xc0 || b == 0xc1 || b > 0xf4 || i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((bytes[i + k] & 0xc0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace

std::vector<uint8_t> UniqueDeviceBytes() {
  const std::string identifier = engine::Device::UniqueIdentifier();
  std::vector<uint8_t> bytes;
  bytes.reserve(identifier.size());
  // Works on bytes, so a character stored as two bytes in UTF-8 becomes two question marks.
  for (const char c : identifier) {
    const auto b = static_cast<uint8_t>(c);
    bytes.push_back(b < 0x80 ? b : static_cast<uint8_t>('?'));
  }
  return bytes;
}

namespace {

// Whether the identifier's bytes, as UniqueDeviceBytes makes them, are these.
bool SameDeviceBytes(std::string_view identifier, const std::vector<uint8_t>& bytes) {
  if (identifier.size() != bytes.size()) return false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<uint8_t>(identifier[i]);
    if ((b < 0x80 ? b : static_cast<uint8_t>('?')) != bytes[i]) return false;
  }
  return true;
}

}  // namespace

const AesKey& DeviceKey() {
  static std::vector<uint8_t> derivedFor;
  static AesKey key{};
  static bool derived = false;
  // Asked at every save: the identifier is compared in place, without copies.
  if (!derived || !SameDeviceBytes(engine::Device::UniqueIdentifierView(), derivedFor)) {
    std::vector<uint8_t> device = UniqueDeviceBytes();
    const std::vector<uint8_t> bytes =
        engine::crypto::Pbkdf2HmacSha1(device, k_Salt, k_KeyIterations, k_KeyLength);
    std::copy(bytes.begin(), bytes.end(), key.begin());
    derivedFor = std::move(device);
    derived = true;
  }
  return key;
}

ContainerWriter::ContainerWriter(std::string path)
    : m_path(std::move(path)),
      m_cipher(engine::crypto::Aes256Cbc::Direction::Encrypt, DeviceKey(), AesIv{}) {}

void ContainerWriter::Begin() {
  AesIv iv;
  engine::crypto::FillSecureRandom(iv);
  Begin(iv);
}

void ContainerWriter::Begin(const AesIv& iv) {
  m_cipher.Restart(DeviceKey(), iv);
  // The buffer handed back by the write queue may be one of an earlier, smaller save: room for
  // the largest one and a half keeps a save that grows a little from growing the buffer.
  m_bytes.clear();
  if (m_bytes.capacity() < m_largest + m_largest / 4) m_bytes.reserve(m_largest + m_largest / 2);
  m_bytes.assign(iv.begin(), iv.end());
  m_open = true;
}

void ContainerWriter::Write(std::string_view text) {
  if (!m_open) throw std::logic_error("The save container of " + m_path + " is written before it is begun");
  m_cipher.Update(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), m_bytes);
}

void ContainerWriter::Close() {
  if (!m_open) throw std::logic_error("The save container of " + m_path + " is closed before it is begun");
  m_open = false;
  m_cipher.Final(m_bytes);
  m_largest = std::max(m_largest, m_bytes.size());
  engine::FileWrites().Write(m_path, m_bytes);
}

std::unique_ptr<TextWriter> OpenWriter(const std::string& path) {
  auto writer = std::make_unique<ContainerWriter>(path);
  writer->Begin();
  return writer;
}

std::unique_ptr<TextReader> OpenReader(const std::string& path) {
  return MakeStringTextReader(DecryptContainer(ReadSaveFileBytes(path, k_MaxSaveFileBytes), DeviceKey()));
}

std::string DecryptContainer(const std::vector<uint8_t>& file, const AesKey& key) {
  if (file.size() < k_InitializationVectorLength)
    throw SaveFileError("The save of " + std::to_string(file.size()) +
                        " bytes is too short to hold its 16-byte initialisation vector");
  const size_t encrypted = file.size() - k_InitializationVectorLength;
  if (encrypted == 0 || encrypted % engine::crypto::kAesBlockSize != 0)
    throw SaveFileError("The encrypted part of the save (" + std::to_string(encrypted) +
                        " bytes) is not a whole number of 16-byte blocks: the file is truncated or damaged");
  AesIv iv;
  std::copy_n(file.begin(), k_InitializationVectorLength, iv.begin());
  std::vector<uint8_t> plain;
  try {
    plain = engine::crypto::DecryptAes256Cbc(key, iv, std::span(file).subspan(k_InitializationVectorLength));
  } catch (const engine::crypto::CryptoError&) {
    throw SaveFileError(kNotDecrypted);
  }
  // The container holds no check of its key: about once in 256 tries a wrong key still ends in a
  // valid padding, and gives bytes that are no text. That is the same failure, not a damaged record.
  if (!IsText(plain)) throw SaveFileError(kNotDecrypted);
  return std::string(plain.begin(), plain.end());
}

}  // namespace RuraDARizoravor::Data::encrypted_container
