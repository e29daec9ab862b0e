#pragma once
// The error thrown when a cryptographic operation fails (a wrong key, damaged cipher text, a
// library failure). Its message names the operation and the library's reason.

#include <stdexcept>
#include <string>

namespace engine::crypto {

class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The message of the library's most recent error, or "unknown error"; clears the library's queue.
std::string LastLibraryError();

}  // namespace engine::crypto
