#include "game/data/consumable_stock.h"

namespace consumable_stock {

void Add(ConsumableStock& stock, ConsumableType type) {
  ++stock[type];
}

bool Consume(ConsumableStock& stock, ConsumableType type) {
  const auto it = stock.find(type);
  if (it == stock.end()) return false;
  if (--it->second <= 0) stock.erase(it);
  return true;
}

bool IsPowerUpType(int type) {
  return type > static_cast<int>(ConsumableType::NONE) && type < static_cast<int>(ConsumableType::MAX_COUNT);
}

}  // namespace consumable_stock
