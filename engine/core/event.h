#pragma once
// Event<> and Event<T>: multicast callbacks. Listeners added in code run first, in the order they
// were added; listeners set in content name an operation of a component and run after them.
// A listener added in code belongs to a component: once that component is destroyed the listener
// is skipped and dropped, so that it can never call into a component that is gone. A listener
// that throws is logged and the rest still run.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/callback_guard.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/reflect/field_traits.h"
#include "engine/reflect/type_registry.h"

namespace engine {

using ListenerId = uint64_t;

// A listener authored in content: an operation of a component, with an optional fixed argument.
struct ContentListener {
  Ref<Component> target;
  std::string operation;
  nlohmann::json argument;  // null: the event's own argument is passed on
};

template <class... Args>
class Event {
  static_assert(sizeof...(Args) <= 1, "events carry no argument or one");

 public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  // A copy has the listeners of the original but a life of its own.
  Event(const Event& other)
      : m_listeners(other.m_listeners), m_content(other.m_content), m_nextId(other.m_nextId) {}
  Event& operator=(const Event& other) {
    if (this != &other) {
      m_listeners = other.m_listeners;
      m_content = other.m_content;
      m_nextId = other.m_nextId;
    }
    return *this;
  }

  // The listener belongs to the component whose callback the engine is running (its frame step,
  // a routine of it, a listener it owns), if any. A plain call from one component into another
  // does not change that: a component called that way passes itself to the overload below.
  ListenerId AddListener(Callback callback) {
    return AddListener(CurrentCallbackOwner(), std::move(callback));
  }
  // The listener belongs to owner; with no owner it lives as long as the event.
  ListenerId AddListener(const Object* owner, Callback callback) {
    const ListenerId id = m_nextId++;
    m_listeners.push_back({id, std::move(callback), owner ? owner->Handle() : nullptr});
    return id;
  }
  void RemoveListener(ListenerId id) {
    for (auto& l : m_listeners)
      if (l.id == id) l.callback = nullptr;
    Compact();
  }
  // Removes every listener, those from content included.
  void RemoveAllListeners() {
    for (auto& l : m_listeners) l.callback = nullptr;
    Compact();
    m_content.clear();
  }
  size_t ListenerCount() const {
    size_t n = m_content.size();
    for (const auto& l : m_listeners)
      if (l.callback && !l.OwnerGone()) ++n;
    return n;
  }

  void Invoke(Args... args) {
    // A listener may destroy the event's owner at once (a tool's immediate destroy): the token
    // tells us to stop touching this event.
    const std::shared_ptr<bool> alive = m_alive;
    ++m_invoking;
    const size_t count = m_listeners.size();  // listeners added while invoking wait for the next call
    for (size_t i = 0; i < count; ++i) {
      Listener& listener = m_listeners[i];
      if (listener.OwnerGone()) listener.callback = nullptr;
      if (!listener.callback) continue;
      const std::shared_ptr<ObjectHandle> owner = listener.owner;
      Callback callback = listener.callback;  // may remove itself while it runs
      GuardedCall(owner ? owner->target : nullptr, "a listener of an event", [&] { callback(args...); });
      if (!*alive) return;
    }
    --m_invoking;
    Compact();
    for (size_t i = 0; i < m_content.size(); ++i) {
      InvokeContent(m_content[i], args...);
      if (!*alive) return;
    }
  }
  ~Event() { *m_alive = false; }

  std::vector<ContentListener>& contentListeners() { return m_content; }
  const std::vector<ContentListener>& contentListeners() const { return m_content; }

 private:
  struct Listener {
    ListenerId id;
    Callback callback;
    std::shared_ptr<ObjectHandle> owner;  // null: owned by nobody
    bool OwnerGone() const { return owner && !owner->target; }
  };

  void Compact() {
    if (m_invoking) return;
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                     [](const Listener& l) { return !l.callback || l.OwnerGone(); }),
                      m_listeners.end());
  }

  static void InvokeContent(const ContentListener& listener, Args... args) {
    Component* target = listener.target.get();
    if (!target) return;  // the target was destroyed
    const nlohmann::json* arg = nullptr;
    nlohmann::json passed;
    if (!listener.argument.is_null()) {
      arg = &listener.argument;
    } else if constexpr (sizeof...(Args) == 1) {
      passed = nlohmann::json(args...);
      arg = &passed;
    }
    const OperationInfo* op = target->GetType().FindOperation(listener.operation);
    if (!op) {
      Log::Error("No operation '" + listener.operation + "' on " + target->DisplayName());
      return;
    }
    // The event's own value may not suit the operation (a number for a text): skip that listener.
    if (op->takesArgument && arg && op->accepts && !op->accepts(*arg)) {
      Log::Error("Operation '" + listener.operation + "' on " + target->DisplayName() + " cannot take " +
                 arg->dump());
      return;
    }
    GuardedCall(
        target, [&] { return "operation '" + listener.operation + "'"; },
        [&] { target->GetType().Invoke(*target, listener.operation, arg); });
  }

  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  std::vector<Listener> m_listeners;
  std::vector<ContentListener> m_content;
  ListenerId m_nextId = 1;
  int m_invoking = 0;
};

namespace event_detail {
void LoadListeners(std::vector<ContentListener>& out, const nlohmann::json& j, LoadContext& ctx);
nlohmann::json DumpListeners(const std::vector<ContentListener>& listeners);
}  // namespace event_detail

// In content an event is a list of listeners:
//   [{"target": "Canvas/Panel", "component": "Menu", "operation": "Open", "argument": 2}]
template <class... Args>
struct FieldTraits<Event<Args...>> {
  static constexpr bool kHasRefs = true;
  static void Load(Event<Args...>& v, const nlohmann::json& j, LoadContext& ctx) {
    event_detail::LoadListeners(v.contentListeners(), j, ctx);
  }
  static nlohmann::json Dump(const Event<Args...>& v) {
    return event_detail::DumpListeners(v.contentListeners());
  }
  // A copy gets the content listeners; listeners added in code stay with the original.
  static void Copy(Event<Args...>& target, const Event<Args...>& source) {
    target.contentListeners() = source.contentListeners();
  }
  static void Remap(Event<Args...>& v, const RefRemap& remap) {
    for (ContentListener& l : v.contentListeners())
      if (Component* c = l.target.get()) l.target = static_cast<Component*>(remap.Map(c));
  }
};

}  // namespace engine
