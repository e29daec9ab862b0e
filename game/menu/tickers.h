#pragma once
// Tickers: one set of the menu's reminder badges, those of the challenges and those of the
// store; TickerType says which of them a change is for.

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"

enum class TickerType { CHALLENGE = 0, STORE = 1, ALL = 2 };

namespace engine {
template <>
struct EnumNames<TickerType> {
  static constexpr bool kDefined = true;
  static constexpr std::pair<TickerType, const char*> kNames[] = {
      {TickerType::CHALLENGE, "CHALLENGE"}, {TickerType::STORE, "STORE"}, {TickerType::ALL, "ALL"}};
};
}  // namespace engine

struct Tickers {
  std::vector<engine::Ref<engine::SceneObject>> challengeTickers;
  std::vector<engine::Ref<engine::SceneObject>> storeTickers;

  static void Reflect(engine::TypeBuilder<Tickers>& t) {
    t.Field("challengeTickers", &Tickers::challengeTickers).Field("storeTickers", &Tickers::storeTickers);
  }
};
