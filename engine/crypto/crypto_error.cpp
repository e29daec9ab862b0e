/*
 * Turns the oldest queued OpenSSL error into text and empties the queue, so later failures start
 * fresh.
 */
#include "engine/crypto/crypto_error.h"

#include <openssl/err.h>

namespace engine::crypto {

std::string LastLibraryError() {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return "unknown error";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

}  // namespace engine::crypto
