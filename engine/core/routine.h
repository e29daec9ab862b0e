#pragma once
// Routines: resumable behaviour written as C++20 coroutines returning Routine. A routine is
// started on a component, runs at once to its first wait, and is resumed by the engine:
//   co_await NextFrame{};             // the next frame
//   co_await WaitSeconds{1.5f};       // 1.5 s of scaled time (time scale 0 holds it)
//   co_await WaitRealSeconds{1.0f};   // 1 s of unscaled time
//   co_await WaitUntil{[&] { ... }};  // checked once a frame (see WaitUntil on captures)
//   co_await NextPhysicsStep{};       // after the next physics step
//   co_await OtherRoutine();          // runs another routine to its end

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
struct RoutineTask;

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Frames come from spares kept when routines end (routine_frames.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(m_handle); }
  Handle Release() { return std::exchange(m_handle, {}); }

  // Awaiting a routine runs it inside the awaiting one until it ends.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && { return Awaiter{m_handle}; }

 private:
  Handle m_handle;
};

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, Condition, PhysicsStep };

// The bookkeeping of one started routine; owned by the engine's scheduler.
struct RoutineTask {
  uint64_t id = 0;
  Routine::Handle root;
  std::coroutine_handle<> current;  // innermost routine, resumed next
  Component* owner = nullptr;
  std::string name;
  WaitKind wait = WaitKind::None;
  double resumeAt = 0.0;
  int64_t suspendedFrame = 0;
  int64_t suspendedPhysicsStep = 0;
  std::function<bool()> condition;
  bool running = false;
  bool stopRequested = false;
  bool done = false;
};

// Identifies a started routine; empty once it has ended or was never started.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : m_id(id) {}
  uint64_t id() const { return m_id; }
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }

 private:
  uint64_t m_id = 0;
};

namespace routine_detail {
void Suspend(std::coroutine_handle<Routine::promise_type> h, WaitKind kind);
void SuspendFor(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double seconds);
void SuspendUntil(std::coroutine_handle<Routine::promise_type> h, std::function<bool()> condition);
}  // namespace routine_detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    routine_detail::Suspend(h, WaitKind::NextFrame);
  }
  void await_resume() const noexcept {}
};

struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    routine_detail::Suspend(h, WaitKind::PhysicsStep);
  }
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    routine_detail::SuspendFor(h, WaitKind::ScaledSeconds, seconds);
  }
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    routine_detail::SuspendFor(h, WaitKind::RealSeconds, seconds);
  }
  void await_resume() const noexcept {}
};

namespace routine_detail {
// g++ 12 destroys a lambda temporary that appears in a co_await expression twice once the routine
// has been suspended there. A lambda without owning captures (by reference, pointers, numbers)
// survives that; one that owns something (a shared_ptr, a string) must be a named variable.
template <class F>
constexpr bool kSafeCondition =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
}  // namespace routine_detail

// Resumes once the condition holds, checked once a frame. Capture by reference, or name the
// condition first: `auto ready = [op] { return op->isDone(); }; co_await WaitUntil(ready);`
struct WaitUntil {
  template <class F>
  explicit WaitUntil(F&& f) : condition(std::forward<F>(f)) {
    static_assert(routine_detail::kSafeCondition<F>,
                  "a condition lambda that owns its captures must be a named variable (see WaitUntil)");
  }
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    routine_detail::SuspendUntil(h, condition);
  }
  void await_resume() const noexcept {}
};

// Resumes once the condition no longer holds; the same rule for its lambda as WaitUntil.
struct WaitWhile {
  template <class F>
  explicit WaitWhile(F&& f) : condition(std::forward<F>(f)) {
    static_assert(routine_detail::kSafeCondition<F>,
                  "a condition lambda that owns its captures must be a named variable (see WaitUntil)");
  }
  std::function<bool()> condition;
  bool await_ready() const { return !condition(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    routine_detail::SuspendUntil(h, [c = condition] { return !c(); });
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
