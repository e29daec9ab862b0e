#pragma once
// AES-256 in CBC mode with PKCS#7 padding, as a stream (Update as bytes arrive, Final for the
// padded last block) and as one-shot helpers. Decrypting with a wrong key or damaged input
// throws CryptoError from Final.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::crypto {

using AesKey = std::array<uint8_t, 32>;
using AesIv = std::array<uint8_t, 16>;
inline constexpr size_t kAesBlockSize = 16;

class Aes256Cbc {
 public:
  enum class Direction { Encrypt, Decrypt };
  Aes256Cbc(Direction direction, const AesKey& key, const AesIv& iv);
  ~Aes256Cbc();
  Aes256Cbc(const Aes256Cbc&) = delete;
  Aes256Cbc& operator=(const Aes256Cbc&) = delete;

  // Starts a new message under this key and vector, as a newly made cipher would, reusing the
  // library's context: restarting allocates nothing.
  void Restart(const AesKey& key, const AesIv& iv);

  // Appends the output for these input bytes to out (whole blocks only; the rest is held back).
  void Update(std::span<const uint8_t> input, std::vector<uint8_t>& out);
  // Appends the last block: the padded block when encrypting, the unpadded rest when decrypting.
  void Final(std::vector<uint8_t>& out);

 private:
  struct Context;
  Context* m_context;
};

std::vector<uint8_t> EncryptAes256Cbc(const AesKey& key, const AesIv& iv, std::span<const uint8_t> plain);
std::vector<uint8_t> DecryptAes256Cbc(const AesKey& key, const AesIv& iv, std::span<const uint8_t> cipher);

}  // namespace engine::crypto
