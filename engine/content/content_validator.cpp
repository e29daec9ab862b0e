#include "engine/content/content_validator.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/app/application.h"
#include "engine/content/game_config.h"
#include "engine/content/json_file.h"
#include "engine/content/layers.h"
#include "engine/content/scene_build.h"
#include "engine/content/template_library.h"
#include "engine/core/engine.h"
#include "engine/physics/collision_matrix.h"
#include "engine/reflect/content_error.h"

namespace engine {
namespace {

// The loaders read the application's content folder: point it at the one checked, and back.
class ContentFolderScope {
 public:
  // The old path is stored by the initializer, before the body replaces it.
  explicit ContentFolderScope(const std::string& path) : m_previous(Application::StreamingContentPath()) {
    Application::SetStreamingContentPath(path);
  }
  ~ContentFolderScope() {
    Application::SetStreamingContentPath(m_previous);
    // Forgets the checked folder's names, so the next EnsureLoaded reads those of the restored
    // path.
    Layers::Reset();
  }
  ContentFolderScope(const ContentFolderScope&) = delete;
  ContentFolderScope& operator=(const ContentFolderScope&) = delete;

 private:
  std::string m_previous;
};

// Equal texts are kept once, as when two scenes fail on the same template. Exceptions of other
// types pass through and end the validation.
void Check(ContentReport& report, const std::function<void()>& check) {
  try {
    check();
  } catch (const ContentError& e) {
    if (std::find(report.faults.begin(), report.faults.end(), e.what()) == report.faults.end())
      report.faults.push_back(e.what());
  }
}

enum class SceneFile { Present, Folder, Missing };

SceneFile SceneFileOf(const std::string& name) {
  std::error_code error;
  const std::string file = SceneBuild::FileOf(name);
  if (std::filesystem::is_directory(file, error)) return SceneFile::Folder;
  return std::filesystem::is_regular_file(file, error) ? SceneFile::Present : SceneFile::Missing;
}

}  // namespace

ContentReport ValidateContent(const std::string& contentPath, const std::vector<std::string>& openedScenes) {
  ContentReport report;
  ContentFolderScope folder(contentPath);
  Check(report, [&] {
    const GameConfig config = GameConfig::Load(contentPath);
    const std::string file = SceneBuild::FileOf(config.startScene);
    switch (SceneFileOf(config.startScene)) {
      case SceneFile::Present:
        return;
      case SceneFile::Folder:
        throw ContentError(config.file, "", "startScene",
                           "scene '" + config.startScene + "': " + file + " is a folder, not a scene file");
      case SceneFile::Missing:
        throw ContentError(config.file, "", "startScene", "no scene file " + file);
    }
  });
  for (const std::string& name : openedScenes)
    Check(report, [&] {
      const std::string opens = "the game opens the scene '" + name + "', but ";
      switch (SceneFileOf(name)) {
        case SceneFile::Present:
          return;
        case SceneFile::Folder:
          throw ContentError(SceneBuild::FileOf(name), "", "", opens + "this is a folder, not a scene file");
        case SceneFile::Missing:
          throw ContentError(SceneBuild::FileOf(name), "", "", opens + "there is no such file");
      }
    });
  Check(report, [&] {
    Layers::Load(contentPath);
    CollisionMatrix::Load(contentPath);
  });

  for (const std::string& name : TemplateLibrary::NamesInContent(contentPath)) {
    ++report.templates;
    Check(report, [&] {
      Engine engine;
      TemplateLibrary::Get().Find(name);
    });
  }
  for (const std::string& name : SceneBuild::NamesInContent(contentPath)) {
    ++report.scenes;
    Check(report, [&] {
      Engine engine;
      SceneBuild(name).Finish();
    });
  }
  return report;
}

}  // namespace engine
