#pragma once
// A save file exists but its content cannot be used: too short, not decryptable with this
// device's key, not JSON, or members of the wrong kind. The message says which.

#include <stdexcept>

namespace RuraDARizoravor::Data {

class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace RuraDARizoravor::Data
