#include "engine/crypto/aes_cbc.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/crypto/crypto_error.h"

namespace engine::crypto {

struct Aes256Cbc::Context {
  EVP_CIPHER_CTX* ctx = nullptr;
};

Aes256Cbc::Aes256Cbc(Direction direction, const AesKey& key, const AesIv& iv) : m_context(new Context) {
  m_context->ctx = EVP_CIPHER_CTX_new();
  const int encrypt = direction == Direction::Encrypt ? 1 : 0;
  if (!m_context->ctx ||
      EVP_CipherInit_ex(m_context->ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt) != 1) {
    // The destructor does not run when a constructor throws, so both allocations are released
    // here; the library's free accepts null.
    EVP_CIPHER_CTX_free(m_context->ctx);
    delete m_context;
    throw CryptoError("AES-256-CBC set-up failed: " + LastLibraryError());
  }
}

void Aes256Cbc::Restart(const AesKey& key, const AesIv& iv) {
  // No cipher: the context keeps its own and its direction, and takes the new key and vector.
  if (EVP_CipherInit_ex(m_context->ctx, nullptr, nullptr, key.data(), iv.data(), -1) != 1)
    throw CryptoError("AES-256-CBC restart failed: " + LastLibraryError());
}

Aes256Cbc::~Aes256Cbc() {
  EVP_CIPHER_CTX_free(m_context->ctx);
  delete m_context;
}

void Aes256Cbc::Update(std::span<const uint8_t> input, std::vector<uint8_t>& out) {
  // The library takes int lengths: feed very large inputs in pieces.
  constexpr size_t kPiece = 1u << 30;
  while (!input.empty()) {
    const size_t n = std::min(input.size(), kPiece);
    const size_t start = out.size();
    // Bytes held back from an earlier call can make the output longer than n, hence the spare
    // block. The excess is trimmed below: a first call encrypting 20 bytes grows out by 36, writes
    // 16 and keeps those 16.
    out.resize(start + n + kAesBlockSize);
    int written = 0;
    if (EVP_CipherUpdate(m_context->ctx, out.data() + start, &written, input.data(), static_cast<int>(n)) !=
        1) {
      out.resize(start);
      throw CryptoError("AES-256-CBC failed: " + LastLibraryError());
    }
    out.resize(start + static_cast<size_t>(written));
    input = input.subspan(n);
  }
}

void Aes256Cbc::Final(std::vector<uint8_t>& out) {
  const size_t start = out.size();
  out.resize(start + kAesBlockSize);
  int written = 0;
  if (EVP_CipherFinal_ex(m_context->ctx, out.data() + start, &written) != 1) {
    out.resize(start);
    throw CryptoError("AES-256-CBC: bad padding or wrong key (" + LastLibraryError() + ")");
  }
  out.resize(start + static_cast<size_t>(written));
}

std::vector<uint8_t> EncryptAes256Cbc(const AesKey& key, const AesIv& iv, std::span<const uint8_t> plain) {
  Aes256Cbc cipher(Aes256Cbc::Direction::Encrypt, key, iv);
  std::vector<uint8_t> out;
  out.reserve(plain.size() + kAesBlockSize);
  cipher.Update(plain, out);
  cipher.Final(out);
  return out;
}

std::vector<uint8_t> DecryptAes256Cbc(const AesKey& key, const AesIv& iv,
                                      std::span<const uint8_t> cipherText) {
  // Padding adds 1 to 16 bytes, so even an empty plain text encrypts to one block.
  if (cipherText.empty() || cipherText.size() % kAesBlockSize != 0)
    throw CryptoError("AES-256-CBC: cipher text of " + std::to_string(cipherText.size()) +
                      " bytes is not a whole number of blocks");
  Aes256Cbc cipher(Aes256Cbc::Direction::Decrypt, key, iv);
  std::vector<uint8_t> out;
  out.reserve(cipherText.size());
  cipher.Update(cipherText, out);
  cipher.Final(out);
  return out;
}

}  // namespace engine::crypto
