#pragma once
// A content folder of its own for one test: files are written under a fresh temporary folder,
// which becomes the streaming content path while the object lives.

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/application.h"

namespace test {

class TempContent {
 public:
  TempContent() {
    static std::atomic<int> counter{0};
    m_root = std::filesystem::temp_directory_path() /
             ("nimbora-media-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root);
    m_previous = engine::Application::StreamingContentPath();
    engine::Application::SetStreamingContentPath(m_root.string());
  }
  ~TempContent() {
    engine::Application::SetStreamingContentPath(m_previous);
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  void Write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path path = m_root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string Path(const std::string& relative) const { return (m_root / relative).string(); }

 private:
  std::filesystem::path m_root;
  std::string m_previous;
};

}  // namespace test
