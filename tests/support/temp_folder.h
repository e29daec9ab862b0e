#pragma once
// A fresh temporary folder for one test: its name is unique, so that tests and builds running
// side by side never share one, and it goes with everything in it when the helper goes.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace test {

class TempFolder {
 public:
  // The folder is <temp>/nimbora-<label>-XXXXXX.
  explicit TempFolder(const std::string& label = "test") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("nimbora-" + label + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
      throw std::runtime_error("cannot make a temporary folder like " + pattern);
    m_path = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::string string() const { return m_path.string(); }
  std::string Path(const std::string& relative) const { return (m_path / relative).string(); }

  // Writes a file below the folder, making its folders on the way.
  void Write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path file = m_path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path m_path;
};

}  // namespace test
