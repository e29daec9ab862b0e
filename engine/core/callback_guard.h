#pragma once
// The one place where the engine calls into game code. An exception that escapes a callback is
// logged with the component it came from (its object's path and its type) and goes no further,
// so a faulty callback costs its own work and never the frame or the process.

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class Object;

// Calls f on behalf of context (a component, or any object; may be null). While it runs, a
// non-null context is the current callback owner. Returns false when f threw. The callback's
// name is a text, or a function that makes one, called only when there is a failure to report.
template <class Name, class F>
bool GuardedCall(const Object* context, const Name& callback, F&& f) noexcept;

// The component (or object) whose callback the engine is running now; null outside callbacks.
// A listener added to an event in code belongs to it.
const Object* CurrentCallbackOwner();

// Logs an exception that escaped a callback; the error line names the callback, the component's
// type and its object's path. A context destroyed during the call comes as null, wasDestroyed set.
void ReportCallbackFailure(const Object* context, std::string_view callback, std::exception_ptr error,
                           bool wasDestroyed = false) noexcept;

// How many callbacks have thrown since the process started (the runners report it).
long CallbackFailureCount();

namespace guard_detail {
// Makes context the current callback owner for the scope's lifetime. A callback may destroy its
// own component at once: the object's destructor then clears it here (see ForgetDestroyed), so
// that nothing reads it afterwards. A plain pointer keeps this free of reference counting, as it
// runs for every callback of every frame.
class OwnerScope {
 public:
  explicit OwnerScope(const Object* context) noexcept : m_context(context), m_hadContext(context) {
    if (m_context) {
      m_previous = s_current;
      s_current = this;
    }
  }
  ~OwnerScope() {
    if (m_hadContext) s_current = m_previous;
  }
  OwnerScope(const OwnerScope&) = delete;
  OwnerScope& operator=(const OwnerScope&) = delete;

  // The context, or null once it has been destroyed.
  const Object* context() const { return m_context; }
  bool hadContext() const { return m_hadContext; }

  static const OwnerScope* Current() { return s_current; }
  // Called as an object is freed: every open scope of it forgets it.
  static void ForgetDestroyed(const Object* object) noexcept {
    for (OwnerScope* scope = s_current; scope; scope = scope->m_previous)
      if (scope->m_context == object) scope->m_context = nullptr;
  }

 private:
  const Object* m_context;
  bool m_hadContext;
  OwnerScope* m_previous = nullptr;
  static inline OwnerScope* s_current = nullptr;
};

// The name a function makes, or a plain one when making it fails.
template <class Name>
std::string NameOr(const Name& make) noexcept {
  try {
    return make();
  } catch (...) {
    return "a callback";
  }
}
}  // namespace guard_detail

template <class Name, class F>
bool GuardedCall(const Object* context, const Name& callback, F&& f) noexcept {
  guard_detail::OwnerScope owner(context);
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    if constexpr (std::is_invocable_v<const Name&>) {
      ReportCallbackFailure(owner.context(), guard_detail::NameOr(callback), error, owner.hadContext());
    } else {
      ReportCallbackFailure(owner.context(), callback, error, owner.hadContext());
    }
    return false;
  }
}

}  // namespace engine
