#include "app/web/device_identifier.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/files/atomic_file_writer.h"

namespace app {

bool IsDeviceIdentifier(const std::string& text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string KeptDeviceIdentifier(const std::string& folder) {
  const std::string path = folder + "/" + kDeviceIdentifierFile;
  {
    std::ifstream in(path);
    std::string line;
    if (in && std::getline(in, line) && IsDeviceIdentifier(line)) return line;
  }
  // The browser's random_device is its cryptographic generator.
  std::random_device random;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string identifier;
  for (int i = 0; i < 32; ++i) identifier += "0123456789abcdef"[digit(random)];
  try {
    std::filesystem::create_directories(folder);
    engine::AtomicFileWriter file(path);
    file.Write(identifier + "\n");
    file.Commit();
  } catch (const std::exception&) {
    return {};
  }
  return identifier;
}

}  // namespace app
