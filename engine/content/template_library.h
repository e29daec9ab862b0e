#pragma once
// The object templates of one engine, loaded by name from <content>/templates/<name>.json on
// first use and kept as template roots (never active) for the engine's lifetime. Game code
// reaches them with LoadTemplate("Coin") and copies them with Instantiate.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class TemplateLibrary : public EngineSystem {
 public:
  enum class State {
    Absent,    // not loaded
    Creating,  // its objects are being made: it cannot be copied or referred to yet
    Loading,   // its objects exist and its fields are loading: it can be referred to, not copied
    Ready,
  };

  static TemplateLibrary& Get();  // of the current engine

  // The template's root, loading it if needed. Raises ContentError for a missing or broken file;
  // a failed load leaves nothing behind (templates it loaded on the way are dropped too).
  SceneObject& Find(std::string_view name);
  State StateOf(std::string_view name) const;
  // The file a template of that name is read from, in the current content folder.
  static std::string FileOf(std::string_view name);
  // Names of the templates the content folder holds (file names without ".json").
  static std::vector<std::string> NamesInContent(const std::string& contentPath);

 private:
  struct Entry {
    State state = State::Absent;
    Ref<SceneObject> root;
  };
  void Load(const std::string& file);
  void RollBack();

  std::map<std::string, Entry, std::less<>> m_entries;  // by file path
  std::vector<std::string> m_batch;                     // files loaded by the outermost Find now running
  int m_depth = 0;
};

inline SceneObject& LoadTemplate(std::string_view name) {
  return TemplateLibrary::Get().Find(name);
}

}  // namespace engine
