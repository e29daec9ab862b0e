#pragma once
// A content folder of its own for one test: files are written into a fresh temporary folder,
// which is the application's content folder while the fixture lives.

#include <string>

#include "engine/app/application.h"
#include "engine/content/layers.h"
#include "support/temp_folder.h"

namespace test {

class TempContent {
 public:
  TempContent() : m_previous(engine::Application::StreamingContentPath()) {
    engine::Application::SetStreamingContentPath(m_folder.string());
    engine::Layers::Reset();
  }
  ~TempContent() {
    engine::Application::SetStreamingContentPath(m_previous);
    engine::Layers::Reset();
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  std::string root() const { return m_folder.string(); }
  std::string Path(const std::string& relative) const { return m_folder.Path(relative); }

  void Write(const std::string& relative, const std::string& text) const { m_folder.Write(relative, text); }
  void Scene(const std::string& name, const std::string& text) const {
    Write("scenes/" + name + ".json", text);
  }
  void Template(const std::string& name, const std::string& text) const {
    Write("templates/" + name + ".json", text);
  }

 private:
  TempFolder m_folder{"content"};
  std::string m_previous;
};

}  // namespace test
