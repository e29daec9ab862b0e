#pragma once
// The encrypted save container: a fresh random 16-byte vector, then the text encrypted with
// AES-256-CBC (PKCS#7) under a key derived from this device's identifier and the built-in salt
// (PBKDF2-HMAC-SHA1, 1000 iterations). A file copied to another device cannot be read there.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/crypto/aes_cbc.h"
#include "game/framework/text_stream.h"

namespace RuraDARizoravor::Data::encrypted_container {

inline constexpr size_t k_InitializationVectorLength = 16;
inline constexpr size_t k_KeyLength = 32;
inline constexpr int k_KeyIterations = 1000;
inline constexpr std::array<uint8_t, 32> k_Salt = {
    0xaa, 0x34, 0xe2, 0xb7, 0xaf, 0x60, 0x9a, 0xf5, 0x6d, 0x7e, 0x83, 0x9c, 0x19, 0x25, 0xe9, 0x56,
    0xe1, 0x74, 0xee, 0xb5, 0xba, 0x15, 0x6a, 0x30, 0x64, 0x56, 0x5b, 0x28, 0x0d, 0x43, 0x60, 0xd7};

// The device identifier as ASCII, one byte per character; a character outside ASCII becomes '?'.
std::vector<uint8_t> UniqueDeviceBytes();
// The key of this device. Derived once and kept for the process; derived again only when the
// device identifier changes (a test or tool acting as another device).
const engine::crypto::AesKey& DeviceKey();

// Writes containers to one path, one after another: Begin starts a container, Write encrypts
// as the text arrives, Close pads the last block and hands the whole file over to be written
// (so a save in a frame never waits on the disk). The cipher's context and the byte buffer are
// kept from one container to the next: a writer kept by its saver, once its buffer has grown to
// the size of the save, saves without allocating.
class ContainerWriter final : public TextWriter {
 public:
  explicit ContainerWriter(std::string path);

  // A new container under this device's key, with a fresh random vector or the one given.
  void Begin();
  void Begin(const engine::crypto::AesIv& iv);
  // Write and Close need a Begin first; a container is closed once.
  void Write(std::string_view text) override;
  void Close() override;

 private:
  std::string m_path;
  engine::crypto::Aes256Cbc m_cipher;
  std::vector<uint8_t> m_bytes;
  size_t m_largest = 0;  // the largest container written, for the buffer's size
  bool m_open = false;
};

// A writer with its first container begun.
std::unique_ptr<TextWriter> OpenWriter(const std::string& path);
std::unique_ptr<TextReader> OpenReader(const std::string& path);
// The plain text of a container's bytes; throws SaveFileError saying why it cannot be read.
std::string DecryptContainer(const std::vector<uint8_t>& file, const engine::crypto::AesKey& key);

}  // namespace RuraDARizoravor::Data::encrypted_container
