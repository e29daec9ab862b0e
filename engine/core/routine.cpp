#include "engine/core/routine.h"

#include "engine/core/callback_guard.h"
#include "engine/core/engine.h"
#include "engine/core/engine_internal.h"
#include "engine/core/log.h"
#include "engine/core/routine_frames.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t size) {
  return routine_frames::Allocate(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  routine_frames::Free(frame, size);
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (m_handle) m_handle.destroy();
    m_handle = std::exchange(other.m_handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (m_handle) m_handle.destroy();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // A routine that failed ends the whole task: the one awaiting it does not go on.
  if (p.continuation && !(p.task && p.task->done)) {
    if (p.task) p.task->current = p.continuation;
    return p.continuation;
  }
  if (p.task) p.task->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // The engine resumes a routine with its owner as the callback owner; it reads null once the
  // routine has destroyed its own owner.
  const Object* owner = task ? CurrentCallbackOwner() : nullptr;
  const std::string name = task && !task->name.empty() ? "routine '" + task->name + "'" : "a routine";
  ReportCallbackFailure(owner, name, std::current_exception(), task && !owner);
  if (task) task->done = true;
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  promise_type& childPromise = child.promise();
  childPromise.task = parent.promise().task;
  childPromise.continuation = parent;
  if (childPromise.task) childPromise.task->current = child;
  return child;
}

namespace routine_detail {

namespace {
RoutineTask& TaskOf(std::coroutine_handle<Routine::promise_type> h) {
  RoutineTask* task = h.promise().task;
  // A routine that is awaited is always resumed through its task; without one it was resumed by hand.
  if (!task) {
    Log::Error("A routine waited without being started on a component");
    std::abort();
  }
  return *task;
}
}  // namespace

void Suspend(std::coroutine_handle<Routine::promise_type> h, WaitKind kind) {
  RoutineTask& task = TaskOf(h);
  const TimeState& t = Engine::Get().time();
  task.current = h;
  task.wait = kind;
  task.suspendedFrame = t.frameCount;
  task.suspendedPhysicsStep = t.physicsStepCount;
}

void SuspendFor(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double seconds) {
  Suspend(h, kind);
  const TimeState& t = Engine::Get().time();
  RoutineTask& task = TaskOf(h);
  task.resumeAt = (kind == WaitKind::ScaledSeconds ? t.time : t.unscaledTime) + seconds;
  // A wait of no time still yields: it resumes in the next frame.
}

void SuspendUntil(std::coroutine_handle<Routine::promise_type> h, std::function<bool()> condition) {
  Suspend(h, WaitKind::Condition);
  TaskOf(h).condition = std::move(condition);
}

}  // namespace routine_detail

bool RoutineHandle::IsRunning() const {
  Engine* engine = Engine::TryGet();
  return m_id != 0 && engine && engine->routines().IsRunning(m_id);
}

}  // namespace engine
