#pragma once
// A content folder of its own for one test: files are written into a fresh temporary folder,
// which is the application's content folder while the fixture lives.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/app/application.h"
#include "engine/content/layers.h"

namespace test {

class TempContent {
 public:
  TempContent() : m_previous(engine::Application::StreamingContentPath()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // One folder per test and process, so that builds testing side by side never share one.
    std::string name =
        "nimbora-content-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    m_path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
    engine::Application::SetStreamingContentPath(m_path.string());
    engine::Layers::Reset();
  }
  ~TempContent() {
    engine::Application::SetStreamingContentPath(m_previous);
    engine::Layers::Reset();
    std::filesystem::remove_all(m_path);
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  std::string root() const { return m_path.string(); }
  std::string Path(const std::string& relative) const { return (m_path / relative).string(); }

  void Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = m_path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  void Scene(const std::string& name, const std::string& text) const {
    Write("scenes/" + name + ".json", text);
  }
  void Template(const std::string& name, const std::string& text) const {
    Write("templates/" + name + ".json", text);
  }

 private:
  std::filesystem::path m_path;
  std::string m_previous;
};

}  // namespace test
