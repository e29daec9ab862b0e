#pragma once
// SwapRegistry: the physics worlds' lists of registered components. Each item carries its own
// RegistrySlot (where it stands, whether it is listed), so that removal is constant time: the
// last item is swapped into the gap. Order is therefore not kept.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct RegistrySlot {
  size_t index = 0;
  bool listed = false;
};

template <class T, RegistrySlot T::*Slot>
class SwapRegistry {
 public:
  // False when the item was already listed.
  bool Add(T& item) {
    RegistrySlot& slot = item.*Slot;
    if (slot.listed) return false;
    slot.listed = true;
    slot.index = m_items.size();
    m_items.push_back(&item);
    return true;
  }

  // False when the item was not listed.
  bool Remove(T& item) {
    RegistrySlot& slot = item.*Slot;
    if (!slot.listed) return false;
    slot.listed = false;
    T* last = m_items.back();
    m_items[slot.index] = last;
    (last->*Slot).index = slot.index;
    m_items.pop_back();
    return true;
  }

  bool Contains(const T& item) const {
    const RegistrySlot& slot = item.*Slot;
    return slot.listed && slot.index < m_items.size() && m_items[slot.index] == &item;
  }

  void reserve(size_t count) { m_items.reserve(count); }
  size_t size() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  T* operator[](size_t i) const { return m_items[i]; }
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

  // Empty when every listed item knows its place (which also rules out an item listed twice);
  // otherwise what is wrong, the items called `what`.
  std::string Check(const char* what) const {
    for (size_t i = 0; i < m_items.size(); ++i) {
      const RegistrySlot& slot = m_items[i]->*Slot;
      if (!slot.listed) return std::string(what) + " " + std::to_string(i) + " is listed but not marked so";
      if (slot.index != i)
        return std::string(what) + " " + std::to_string(i) + " believes it stands at " +
               std::to_string(slot.index);
    }
    return {};
  }

 private:
  std::vector<T*> m_items;
};

}  // namespace engine
