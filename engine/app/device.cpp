#include "engine/app/device.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/crypto/digest.h"

namespace engine {
namespace {

std::string& Override() {
  static std::string identifier;
  return identifier;
}

std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  return line;
}

// The machine id is hashed with a program-specific prefix so that the raw id, which other
// programs also use, is never written anywhere by us.
std::string MachineIdentifier() {
  std::string identity = FirstLine("/etc/machine-id");
  if (identity.empty()) identity = FirstLine("/var/lib/dbus/machine-id");
  if (identity.empty()) {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) identity = host;
  }
  if (identity.empty()) identity = "unknown-machine";
  return crypto::Sha1Hex("nimbora-device:" + identity);
}

}  // namespace

std::string Device::UniqueIdentifier() {
  return std::string(UniqueIdentifierView());
}

std::string_view Device::UniqueIdentifierView() {
  if (!Override().empty()) return Override();
  if (const char* env = std::getenv("NIMBORA_DEVICE_ID"); env && *env) return env;
  static const std::string machine = MachineIdentifier();
  return machine;
}

void Device::SetUniqueIdentifier(std::string identifier) {
  Override() = std::move(identifier);
}

}  // namespace engine
