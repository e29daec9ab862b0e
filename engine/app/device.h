#pragma once
// Facts about the device the game runs on. Its unique identifier binds the save file to this
// machine; tests and tools can act as a given device by overriding it.

#include <string>
#include <string_view>

namespace engine {

class Device {
 public:
  // The identifier set with SetUniqueIdentifier, else the environment variable NIMBORA_DEVICE_ID,
  // else a hash of the machine's identity (/etc/machine-id), stable across runs and reboots.
  static std::string UniqueIdentifier();
  // The same without a copy, for a caller that only compares it; valid until it is set again.
  static std::string_view UniqueIdentifierView();
  // An empty identifier goes back to the environment or the machine's own.
  static void SetUniqueIdentifier(std::string identifier);
};

}  // namespace engine
