#include "game/challenges/challenge_ui.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui_rect.h"
#include "game/challenges/ads_for_challenge.h"
#include "game/challenges/challenge_entry.h"
#include "game/data/player_data_dive.h"

namespace {

// Units between two slots.
constexpr float k_SlotGap = 16.0f;

// The slots share their place in equal bands from the top, whatever the templates' own anchors:
// copies of one template would otherwise all sit in the same spot.
void PlaceInBand(engine::SceneObject& slot, size_t index) {
  auto* rect = slot.GetComponent<engine::UiRect>();
  if (!rect) return;
  const float band = 1.0f / static_cast<float>(ChallengeUI::k_SlotCount);
  const float top = 1.0f - band * static_cast<float>(index);
  rect->anchorMin = {0.0f, top - band};
  rect->anchorMax = {1.0f, top};
  rect->sizeDelta = {0.0f, -k_SlotGap};
  rect->SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace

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
  const size_t open = data ? data->challenges().size() : 0;
  if (m_FreeSlot >= 0 && open >= k_SlotCount) {
    // A challenge was added since the claim: the newest takes the slot the claim left.
    ChallengeList& list = data->challenges();
    if (static_cast<size_t>(m_FreeSlot) < list.size())
      std::rotate(list.begin() + m_FreeSlot, list.end() - 1, list.end());
    m_FreeSlot = -1;
  }
  engine::Transform* place = &challengePlace->transform();
  size_t next = 0;  // the next challenge to show
  for (size_t slot = 0; slot < k_SlotCount; ++slot) {
    const bool keptFree = static_cast<int>(slot) == m_FreeSlot;
    if (!keptFree && next < open) {
      engine::SceneObject* row = engine::Instantiate(entryTemplate->sceneObject(), place, false);
      PlaceInBand(*row, slot);
      row->GetComponent<ChallengeEntry>()->FillWithChallenge(data->challenges()[next++].get(), this);
    } else {
      engine::SceneObject* offer = engine::Instantiate(addChallengeTemplate->sceneObject(), place, false);
      PlaceInBand(*offer, slot);
      offer->GetComponent<AdsForChallenge>()->challengeUI = this;
    }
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
  ChallengeList& list = data->challenges();
  const auto claimed =
      std::find_if(list.begin(), list.end(), [m](const auto& open) { return open.get() == m; });
  const bool isOpen = claimed != list.end();
  const auto index = claimed - list.begin();
  const size_t before = list.size();
  data->ClaimChallenge(m);
  if (isOpen && list.size() == before) {
    // The list was topped up: the new challenge takes the claimed one's row.
    std::rotate(list.begin() + index, list.end() - 1, list.end());
  } else if (isOpen && list.size() + 1 == before) {
    // From three to two: the offer of a new challenge takes the claimed row, the others stay.
    m_FreeSlot = static_cast<int>(index);
  }
  Open();
}

void ChallengeUI::Close() {
  sceneObject().SetActive(false);
}

void ChallengeUI::OnDisable() {
  m_FreeSlot = -1;
}

void ChallengeUI::Reflect(engine::TypeBuilder<ChallengeUI>& t) {
  t.Field("challengePlace", &ChallengeUI::challengePlace)
      .Field("entryTemplate", &ChallengeUI::entryTemplate)
      .Field("addChallengeTemplate", &ChallengeUI::addChallengeTemplate)
      .Op("Open", &ChallengeUI::Open)
      .Op("Close", &ChallengeUI::Close);
}

NIMBORA_REGISTER_COMPONENT(ChallengeUI, "ChallengeUI", engine::Component)
