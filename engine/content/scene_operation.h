#pragma once
// A scene load or unload running over frames. A load's progress climbs to 0.9 while the scene is
// built and stays at exactly 0.9 while activation is held back; once allowed, the scene opens at
// the end of a frame, progress becomes 1 and isDone true. A failed operation is done with
// failed() true, its progress left where it stopped, and the reason in error().

#include <string>

#include "engine/core/event.h"

namespace engine {

class SceneOperation {
 public:
  static constexpr float kHeldProgress = 0.9f;

  float progress() const { return m_progress; }
  bool isDone() const { return m_isDone; }
  bool allowSceneActivation() const { return m_allowSceneActivation; }
  void SetAllowSceneActivation(bool allow) { m_allowSceneActivation = allow; }

  bool failed() const { return !m_error.empty(); }
  const std::string& error() const { return m_error; }
  const std::string& sceneName() const { return m_sceneName; }

  Event<> completed;  // once, when the operation is done (failed or not)

 private:
  friend class SceneManager;
  std::string m_sceneName;
  float m_progress = 0.0f;
  bool m_isDone = false;
  bool m_allowSceneActivation = true;
  std::string m_error;
};

}  // namespace engine
