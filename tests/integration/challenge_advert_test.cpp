// The shipped challenges popup's free slot, tapped as a player taps it: the advert plays and, once
// watched to the end, the third challenge is there, saved and shown.

#include <gtest/gtest.h>

#include "engine/services/advertisement.h"
#include "engine/ui/ui_rect.h"
#include "game/challenges/ads_for_challenge.h"
#include "game/challenges/challenge_entry.h"
#include "game/challenges/challenge_ui.h"
#include "game/data/player_data_dive.h"
#include "shipped_game_fixture.h"

namespace {

using ChallengeAdvertTest = ShippedGameTest;

// The popup's live slots holding the component.
template <class Slot>
std::vector<Slot*> SlotsOf(const ChallengeUI& popup) {
  std::vector<Slot*> slots;
  for (const auto& child : popup.challengePlace->children())
    if (!child->IsDestroyPending())
      if (Slot* slot = child->GetComponent<Slot>()) slots.push_back(slot);
  return slots;
}

TEST_F(ChallengeAdvertTest, TheFreeSlotsButtonPlaysTheAdvertAndAddsTheThirdChallenge) {
  BootToLoadout();
  ASSERT_EQ(PlayerDataDive::Instance()->challenges().size(), 2u);
  Tap("Loadout Canvas/Challenges Button");
  engine.Step(kFrame);
  auto* popup = engine::SceneObject::Find("Loadout Canvas/Challenges")->GetComponent<ChallengeUI>();
  ASSERT_NE(popup, nullptr);
  const std::vector<AdsForChallenge*> free = SlotsOf<AdsForChallenge>(*popup);
  ASSERT_EQ(free.size(), 1u);
  ASSERT_TRUE(free[0]->adsButton && free[0]->adsButton->sceneObject().activeInHierarchy())
      << "an advert is ready: the slot offers it";
  ASSERT_TRUE(free[0]->newChallengeText && free[0]->newChallengeText->sceneObject().activeInHierarchy());

  const int shown = engine::Advertisement::Get().showCount();
  const engine::Vec2 centre = free[0]->adsButton->GetComponent<engine::UiRect>()->ScreenRectangle().center();
  input->SetMousePosition(centre);
  input->PressMouse();
  engine.Step(kFrame);
  input->ReleaseMouse();
  engine.Step(kFrame);
  EXPECT_EQ(engine::Advertisement::Get().showCount(), shown + 1);
  ASSERT_TRUE(StepUntil([] { return !engine::Advertisement::Get().isShowing(); }, 600));
  engine.Step(kFrame);

  EXPECT_EQ(PlayerDataDive::Instance()->challenges().size(), 3u);
  PlayerDataDive::DestroyInstance();
  PlayerDataDive::Create();
  EXPECT_EQ(PlayerDataDive::Instance()->challenges().size(), 3u) << "saved";
  EXPECT_EQ(SlotsOf<ChallengeEntry>(*popup).size(), 3u);
  EXPECT_TRUE(SlotsOf<AdsForChallenge>(*popup).empty());
}

}  // namespace
