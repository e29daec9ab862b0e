#pragma once
// DataDeleteConfirmationDive: the popup that asks before the player's progress is deleted. On
// confirmation the progress starts anew (settings kept) and the owning loadout is reset.

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "game/frame/a_state.h"

class DataDeleteConfirmationDive : public engine::Component {
  NIMBORA_COMPONENT(DataDeleteConfirmationDive)
 public:
  // The loadout to refresh after a deletion; remembered from one Open to the next.
  engine::Ref<AState> m_LoadoutState;

  void Open(AState* owner);
  void Confirm();
  void Deny();
  void Close();

  static void Reflect(engine::TypeBuilder<DataDeleteConfirmationDive>& t) {
    t.Field("m_LoadoutState", &DataDeleteConfirmationDive::m_LoadoutState)
        .Op("Confirm", &DataDeleteConfirmationDive::Confirm)
        .Op("Deny", &DataDeleteConfirmationDive::Deny)
        .Op("Close", &DataDeleteConfirmationDive::Close);
  }
};
