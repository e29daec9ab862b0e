/*
 * Hashes data with SHA-1 through OpenSSL and spells each digest byte as two hexadecimal digits, 40
 * in all.
 */
#include "engine/crypto/digest.h"

#include <openssl/evp.h>

#include "engine/crypto/crypto_error.h"

namespace engine::crypto {

std::string Sha1Hex(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha1(), nullptr) != 1)
    throw CryptoError("SHA-1 failed: " + LastLibraryError());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high four bits go first: 0x3A becomes "3a".
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0xF]);
  }
  return out;
}

}  // namespace engine::crypto
