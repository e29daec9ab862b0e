#pragma once
// Opening and closing scenes by name. A load replaces the open scenes (objects kept across loads
// stay) or adds to them. Scene changes asked for during a frame happen at its end, after every
// callback, so a button may close the very scene it is in; outside a frame they happen at once.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/scene_build.h"
#include "engine/content/scene_operation.h"
#include "engine/core/engine.h"

namespace engine {

enum class LoadSceneMode {
  Single,    // the new scene replaces every open scene and becomes the active one
  Additive,  // the new scene opens beside the others
};

class SceneManager : public EngineSystem {
 public:
  static SceneManager& Get();  // of the current engine

  // Reads and builds the scene now: broken content raises ContentError and changes nothing.
  void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Builds the scene over the next frames (one step at the end of each); broken content fails the
  // operation, logs the error and is listed in failures().
  std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  // False when no scene of that name is open.
  bool UnloadScene(std::string_view name);
  // Done at the end of the frame; fails at once when no scene of that name is open.
  std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);

  Scene* GetActiveScene() const { return Engine::Get().activeScene(); }
  bool SetActiveScene(std::string_view name);
  Scene* GetSceneByName(std::string_view name) const { return Engine::Get().FindScene(name); }
  int sceneCount() const { return static_cast<int>(Engine::Get().OpenScenes().size()); }

  // The errors of asynchronous loads so far, for whoever runs the frame loop.
  const std::vector<std::string>& failures() const { return m_failures; }

  Event<std::string> sceneLoaded;    // the scene's name, once its objects are awake
  Event<std::string> sceneUnloaded;  // the scene's name, once its objects are gone

  void EndOfFrame() override;

 private:
  // A scene to open (with its finished or growing build) or one to close.
  struct Change {
    bool open = true;
    std::shared_ptr<SceneOperation> operation;
    std::unique_ptr<SceneBuild> build;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::string name;
  };

  bool MustWait() const;
  void Apply(Change& change);
  void Open(Change& change);
  bool Close(const std::string& name);
  void Finish(SceneOperation& operation, const std::string& error, bool contentFault);
  void RunWaiting();
  void AdvanceBuilds();

  std::vector<Change> m_waiting;   // changes asked for during a frame, in the order asked
  std::vector<Change> m_building;  // asynchronous loads, building or held at 0.9
  std::vector<std::string> m_failures;
  int m_busy = 0;  // inside a scene change: a change asked for now waits its turn
};

}  // namespace engine
