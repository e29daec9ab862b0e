#pragma once
// A save file was read but its content cannot be used: too short or too long, not decryptable
// with this device's key, not JSON, nested too deep, or members of the wrong kind. The message
// says which. A file that cannot be opened or read is an engine::FileError instead.

#include <stdexcept>

namespace RuraDARizoravor::Data {

class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace RuraDARizoravor::Data
