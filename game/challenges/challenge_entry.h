#pragma once
// ChallengeEntry: one row of the challenges popup. A complete challenge shows a button that
// claims it; an incomplete one shows its progress against its target.

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class ChallengeUI;
class ChallengesBaseDive;

class ChallengeEntry : public engine::Component {
  NIMBORA_COMPONENT(ChallengeEntry)
 public:
  engine::Ref<engine::Text> descText;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Image> background;
  engine::Color notCompletedColor;
  engine::Color completedColor;

  void FillWithChallenge(const ChallengesBaseDive* m, ChallengeUI* owner);
  // Forgets the challenge shown: a click on the claim button then claims nothing. The popup
  // calls it on rows it takes down, which stay until the end of the frame.
  void Release();

  static void Reflect(engine::TypeBuilder<ChallengeEntry>& t);

 private:
  engine::ListenerId m_ClaimListener = 0;  // 0: none
};
