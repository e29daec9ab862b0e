/*
 * Opens and closes scenes on request, putting a change off when a frame or another change is under
 * way. Postponed changes wait in m_waiting, and asynchronous loads in m_building, where they
 * advance one build step per frame. EndOfFrame works through both, and either way a change goes
 * through Apply to Open or Close. Those two hold m_busy while callbacks run, so a change requested
 * by a callback is queued instead of nesting. Finish reports the outcome to the operation.
 */
#include "engine/content/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/reflect/content_error.h"

namespace engine {
namespace {

// Counts a scene change in progress, also when a callback inside it throws.
class BusyScope {
 public:
  explicit BusyScope(int& busy) : m_busy(busy) { ++m_busy; }
  ~BusyScope() { --m_busy; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  int& m_busy;
};

}  // namespace

SceneManager& SceneManager::Get() {
  return Engine::Get().GetSystem<SceneManager>();
}

bool SceneManager::MustWait() const {
  return m_busy > 0 || Engine::Get().InFrame();
}

// Builds the whole scene right here even if opening it must wait. A ContentError therefore reaches
// the caller directly, before any open scene has been touched.
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  Change change;
  change.operation = std::make_shared<SceneOperation>();
  change.operation->m_sceneName = name;
  change.build = std::make_unique<SceneBuild>(std::string(name));
  change.build->Finish();
  change.mode = mode;
  change.name = name;
  if (MustWait()) {
    m_waiting.push_back(std::move(change));
  } else {
    Apply(change);
  }
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto operation = std::make_shared<SceneOperation>();
  operation->m_sceneName = name;
  Change change;
  change.operation = operation;
  change.mode = mode;
  change.name = name;
  try {
    change.build = std::make_unique<SceneBuild>(std::string(name));
  } catch (const ContentError& e) {
    // completed is invoked before the caller holds the operation, so the caller learns of this
    // failure from isDone().
    Finish(*operation, e.what(), true);
    return operation;
  }
  m_building.push_back(std::move(change));
  return operation;
}

// When the change is queued, true means just that the scene was open at the time of the request.
bool SceneManager::UnloadScene(std::string_view name) {
  if (!Engine::Get().FindScene(name)) return false;
  if (!MustWait()) return Close(std::string(name));
  Change change;
  change.open = false;
  change.name = name;
  m_waiting.push_back(std::move(change));
  return true;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  auto operation = std::make_shared<SceneOperation>();
  operation->m_sceneName = name;
  if (!Engine::Get().FindScene(name)) {
    Finish(*operation, "No open scene is named '" + std::string(name) + "'", false);
    return operation;
  }
  Change change;
  change.open = false;
  change.operation = operation;
  change.name = name;
  // Queued even outside a frame, so the scene closes in EndOfFrame and not inside this call.
  m_waiting.push_back(std::move(change));
  return operation;
}

bool SceneManager::SetActiveScene(std::string_view name) {
  Scene* scene = Engine::Get().FindScene(name);
  if (!scene) return false;
  Engine::Get().SetActiveScene(*scene);
  return true;
}

void SceneManager::EndOfFrame() {
  RunWaiting();
  AdvanceBuilds();
  // Scenes that woke just now may have asked for more changes.
  RunWaiting();
}

void SceneManager::RunWaiting() {
  // By index: a change may ask for further ones, which then run in this same pass.
  for (size_t i = 0; i < m_waiting.size(); ++i) {
    // Moved out of the queue first, because a callback may append to m_waiting and reallocate it,
    // which would leave a reference into it dangling.
    Change change = std::move(m_waiting[i]);
    Apply(change);
  }
  m_waiting.clear();
}

void SceneManager::AdvanceBuilds() {
  const size_t count = m_building.size();  // loads asked for now start with the next frame
  for (size_t i = 0; i < count; ++i) {
    Change& change = m_building[i];
    SceneOperation& operation = *change.operation;
    if (!change.build->done()) {
      try {
        change.build->Advance();
      } catch (const ContentError& e) {
        change.build.reset();
        Finish(operation, e.what(), true);
        continue;
      }
      // With three steps the progress is a third, two thirds and then exactly kHeldProgress, taken
      // directly so that rounding cannot miss it. There it stays while activation is not allowed.
      operation.m_progress = change.build->done()
                                 ? SceneOperation::kHeldProgress
                                 : SceneOperation::kHeldProgress *
                                       static_cast<float>(change.build->stepsDone()) / SceneBuild::kSteps;
    }
    // Tested in the same pass as the last step, so a load that is allowed to activate opens at the
    // end of its third frame.
    if (change.build->done() && operation.allowSceneActivation()) {
      Change ready = std::move(m_building[i]);
      Apply(ready);
    }
  }
  // An opened load was moved from, which leaves its operation null; a failed one is marked done.
  // Held loads and those added during the loop stay.
  m_building.erase(std::remove_if(m_building.begin(), m_building.end(),
                                  [](const Change& c) { return !c.operation || c.operation->isDone(); }),
                   m_building.end());
}

void SceneManager::Apply(Change& change) {
  if (change.open) {
    Open(change);
    return;
  }
  const bool closed = Close(change.name);
  // A plain UnloadScene has no operation to report to.
  if (change.operation) {
    if (closed) {
      change.operation->m_progress = 1.0f;
      Finish(*change.operation, "", false);
    } else {
      // The scene was open when the request was made, but an earlier change may have closed it
      // since.
      Finish(*change.operation, "No open scene is named '" + change.name + "'", false);
    }
  }
}

void SceneManager::Open(Change& change) {
  BusyScope busy(m_busy);
  Engine& engine = Engine::Get();
  if (change.mode == LoadSceneMode::Single) {
    // Callbacks of the closing scenes may close others themselves: look again after each one.
    const std::vector<Scene*> before = engine.OpenScenes();
    // The pointers in before are compared but not dereferenced, since their scenes may be gone
    // already. Scenes opened meanwhile are not in before and are left alone.
    while (true) {
      const std::vector<Scene*> open = engine.OpenScenes();
      auto it = std::find_if(open.begin(), open.end(), [&](Scene* s) {
        return std::find(before.begin(), before.end(), s) != before.end();
      });
      if (it == open.end()) break;
      // Copied, because the scene is unloaded before the listeners get its name.
      const std::string name = (*it)->name();
      engine.UnloadScene(**it);
      sceneUnloaded.Invoke(name);
    }
  }
  Scene& scene = engine.CreateScene(change.name);
  // Made active before the roots move in, as the move is what wakes the objects and their code
  // should find the new scene active.
  if (change.mode == LoadSceneMode::Single) engine.SetActiveScene(scene);
  engine.MoveToRoot(change.build->Roots(), &scene);
  change.build.reset();
  change.operation->m_progress = 1.0f;
  // Listeners run before Finish, so they see progress 1 on an operation that is not done yet.
  sceneLoaded.Invoke(change.name);
  Finish(*change.operation, "", false);
}

bool SceneManager::Close(const std::string& name) {
  BusyScope busy(m_busy);
  Engine& engine = Engine::Get();
  Scene* scene = engine.FindScene(name);
  if (!scene) return false;
  engine.UnloadScene(*scene);
  sceneUnloaded.Invoke(name);
  return true;
}

// The result is stored before completed is invoked, so listeners see the final state. Errors are
// logged, but just those caused by content are also kept in m_failures; asking for a scene that is
// not open is not one of them.
void SceneManager::Finish(SceneOperation& operation, const std::string& error, bool contentFault) {
  operation.m_isDone = true;
  operation.m_error = error;
  if (!error.empty()) {
    Log::Error(error);
    if (contentFault) m_failures.push_back(error);
  }
  operation.completed.Invoke();
}

}  // namespace engine
