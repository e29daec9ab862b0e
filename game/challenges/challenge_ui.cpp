/*
 * Rebuilds the challenges popup from the player data at each opening. Open clears the old slots,
 * then clones a row for an open challenge or an add-challenge slot for a free place. A click on a
 * row comes back through Claim, which passes it to the player data and calls Open again;
 * AdsForChallenge also calls Open after adding a challenge.
 */
#include "game/challenges/challenge_ui.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/challenges/ads_for_challenge.h"
#include "game/challenges/challenge_entry.h"
#include "game/data/player_data_dive.h"

void ChallengeUI::Open() {
  sceneObject().SetActive(true);
  if (!challengePlace) {
    engine::Log::Error("The challenges popup has no place for its slots", this);
    return;
  }
  ClearSlots();
  if (!entryTemplate || !addChallengeTemplate) {
    engine::Log::Error(
        "The challenges popup lacks the template of a challenge row or of an add-challenge slot", this);
    return;
  }
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data) engine::Log::Error("There is no player data to show the challenges of", this);
  // Without player data the count is 0, so all slots become add-challenge slots and data is not
  // followed below.
  const size_t open = data ? data->challenges().size() : 0;
  engine::Transform* place = &challengePlace->transform();
  for (size_t slot = 0; slot < k_SlotCount; ++slot) {
    engine::SceneObject* made = nullptr;
    // With 2 open challenges, slots 0 and 1 are rows and slot 2 offers the advert. A fourth
    // challenge would get no row.
    if (open > slot) {
      made = engine::Instantiate(entryTemplate->sceneObject(), place, false);
      made->GetComponent<ChallengeEntry>()->FillWithChallenge(data->challenges()[slot].get(), this);
    } else {
      made = engine::Instantiate(addChallengeTemplate->sceneObject(), place, false);
      // Setting this after the cloning is early enough, as AdsForChallenge does not read it in
      // OnEnable.
      made->GetComponent<AdsForChallenge>()->challengeUI = this;
    }
    engine::Vec3 position = made->transform().localPosition();
    // With a spacing of 100, slot 0 stays at its template's position and slot 2 lies 200 lower.
    position.y -= slotSpacing * static_cast<float>(slot);
    made->transform().SetLocalPosition(position);
  }
}

void ChallengeUI::ClearSlots() {
  // Collected first, so that the changes below do not touch the child list while it is walked.
  // Children already awaiting destruction, as after two rebuilds in one frame, are skipped.
  std::vector<engine::SceneObject*> slots;
  for (const auto& child : challengePlace->children())
    if (!child->IsDestroyPending()) slots.push_back(child.get());
  for (engine::SceneObject* slot : slots) {
    // Rows stay until the end of the frame: they must neither claim nor be drawn meanwhile.
    for (ChallengeEntry* row : slot->GetComponentsInChildren<ChallengeEntry>(true)) row->Release();
    slot->SetActive(false);
    engine::Destroy(*slot);
  }
}

void ChallengeUI::Claim(const ChallengesBaseDive* m) {
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data) {
    engine::Log::Error("There is no player data to claim the challenge in", this);
    return;
  }
  // The rebuild follows whether or not the claim was accepted, so the rows match the list again.
  data->ClaimChallenge(m);
  Open();
}

void ChallengeUI::Close() {
  sceneObject().SetActive(false);
}

void ChallengeUI::Reflect(engine::TypeBuilder<ChallengeUI>& t) {
  t.Field("challengePlace", &ChallengeUI::challengePlace)
      .Field("entryTemplate", &ChallengeUI::entryTemplate)
      .Field("addChallengeTemplate", &ChallengeUI::addChallengeTemplate)
      .Field("slotSpacing", &ChallengeUI::slotSpacing)
      .Op("Open", &ChallengeUI::Open)
      .Op("Close", &ChallengeUI::Close);
}

NIMBORA_REGISTER_COMPONENT(ChallengeUI, "ChallengeUI", engine::Component)
