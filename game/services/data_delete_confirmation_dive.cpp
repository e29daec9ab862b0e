/*
 * Shows and hides the popup through its object's active flag; Confirm starts the new save first,
 * then resets and refreshes the loadout given to Open, and closes whether or not that loadout was
 * found.
 */
#include "game/services/data_delete_confirmation_dive.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/data/player_data_dive.h"
#include "game/services/loadout_reset.h"

void DataDeleteConfirmationDive::Open(AState* owner) {
  sceneObject().SetActive(true);
  m_LoadoutState = owner;
}

void DataDeleteConfirmationDive::Confirm() {
  if (!PlayerDataDive::Instance()) engine::Log::Error("There is no player data to delete", this);
  PlayerDataDive::NewSave();
  // The cast gives null both for an unset owner and for a state that is no LoadoutReset.
  if (auto* loadout = dynamic_cast<LoadoutReset*>(m_LoadoutState.get())) {
    loadout->ResetCharacterAndAccessories();
    loadout->Refresh(false);
  } else {
    engine::Log::Error("The progress was deleted but there is no loadout to refresh", this);
  }
  Close();
}

void DataDeleteConfirmationDive::Deny() {
  Close();
}

void DataDeleteConfirmationDive::Close() {
  sceneObject().SetActive(false);
}

NIMBORA_REGISTER_COMPONENT(DataDeleteConfirmationDive, "DataDeleteConfirmationDive", engine::Component)
