#include "engine/core/engine.h"
#include "engine/core/engine_internal.h"
#include "engine/core/log.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  Clear();
}

void RoutineScheduler::Clear() {
  for (auto& task : m_tasks)
    if (task->root) task->root.destroy();
  m_tasks.clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, std::string_view name, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner.sceneObject().activeInHierarchy() || owner.IsDestroyed()) {
    Log::Error("Routine '" + std::string(name) + "' couldn't be started because the object '" +
               owner.sceneObject().Path() + "' is inactive");
    return {};
  }
  std::unique_ptr<RoutineTask> task = TakeTask();
  task->id = m_nextId++;
  task->root = routine.Release();
  task->current = task->root;
  task->owner = &owner;
  task->name.assign(name);
  task->root.promise().task = task.get();
  RoutineTask& ref = *task;
  m_tasks.push_back(std::move(task));
  Resume(ref);
  const uint64_t id = ref.id;
  // The routine may have ended within its first step.
  if (ref.done || ref.stopRequested) {
    for (size_t i = 0; i < m_tasks.size(); ++i)
      if (m_tasks[i].get() == &ref) Finish(i);
  }
  return RoutineHandle(id);
}

void RoutineScheduler::Resume(RoutineTask& task) {
  RoutineTask* previous = m_current;
  const guard_detail::OwnerScope owner(task.owner);
  m_current = &task;
  task.running = true;
  task.wait = WaitKind::None;
  task.current.resume();
  task.running = false;
  m_current = previous;
}

void RoutineScheduler::Finish(size_t index) {
  std::unique_ptr<RoutineTask> task = std::move(m_tasks[index]);
  m_tasks.erase(m_tasks.begin() + static_cast<std::ptrdiff_t>(index));
  if (task->root) task->root.destroy();
  task->condition = nullptr;  // what the wait captured is let go now, not at the task's reuse
  if (m_spareTasks.size() < kSpareTasks) m_spareTasks.push_back(std::move(task));
}

std::unique_ptr<RoutineTask> RoutineScheduler::TakeTask() {
  if (m_spareTasks.empty()) return std::make_unique<RoutineTask>();
  std::unique_ptr<RoutineTask> task = std::move(m_spareTasks.back());
  m_spareTasks.pop_back();
  // Every field but the name, whose storage is reused.
  task->wait = WaitKind::None;
  task->resumeAt = 0.0;
  task->suspendedFrame = 0;
  task->suspendedPhysicsStep = 0;
  task->running = false;
  task->stopRequested = false;
  task->done = false;
  return task;
}

void RoutineScheduler::ResumeWaiting(WaitKind phase, const TimeState& t) {
  const size_t count = m_tasks.size();
  for (size_t i = 0; i < count && i < m_tasks.size(); ++i) {
    RoutineTask& task = *m_tasks[i];
    if (task.done || task.stopRequested || task.running) continue;
    bool ready = false;
    if (phase == WaitKind::PhysicsStep) {
      ready = task.wait == WaitKind::PhysicsStep && t.physicsStepCount > task.suspendedPhysicsStep;
    } else {
      switch (task.wait) {
        case WaitKind::NextFrame:
          ready = t.frameCount > task.suspendedFrame;
          break;
        case WaitKind::ScaledSeconds:
          ready = t.frameCount > task.suspendedFrame && t.time + 1e-6 >= task.resumeAt;
          break;
        case WaitKind::RealSeconds:
          ready = t.frameCount > task.suspendedFrame && t.unscaledTime + 1e-6 >= task.resumeAt;
          break;
        case WaitKind::Condition:
          if (t.frameCount > task.suspendedFrame && task.condition &&
              !GuardedCall(
                  task.owner, [&] { return "the wait condition of routine '" + task.name + "'"; },
                  [&] { ready = task.condition(); }))
            task.stopRequested = true;
          break;
        default:
          break;
      }
    }
    if (ready) Resume(*m_tasks[i]);
  }
  // Let go of ended and stopped routines, keeping the start order of the rest.
  for (size_t i = m_tasks.size(); i-- > 0;) {
    RoutineTask& task = *m_tasks[i];
    if (!task.running && (task.done || task.stopRequested)) Finish(i);
  }
}

template <class Match>
void RoutineScheduler::StopWhere(Match match) {
  for (size_t i = m_tasks.size(); i-- > 0;) {
    RoutineTask& task = *m_tasks[i];
    if (!match(task)) continue;
    task.stopRequested = true;
    if (!task.running && m_current == nullptr) Finish(i);
  }
}

void RoutineScheduler::Stop(uint64_t id) {
  StopWhere([id](const RoutineTask& task) { return task.id == id; });
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
  StopWhere([&](const RoutineTask& task) { return task.owner == &owner && task.name == name; });
}

void RoutineScheduler::StopAll(const Component& owner) {
  StopWhere([&](const RoutineTask& task) { return task.owner == &owner; });
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  for (const auto& task : m_tasks)
    if (task->id == id) return !task->done && !task->stopRequested;
  return false;
}

}  // namespace engine
