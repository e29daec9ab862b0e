#pragma once
// Facts about the device the game runs on. Its unique identifier binds the save file to this
// machine; tests and tools can act as a given device by overriding it.

#include <string>

namespace engine {

class Device {
 public:
  // The identifier set with SetUniqueIdentifier, else the environment variable NIMBORA_DEVICE_ID,
  // else a hash of the machine's identity (/etc/machine-id), stable across runs and reboots.
  static std::string UniqueIdentifier();
  // An empty identifier goes back to the environment or the machine's own.
  static void SetUniqueIdentifier(std::string identifier);
};

}  // namespace engine
