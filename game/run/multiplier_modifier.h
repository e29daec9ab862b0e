#pragma once
// The chain of multiplier modifiers: functions that take the run's multiplier and return a new
// one, applied in the order they were added. A power-up adds its own and removes it by the id
// Add returned.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

using MultiplierModifier = std::function<int(int)>;

class MultiplierModifierChain {
 public:
  using Id = uint64_t;

  Id Add(MultiplierModifier modifier) {
    m_modifiers.emplace_back(++m_lastId, std::move(modifier));
    return m_lastId;
  }
  // False when no modifier has that id (already removed).
  bool Remove(Id id) {
    for (auto it = m_modifiers.begin(); it != m_modifiers.end(); ++it)
      if (it->first == id) {
        m_modifiers.erase(it);
        return true;
      }
    return false;
  }
  bool empty() const { return m_modifiers.empty(); }
  size_t size() const { return m_modifiers.size(); }
  int Apply(int multiplier) const {
    for (const auto& [id, modifier] : m_modifiers) multiplier = modifier(multiplier);
    return multiplier;
  }

 private:
  std::vector<std::pair<Id, MultiplierModifier>> m_modifiers;
  Id m_lastId = 0;
};
