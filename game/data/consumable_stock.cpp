/*
 * Changes a power-up stock one unit at a time and tells the caller through the result whether
 * anything changed, so that a store can save only after a real change.
 */
#include "game/data/consumable_stock.h"

#include <limits>
#include <string>

#include "engine/core/log.h"

namespace consumable_stock {

bool Add(ConsumableStock& stock, ConsumableType type) {
  const int typeNumber = static_cast<int>(type);
  if (!IsPowerUpType(typeNumber)) {
    engine::Log::Warning("Not adding power-up type " + std::to_string(typeNumber) +
                         " to the stock: it is not a power-up");
    return false;
  }
  const auto it = stock.find(type);
  // Checked before the increment, which would overflow a signed int here.
  if (it != stock.end() && it->second == std::numeric_limits<int>::max()) {
    engine::Log::Warning("Not adding power-up type " + std::to_string(typeNumber) +
                         " to the stock: it holds the most it can");
    return false;
  }
  // A missing key is created with count 0, so the first unit gives 1.
  ++stock[type];
  return true;
}

bool Consume(ConsumableStock& stock, ConsumableType type) {
  const auto it = stock.find(type);
  if (it == stock.end()) return false;
  // Taking the last unit erases the key, so no zero count stays behind.
  if (--it->second <= 0) stock.erase(it);
  return true;
}

bool IsPowerUpType(int type) {
  return type > static_cast<int>(ConsumableType::NONE) && type < static_cast<int>(ConsumableType::MAX_COUNT);
}

bool IsStoredEntry(int type, int count) {
  return IsPowerUpType(type) && count > 0;
}

}  // namespace consumable_stock
