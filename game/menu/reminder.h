#pragma once
// Reminder: lights the menu's badges when something waits for the player: a challenge to claim,
// or enough coins for the cheapest thing in the store.

#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "game/menu/tickers.h"

class Reminder : public engine::Component {
  NIMBORA_COMPONENT(Reminder)
 public:
  static constexpr int lowestPrice = 350;

  // The last reminder created; nothing clears it.
  static inline engine::Ref<Reminder> instance;
  static Reminder* Instance() { return instance.get(); }

  std::vector<Tickers> tickers;

  // Reads the player's progress and shows or hides both kinds of badge.
  void Refresh();
  void SetTikerState(TickerType tickerType, bool state);

  void Awake() override;

  static void Reflect(engine::TypeBuilder<Reminder>& t);
};
