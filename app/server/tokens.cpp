#include "app/server/tokens.h"

#include <sodium.h>

namespace server {
namespace {

std::string Hex(const unsigned char* bytes, size_t size) {
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, size);
  hex.pop_back();
  return hex;
}

}  // namespace

bool StartCrypto() {
  return sodium_init() >= 0;
}

std::string NewToken() {
  unsigned char secret[32];
  randombytes_buf(secret, sizeof secret);
  return Hex(secret, sizeof secret);
}

std::string TokenHash(const std::string& token) {
  return TextHash("nimbora-token:" + token);
}

std::string TextHash(const std::string& text) {
  unsigned char hash[crypto_generichash_BYTES];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                     nullptr, 0);
  return Hex(hash, sizeof hash);
}

}  // namespace server
