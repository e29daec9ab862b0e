#pragma once
// The engine's own parts, shared by the files of engine/core and out of the game's reach (the
// game's include folder leaves out every *_internal.h): the lifecycle bookkeeping that decides
// which components the frame passes call, and the routine scheduler.

#include <array>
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
// objects wait to wake. The frame passes call the live components in the order they went live;
// each frame hook keeps its own list of them, which a component leaves once its first call shows
// that its class left the hook as Component's own, so that a pass reads only those it calls.
class ComponentLifecycle {
 public:
  // The frame hooks, numbered as the bits of a component's plain hooks.
  enum FrameHook : size_t { kUpdate, kFixedUpdate, kLateUpdate };
  static_assert(Component::kPlainUpdate == 1u << kUpdate &&
                Component::kPlainFixedUpdate == 1u << kFixedUpdate &&
                Component::kPlainLateUpdate == 1u << kLateUpdate);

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

  // Calls a frame hook on every started live component whose class defines it. Components
  // enabled during the pass wait for the next one.
  template <class Call>
  void ForEachWithHook(FrameHook hook, std::string_view callback, Call call);
  // Calls every started live component (the application's pause and quit).
  template <class Call>
  void ForEachLive(std::string_view callback, Call call);

 private:
  // Live components in enable order, with null where one went idle.
  struct Listed {
    std::vector<Component*> components;
    size_t holes = 0;
  };
  // Closes the holes that components leaving left, once no pass walks the lists.
  void Compact();

  Listed m_live;
  std::array<Listed, Component::kFrameHooks> m_withHook;  // by FrameHook
  std::vector<Component*> m_pendingStart;
  std::vector<std::shared_ptr<ObjectHandle>> m_waking;
  int m_iterating = 0;
};

template <class Call>
void ComponentLifecycle::ForEachWithHook(FrameHook hook, std::string_view callback, Call call) {
  ++m_iterating;
  Listed& listed = m_withHook[hook];
  const uint8_t plain = static_cast<uint8_t>(1u << hook);
  const size_t count = listed.components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = listed.components[i];
    if (!c || !c->m_started) continue;
    if (!(c->m_plainHooks & plain)) GuardedCall(c, callback, [&] { call(*c); });
    // Still in its place (the call may have sent it idle or destroyed it) and found plain: the
    // pass has no more to call it for.
    if (listed.components[i] == c && (c->m_plainHooks & plain)) {
      listed.components[i] = nullptr;
      ++listed.holes;
    }
  }
  --m_iterating;
  Compact();
}

template <class Call>
void ComponentLifecycle::ForEachLive(std::string_view callback, Call call) {
  ++m_iterating;
  const size_t count = m_live.components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = m_live.components[i];
    if (c && c->m_started) GuardedCall(c, callback, [&] { call(*c); });
  }
  --m_iterating;
  Compact();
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
