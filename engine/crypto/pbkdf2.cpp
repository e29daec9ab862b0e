/*
 * Derives keyLength bytes with OpenSSL's PBKDF2, checking the parameters first and throwing
 * CryptoError for a bad range or a library failure.
 */
#include "engine/crypto/pbkdf2.h"

#include <openssl/evp.h>

#include <climits>
#include <string>

#include "engine/crypto/crypto_error.h"

namespace engine::crypto {

std::vector<uint8_t> Pbkdf2HmacSha1(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                                    int iterations, size_t keyLength) {
  // The library takes int lengths, so sizes above INT_MAX must be refused before the casts below
  // could change them.
  if (iterations < 1 || password.size() > INT_MAX || salt.size() > INT_MAX || keyLength > INT_MAX)
    throw CryptoError("PBKDF2: parameters out of range");
  std::vector<uint8_t> key(keyLength);
  // An empty span may carry a null pointer, which the library refuses.
  static const uint8_t kNothing = 0;
  // The length passed stays 0, so the substitute byte never becomes part of the password or salt.
  const char* pass = password.empty() ? reinterpret_cast<const char*>(&kNothing)
                                      : reinterpret_cast<const char*>(password.data());
  const uint8_t* saltBytes = salt.empty() ? &kNothing : salt.data();
  if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), saltBytes, static_cast<int>(salt.size()),
                        iterations, EVP_sha1(), static_cast<int>(keyLength), key.data()) != 1)
    throw CryptoError("PBKDF2 failed: " + LastLibraryError());
  return key;
}

}  // namespace engine::crypto
