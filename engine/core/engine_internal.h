#pragma once
// The engine's own parts, shared by the files of engine/core and out of the game's reach (the
// game's include folder leaves out every *_internal.h): the lifecycle bookkeeping that decides
// which components the frame passes call, and the routine scheduler.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/callback_guard.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

struct TimeState;

// Which components are live (between OnEnable and OnDisable), which wait for Start, and which
// objects wait to wake. The frame passes walk the live components in the order they went live.
class ComponentLifecycle {
 public:
  // OnEnable; the component joins the frame passes (and, the first time, the queue for Start).
  void WentLive(Component& component);
  // OnDisable; the component leaves the frame passes. Safe while a pass runs.
  void WentIdle(Component& component);
  // Awake (once) and OnEnable of a component on an active object. One whose object waits for
  // destruction does not wake; one whose Awake throws is disabled.
  void Wake(Component& component);

  // Objects marked active and not yet woken; nested activations use the list above their own.
  std::vector<std::shared_ptr<ObjectHandle>>& waking() { return m_waking; }
  // Wakes the objects listed from waking()[first] on, then drops them from the list.
  void WakeMarked(size_t first);

  // Start of every component that went live since the last call; components a Start enables
  // start in the same pass.
  void RunStarts();

  // Calls the hook on every started live component; plainHook skips those whose class left that
  // frame hook as Component's own. Components enabled during the pass wait for the next one.
  template <class Hook>
  void ForEachLive(std::string_view callback, Hook hook, uint8_t plainHook = 0);

 private:
  // Closes the holes that components going idle left, once no pass walks the list.
  void CompactLive();

  std::vector<Component*> m_live;  // enable order; null where a component went idle
  size_t m_liveHoles = 0;
  std::vector<Component*> m_pendingStart;
  std::vector<std::shared_ptr<ObjectHandle>> m_waking;
  int m_iterating = 0;
};

template <class Hook>
void ComponentLifecycle::ForEachLive(std::string_view callback, Hook hook, uint8_t plainHook) {
  ++m_iterating;
  const size_t count = m_live.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = m_live[i];
    if (c && c->m_started && !(c->m_plainHooks & plainHook)) GuardedCall(c, callback, [&] { hook(*c); });
  }
  --m_iterating;
  CompactLive();
}

// The started routines, in start order, and when each resumes.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  // Routines still running end with the scheduler, without being resumed.
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once to its first wait; an empty handle when its owner is inactive.
  RoutineHandle Start(Component& owner, std::string_view name, Routine routine);
  void Stop(uint64_t id);
  void Stop(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  bool IsRunning(uint64_t id) const;

  // Resumes every routine whose wait ends in this phase of the frame (PhysicsStep after each
  // physics step, NextFrame after Update), then lets go of the ended ones.
  void ResumeWaiting(WaitKind phase, const TimeState& time);
  // Ends every routine at once, without resuming it.
  void Clear();

 private:
  // Asks every routine that matches to stop. While a routine runs, a stopped one is only marked:
  // the running pass lets go of it.
  template <class Match>
  void StopWhere(Match match);
  void Resume(RoutineTask& task);
  void Finish(size_t index);
  std::unique_ptr<RoutineTask> TakeTask();

  std::vector<std::unique_ptr<RoutineTask>> m_tasks;
  // Ended routines' bookkeeping, reused by the next ones so that starting a routine allocates
  // nothing once the game is warm.
  static constexpr size_t kSpareTasks = 256;
  std::vector<std::unique_ptr<RoutineTask>> m_spareTasks;
  RoutineTask* m_current = nullptr;
  uint64_t m_nextId = 1;
};

}  // namespace engine
