#pragma once
// ChallengeUI: the challenges popup. Every opening rebuilds its three slots from the player's
// open challenges; a slot without a challenge offers an extra one for watching an advert.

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
  // Slot i sits this far below slot 0, in the container's units.
  float slotSpacing = 0.0f;

  void Open();
  // Pays the challenge's reward through the player data, then rebuilds the popup.
  void Claim(const ChallengesBaseDive* m);
  void Close();

  static void Reflect(engine::TypeBuilder<ChallengeUI>& t);

 private:
  void ClearSlots();
};
