/*
 * Turns the player's progress into two yes-or-no answers and shows or hides the matching badges in
 * each set. Nothing here watches for changes: after Awake, badges move only when Refresh or
 * SetTikerState is called, so code that alters coins or challenges has to ask for it.
 */
#include "game/menu/reminder.h"

#include "engine/core/log.h"
#include "game/data/player_data_dive.h"

namespace {

void ShowAll(const std::vector<engine::Ref<engine::SceneObject>>& badges, bool shown) {
  // Empty references are skipped, so a set may leave slots unfilled.
  for (const engine::Ref<engine::SceneObject>& badge : badges)
    if (badge) badge->SetActive(shown);
}

}  // namespace

void Reminder::Awake() {
  instance = this;
  Refresh();
}

void Reminder::Refresh() {
  const PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data) {
    engine::Log::Warning("Reminder found no player data: the badges keep their state", this);
    return;
  }
  SetTikerState(TickerType::CHALLENGE, data->AnyChallengeComplete());
  SetTikerState(TickerType::STORE, data->coins().GetValue() > lowestPrice);
}

// Applies one state to the chosen kind of badge in every set; ALL drives both kinds together.
void Reminder::SetTikerState(TickerType tickerType, bool state) {
  for (const Tickers& set : tickers) {
    switch (tickerType) {
      case TickerType::CHALLENGE:
        ShowAll(set.challengeTickers, state);
        break;
      case TickerType::STORE:
        ShowAll(set.storeTickers, state);
        break;
      case TickerType::ALL:
        ShowAll(set.challengeTickers, state);
        ShowAll(set.storeTickers, state);
        break;
    }
  }
}

void Reminder::Reflect(engine::TypeBuilder<Reminder>& t) {
  t.Field("tickers", &Reminder::tickers).Op("Refresh", &Reminder::Refresh);
}

NIMBORA_REGISTER_COMPONENT(Reminder, "Reminder", engine::Component)
