#pragma once
// A private folder in the temporary directory for the files a fuzz target hands to a reader:
// made with a unique name on first use and removed, with everything in it, when the process
// ends, so that neither fuzzing nor the suite's corpus replays leave folders behind.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace fuzz {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& label) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("nimbora-fuzz-" + label + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder like " + pattern);
    m_path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

}  // namespace fuzz
