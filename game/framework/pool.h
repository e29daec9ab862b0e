/*
 * Lends objects out and takes them back so that they can be reused instead of rebuilt. A request
 * runs through the Get that takes an Action: destroyed elements are dropped, one is made through
 * AddNewElement if none is waiting, and the last available one is popped and reset. Return and
 * ReturnAll both end in ReturnToPoolInternal, so the scene pools add their switching by overriding
 * that method, Get and AddNewElement. The template pools only install their own factory. Nothing
 * here locks, so a pool must not be used from two threads at once.
 */
#pragma once
// The framework's generic pools. Pool<T> keeps every element it made and the subset that is
// available; the scene pools switch objects off while they wait and on when they are taken, and
// the template pools make their elements as copies of an object template.
//
// Elements are pointers to T. When T is an engine object the pool holds them weakly, so an
// element destroyed outside the pool (with its scene, say) is forgotten rather than handed out.

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace RuraDARizoravor::Experemental::Utilities {

namespace pool_detail {
template <class T>
constexpr bool kWeak = std::is_base_of_v<engine::Object, T>;
// Engine objects are kept as engine::Ref, which reads as null once the object is gone; other types
// are kept as plain pointers, so their owner must keep them alive for as long as the pool uses
// them.
template <class T>
using Entry = std::conditional_t<kWeak<T>, engine::Ref<T>, T*>;
template <class T>
T* Target(const engine::Ref<T>& entry) {
  return entry.get();
}
template <class T>
T* Target(T* entry) {
  return entry;
}
template <class T>
std::string ItemText(const T* item) {
  if (!item) return "null";
  if constexpr (kWeak<T>) {
    return item->DisplayName();
  } else {
    std::ostringstream out;
    // The cast makes the stream print the address; a pointer to char would otherwise be printed as
    // text.
    out << static_cast<const void*>(item);
    return out.str();
  }
}
}  // namespace pool_detail

// Available elements form a stack, so the one returned last is handed out first. With an initial
// capacity of 2 that made A and B, two calls of Get give B and then A, and a third makes C and
// hands it out at once. The pool deletes none of its elements, not even when it is destroyed.
template <class T>
class Pool {
 public:
  using Factory = std::function<T*()>;
  using Action = std::function<void(T*)>;

  Pool(Factory factory, Action reset = nullptr, int initialCapacity = 0)
      : m_Factory(std::move(factory)), m_Reset(std::move(reset)) {
    if (!m_Factory) throw std::invalid_argument("Value cannot be null: factory");
    // During this constructor a virtual call reaches only Pool's own AddNewElement, because no
    // derived part exists yet. Pools that override it therefore pass 0 here and grow in their own
    // constructors.
    if (initialCapacity > 0) Grow(initialCapacity);
  }
  Pool(Factory factory, int initialCapacity) : Pool(std::move(factory), nullptr, initialCapacity) {}
  virtual ~Pool() = default;
  // A copy would hand out the same elements as the first pool, and a copied template pool's
  // factory would still point at the first one.
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // Goes through the virtual overload below, so a pool that overrides only that one changes this
  // call too.
  virtual T* Get() { return Get(m_Reset); }

  // The given action replaces m_Reset for this call alone, and an empty one means no reset. Throws
  // std::logic_error when nothing is waiting and the factory makes nothing.
  virtual T* Get(const Action& resetOverride) {
    ForgetDestroyed();
    if (m_Available.empty()) Grow(1);
    if (m_Available.empty()) throw std::logic_error("Failed to grow pool");
    T* item = pool_detail::Target<T>(m_Available.back());
    m_Available.pop_back();
    if (resetOverride) resetOverride(item);
    return item;
  }

  // The null test matters: a weak entry whose object is gone also reads as null and would
  // otherwise match.
  virtual bool Contains(T* item) const { return item && IndexIn(m_All, item) >= 0; }

  virtual void Return(T* item) {
    // A second return of the same item is refused like a foreign one; listed twice as available,
    // it would be handed to two callers.
    if (!Contains(item) || IndexIn(m_Available, item) >= 0)
      throw std::logic_error("Trying to return an item to a pool that does not contain it: " +
                             pool_detail::ItemText<T>(item) + ", " + ToString());
    ReturnToPoolInternal(item);
  }

  virtual void ReturnAll() { ReturnAll(nullptr); }

  virtual void ReturnAll(const Action& preReturn) {
    ForgetDestroyed();
    // The count is fixed before the loop, so elements that preReturn causes to be made are not
    // visited.
    const size_t count = m_All.size();
    for (size_t i = 0; i < count; ++i) {
      T* element = pool_detail::Target<T>(m_All[i]);
      if (IndexIn(m_Available, element) >= 0) continue;
      if (preReturn) preReturn(element);
      ReturnToPoolInternal(element);
    }
  }

  void Grow(int amount) {
    for (int i = 0; i < amount; ++i) AddNewElement();
  }

  // A placeholder factory for pools that install their own once they are built.
  static T* DummyFactory() { return nullptr; }

  // The elements made so far, in creation order, without the ones destroyed since.
  std::vector<T*> Elements() const {
    std::vector<T*> out;
    for (const auto& entry : m_All)
      if (T* element = pool_detail::Target<T>(entry)) out.push_back(element);
    return out;
  }
  // Counts entries as they stand: an element destroyed since the last Get or ReturnAll is still
  // included, while Elements skips references that already read as null.
  size_t CountAll() const { return m_All.size(); }
  size_t CountAvailable() const { return m_Available.size(); }
  virtual std::string ToString() const {
    return std::string(TypeName()) + " (" + std::to_string(m_All.size()) + " elements, " +
           std::to_string(m_Available.size()) + " available)";
  }

 protected:
  virtual void ReturnToPoolInternal(T* element) { m_Available.push_back(element); }

  // A factory that makes nothing adds nothing.
  virtual T* AddNewElement() {
    T* element = m_Factory();
    if (!element) return nullptr;
    m_All.push_back(element);
    m_Available.push_back(element);
    return element;
  }

  virtual const char* TypeName() const { return "RuraDARizoravor.Experemental.Utilities.Pool"; }

  Factory m_Factory;
  Action m_Reset;
  // Taking an element removes it from this list alone; it stays in m_All, which is how ReturnAll
  // finds what is still out.
  std::vector<pool_detail::Entry<T>> m_Available;
  std::vector<pool_detail::Entry<T>> m_All;

 private:
  static std::ptrdiff_t IndexIn(const std::vector<pool_detail::Entry<T>>& list, const T* item) {
    for (size_t i = 0; i < list.size(); ++i)
      if (pool_detail::Target<T>(list[i]) == item) return static_cast<std::ptrdiff_t>(i);
    return -1;
  }

  void ForgetDestroyed() {
    if constexpr (pool_detail::kWeak<T>) {
      // An object waiting for its destruction can still be reached through its reference, so the
      // null test alone would let it be handed out. Both lists are pruned alike to keep them in
      // step.
      auto gone = [](const engine::Ref<T>& entry) { return !entry || entry->IsDestroyPending(); };
      std::erase_if(m_Available, gone);
      std::erase_if(m_All, gone);
    }
  }
};

// Elements are components: their objects are inactive while available.
template <class T>
class SceneComponentPool : public Pool<T> {
 public:
  using typename Pool<T>::Factory;
  using typename Pool<T>::Action;
  using Pool<T>::Get;

  // The growth waits for this class to exist, so the first elements are switched off too.
  SceneComponentPool(Factory factory, Action reset = nullptr, int initialCapacity = 0)
      : Pool<T>(std::move(factory), std::move(reset), 0) {
    if (initialCapacity > 0) this->Grow(initialCapacity);
  }
  SceneComponentPool(Factory factory, int initialCapacity)
      : SceneComponentPool(std::move(factory), nullptr, initialCapacity) {}

  T* Get(const typename Pool<T>::Action& resetOverride) override {
    // The reset runs before the object is switched on, so it works on the element while it is
    // still inactive.
    T* element = Pool<T>::Get(resetOverride);
    element->sceneObject().SetActive(true);
    return element;
  }

 protected:
  void ReturnToPoolInternal(T* element) override {
    element->sceneObject().SetActive(false);
    Pool<T>::ReturnToPoolInternal(element);
  }
  T* AddNewElement() override {
    T* element = Pool<T>::AddNewElement();
    if (element) element->sceneObject().SetActive(false);
    return element;
  }
  const char* TypeName() const override {
    return "RuraDARizoravor.Experemental.Utilities.SceneComponentPool";
  }
};

// Elements are scene objects, inactive while available.
class SceneObjectPool : public Pool<engine::SceneObject> {
 public:
  using Pool<engine::SceneObject>::Get;

  SceneObjectPool(Factory factory, Action reset = nullptr, int initialCapacity = 0)
      : Pool(std::move(factory), std::move(reset), 0) {
    if (initialCapacity > 0) Grow(initialCapacity);
  }
  SceneObjectPool(Factory factory, int initialCapacity)
      : SceneObjectPool(std::move(factory), nullptr, initialCapacity) {}

  engine::SceneObject* Get(const Action& resetOverride) override {
    engine::SceneObject* element = Pool::Get(resetOverride);
    element->SetActive(true);
    return element;
  }

 protected:
  void ReturnToPoolInternal(engine::SceneObject* element) override {
    element->SetActive(false);
    Pool::ReturnToPoolInternal(element);
  }
  engine::SceneObject* AddNewElement() override {
    engine::SceneObject* element = Pool::AddNewElement();
    if (element) element->SetActive(false);
    return element;
  }
  const char* TypeName() const override { return "RuraDARizoravor.Experemental.Utilities.SceneObjectPool"; }
};

// Elements are copies of a template component (and of its object), set up by m_Initialize.
template <class T>
class AutoComponentTemplatePool : public SceneComponentPool<T> {
 public:
  using typename Pool<T>::Action;

  explicit AutoComponentTemplatePool(T* original, Action initialize = nullptr, Action reset = nullptr,
                                     int initialCapacity = 0)
      : SceneComponentPool<T>(&Pool<T>::DummyFactory, std::move(reset), 0),
        m_Template(original),
        m_Initialize(std::move(initialize)) {
    // The base was built with DummyFactory because it rejects an empty factory and m_Template did
    // not exist yet. Growth has to follow this assignment, or the placeholder would add nothing.
    this->m_Factory = [this] { return TemplateFactory(); };
    if (initialCapacity > 0) this->Grow(initialCapacity);
  }
  AutoComponentTemplatePool(T* original, int initialCapacity)
      : AutoComponentTemplatePool(original, nullptr, nullptr, initialCapacity) {}

 protected:
  const char* TypeName() const override {
    return "RuraDARizoravor.Experemental.Utilities.AutoComponentTemplatePool";
  }

  // Weak: once the template is destroyed the factory makes nothing, and Get throws as soon as the
  // waiting elements run out.
  engine::Ref<T> m_Template;
  Action m_Initialize;

 private:
  T* TemplateFactory() {
    if (!m_Template) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(m_Template->sceneObject());
    T* element = copy->GetComponent<T>();
    // Runs once per copy, when it is made and before the pool switches it off, whereas m_Reset
    // runs each time an element is taken without an override.
    if (element && m_Initialize) m_Initialize(element);
    return element;
  }
};

// Elements are copies of an object template, set up by m_Initialize.
class AutoSceneObjectTemplatePool : public SceneObjectPool {
 public:
  explicit AutoSceneObjectTemplatePool(engine::SceneObject* original, Action initialize = nullptr,
                                       Action reset = nullptr, int initialCapacity = 0)
      : SceneObjectPool(&Pool::DummyFactory, std::move(reset), 0),
        m_Template(original),
        m_Initialize(std::move(initialize)) {
    m_Factory = [this] { return TemplateFactory(); };
    if (initialCapacity > 0) Grow(initialCapacity);
  }
  AutoSceneObjectTemplatePool(engine::SceneObject* original, int initialCapacity)
      : AutoSceneObjectTemplatePool(original, nullptr, nullptr, initialCapacity) {}

 protected:
  const char* TypeName() const override {
    return "RuraDARizoravor.Experemental.Utilities.AutoSceneObjectTemplatePool";
  }

  engine::Ref<engine::SceneObject> m_Template;
  Action m_Initialize;

 private:
  engine::SceneObject* TemplateFactory() {
    if (!m_Template) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*m_Template);
    if (m_Initialize) m_Initialize(copy);
    return copy;
  }
};

}  // namespace RuraDARizoravor::Experemental::Utilities
