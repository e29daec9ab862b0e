/*
 * Fills the span from OpenSSL's RAND_bytes in pieces of at most INT_MAX bytes, its int length
 * limit; an exception may leave out partly filled.
 */
#include "engine/crypto/secure_random.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>

#include "engine/crypto/crypto_error.h"

namespace engine::crypto {

void FillSecureRandom(std::span<uint8_t> out) {
  while (!out.empty()) {
    const size_t n = std::min<size_t>(out.size(), INT_MAX);
    if (RAND_bytes(out.data(), static_cast<int>(n)) != 1)
      throw CryptoError("No strong random bytes available: " + LastLibraryError());
    out = out.subspan(n);
  }
}

}  // namespace engine::crypto
