#pragma once
// The trolleys in motion, oldest first. A ring of records whose object lists keep their storage
// when a trolley is recycled, so that streaming parts makes no allocations once every slot has
// carried its largest part.

#include <cstddef>
#include <vector>

#include "game/run/temp_struct.h"

class TrolleyQueue {
 public:
  bool empty() const { return m_count == 0; }
  size_t size() const { return m_count; }
  TempStruct& front() { return m_slots[m_head]; }
  TempStruct& back() { return m_slots[Index(m_count - 1)]; }
  TempStruct& operator[](size_t i) { return m_slots[Index(i)]; }
  const TempStruct& operator[](size_t i) const { return m_slots[Index(i)]; }

  // Room for this many trolleys in motion, each carrying up to this many objects.
  void Reserve(size_t trolleys, size_t objects) {
    if (m_slots.size() < trolleys) Grow(trolleys);
    for (TempStruct& slot : m_slots) slot.trolleyChildes.reserve(objects);
  }

  // Appends a copy of moving (reusing the slot's storage).
  void push_back(const TempStruct& moving) {
    if (m_count == m_slots.size()) Grow(m_slots.empty() ? kTrolleys : m_slots.size() * 2);
    TempStruct& slot = m_slots[Index(m_count)];
    slot.savedCollectionNumber = moving.savedCollectionNumber;
    slot.trolley = moving.trolley;
    slot.trolleyChildes.assign(moving.trolleyChildes.begin(), moving.trolleyChildes.end());
    ++m_count;
  }
  void pop_front() {
    Release(m_slots[m_head]);
    m_head = Index(1);
    --m_count;
  }
  void clear() {
    while (!empty()) pop_front();
  }

 private:
  static constexpr size_t kTrolleys = 6;
  size_t Index(size_t i) const { return (m_head + i) % m_slots.size(); }
  // Drops the references but keeps the list's storage.
  static void Release(TempStruct& slot) {
    slot.trolley.reset();
    slot.trolleyChildes.clear();
  }
  void Grow(size_t slots) {
    std::vector<TempStruct> grown(slots);
    for (size_t i = 0; i < m_count; ++i) grown[i] = std::move(m_slots[Index(i)]);
    m_slots = std::move(grown);
    m_head = 0;
  }

  std::vector<TempStruct> m_slots;
  size_t m_head = 0;
  size_t m_count = 0;
};
