#pragma once
// ChallengeUI: the challenges popup. Every opening rebuilds its three slots from the player's
// open challenges; a slot without a challenge offers an extra one for watching an advert. While
// the popup stays up, a claim leaves the other rows where they were: its replacement, or the
// offer of a new challenge, takes the claimed row's place.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"

class AdsForChallenge;
class ChallengeEntry;
class ChallengesBaseDive;

class ChallengeUI : public engine::Component {
  NIMBORA_COMPONENT(ChallengeUI)
 public:
  static constexpr int k_SlotCount = 3;

  engine::Ref<engine::SceneObject> challengePlace;  // the container of the slots
  engine::Ref<ChallengeEntry> entryTemplate;        // template of a challenge's row
  engine::Ref<AdsForChallenge> addChallengeTemplate;

  void Open();
  // Pays the challenge's reward through the player data, then rebuilds the popup.
  void Claim(const ChallengesBaseDive* m);
  void Close();

  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<ChallengeUI>& t);

 private:
  void ClearSlots();

  // The slot a claim from three open challenges left to the offer of a new one, -1 for none;
  // forgotten when the popup is hidden.
  int m_FreeSlot = -1;
};
