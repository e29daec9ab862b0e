#include "app/content_hash.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/app/application.h"

namespace app {
namespace fs = std::filesystem;

std::string ContentHash(const std::string& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() != ".md")
      files.push_back(fs::relative(entry.path(), folder));
  std::sort(files.begin(), files.end());

  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> digest(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!digest || EVP_DigestInit_ex(digest.get(), EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("cannot start a SHA-256 digest");
  std::vector<char> bytes;
  for (const fs::path& file : files) {
    // The name and the length go in before the bytes, so that no two folders can run together
    // into the same stream.
    const std::string name = file.generic_string();
    std::ifstream in(fs::path(folder) / file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) throw std::runtime_error("cannot read content file " + name);
    const std::string head = name + '\0' + std::to_string(bytes.size()) + '\0';
    EVP_DigestUpdate(digest.get(), head.data(), head.size());
    EVP_DigestUpdate(digest.get(), bytes.data(), bytes.size());
  }
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(digest.get(), out, &length);
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[out[i] >> 4];
    hex += kHex[out[i] & 15];
  }
  return hex;
}

const std::string& RunningContentHash() {
  static std::once_flag once;
  static std::string hash;
  std::call_once(once, [] { hash = ContentHash(engine::Application::StreamingContentPath()); });
  return hash;
}

}  // namespace app
