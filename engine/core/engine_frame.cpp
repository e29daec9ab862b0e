// The frame: the engine systems' hooks, Start, the physics steps with FixedUpdate, Update, the
// routines, LateUpdate and the end-of-frame destruction, in that order.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/engine_internal.h"
#include "engine/files/file_write_queue.h"

namespace engine {

template <class Hook>
void Engine::ForEachSystem(std::string_view callback, Hook hook) {
  // By index: a hook may make a new system (a component waking up asks for physics). The systems
  // guard their own calls into components; this catches what escapes the system itself.
  for (size_t i = 0; i < m_systems.size(); ++i)
    GuardedCall(nullptr, callback, [&] { hook(*m_systems[i].system); });
}

void Engine::Step(float frameSeconds) {
  TimeState& t = m_time;
  t.frameCount++;
  t.unscaledDeltaTime = std::max(0.0f, frameSeconds);
  const float clamped = std::min(t.unscaledDeltaTime, t.maximumDeltaTime);
  t.deltaTime = clamped * t.timeScale;
  t.smoothDeltaTime =
      t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * 0.2f;
  t.time += t.deltaTime;
  t.unscaledTime += t.unscaledDeltaTime;

  m_inFrame = true;
  ForEachSystem("BeforeFrame of an engine system", [](EngineSystem& s) { s.BeforeFrame(); });
  m_lifecycle->RunStarts();

  t.fixedAccumulator += t.deltaTime;
  const float frameDelta = t.deltaTime;
  // A tiny tolerance keeps 0.02 + 0.02 + ... from losing a step to rounding.
  while (t.fixedAccumulator + 1e-6 >= t.fixedDeltaTime && t.fixedDeltaTime > 0.0f) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.inPhysicsStep = true;
    t.deltaTime = t.fixedDeltaTime;
    t.physicsStepCount++;
    m_lifecycle->ForEachWithHook(ComponentLifecycle::kFixedUpdate, "FixedUpdate",
                                 [](Component& c) { c.FixedUpdate(); });
    ForEachSystem("PhysicsStep of an engine system",
                  [&](EngineSystem& s) { s.PhysicsStep(t.fixedDeltaTime); });
    m_routines->ResumeWaiting(WaitKind::PhysicsStep, t);
    t.inPhysicsStep = false;
    t.deltaTime = frameDelta;
    m_lifecycle->RunStarts();
  }
  if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

  m_lifecycle->ForEachWithHook(ComponentLifecycle::kUpdate, "Update", [](Component& c) { c.Update(); });
  m_routines->ResumeWaiting(WaitKind::NextFrame, t);
  ForEachSystem("AfterUpdate of an engine system", [&](EngineSystem& s) { s.AfterUpdate(t.deltaTime); });
  m_lifecycle->ForEachWithHook(ComponentLifecycle::kLateUpdate, "LateUpdate",
                               [](Component& c) { c.LateUpdate(); });
  ForEachSystem("AfterLateUpdate of an engine system",
                [&](EngineSystem& s) { s.AfterLateUpdate(t.deltaTime); });
  ProcessDestroyQueue();
  m_inFrame = false;
  // Scene changes asked for during the frame happen here, outside every other callback.
  ForEachSystem("EndOfFrame of an engine system", [](EngineSystem& s) { s.EndOfFrame(); });
}

void Engine::StepFrames(int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) Step(frameSeconds);
}

void Engine::SendApplicationPause(bool paused) {
  m_lifecycle->ForEachLive("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
  m_lifecycle->ForEachLive("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
  // What the game saved must be on disk before the program ends.
  FileWrites().Finish();
}

}  // namespace engine
