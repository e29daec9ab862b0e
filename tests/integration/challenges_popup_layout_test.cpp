// The shipped challenges popups, opened from the loadout's button and on the game-over screen:
// each slot has a band of its own inside the window, clear of the others and of the close button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_rect.h"
#include "game/challenges/challenge_ui.h"
#include "game/character/character_controller_dive.h"
#include "shipped_game_fixture.h"

namespace {

using ChallengesPopupLayoutTest = ShippedGameTest;

// The comparisons are strict, so rectangles that only share an edge do not overlap: bands from 0
// to 100 and from 100 to 200 give 100 < 100, which is false.
bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Edges may coincide: a slot as wide as the window still counts as inside.
bool Inside(const engine::ScreenRect& inner, const engine::ScreenRect& outer) {
  return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.y >= outer.min.y &&
         inner.max.y <= outer.max.y;
}

// The object must carry a UiRect, as the component is used without a check.
engine::ScreenRect RectOf(const engine::SceneObject& object) {
  return object.GetComponent<engine::UiRect>()->ScreenRectangle();
}

// Every slot lies inside the window, apart from the other slots and from the close button.
void ExpectSlotsApart(const ChallengeUI& popup, const std::string& window) {
  SCOPED_TRACE(window);
  std::vector<engine::ScreenRect> slots;
  // Children waiting to be destroyed are still listed under the place, and would push the count
  // past k_SlotCount.
  for (const auto& child : popup.challengePlace->children())
    if (!child->IsDestroyPending()) slots.push_back(RectOf(*child));
  // Without this check an empty popup would pass, since the loop below would have nothing to test.
  ASSERT_EQ(slots.size(), static_cast<size_t>(ChallengeUI::k_SlotCount));
  const engine::ScreenRect frame = RectOf(*engine::SceneObject::Find(window));
  const engine::ScreenRect close = RectOf(*engine::SceneObject::Find(window + "/Close"));
  for (size_t i = 0; i < slots.size(); ++i) {
    SCOPED_TRACE("slot " + std::to_string(i));
    // Needed beside the overlap test: two slots collapsed to the same height, say 50 to 50, give
    // 50 < 50 and would pass as apart.
    EXPECT_GT(slots[i].height(), 0.0f);
    EXPECT_TRUE(Inside(slots[i], frame));
    EXPECT_FALSE(Overlap(slots[i], close));
    // Starting at i + 1 tests each pair once, which is enough because Overlap is symmetric.
    for (size_t j = i + 1; j < slots.size(); ++j) EXPECT_FALSE(Overlap(slots[i], slots[j])) << "slot " << j;
  }
}

TEST_F(ChallengesPopupLayoutTest, EverySlotHasItsOwnBandInTheLoadoutsAndTheGameOversPopup) {
  BootToLoadout();
  Tap("Loadout Canvas/Challenges Button");
  auto* loadout = engine::SceneObject::Find("Loadout Canvas/Challenges")->GetComponent<ChallengeUI>();
  ASSERT_NE(loadout, nullptr);
  // The slots are measured one frame after the popup opens.
  engine.Step(kFrame);
  ExpectSlotsApart(*loadout, "Loadout Canvas/Challenges/Window");
  Tap("Loadout Canvas/Challenges/Window/Close");

  StartRun();
  // Losing the last life brings up the second-chance popup; turning it down is what leads to the
  // game-over screen.
  LevelManagerDive::Instance()->characterController->SetCurrentLife(0);
  ASSERT_TRUE(
      StepUntil([] { return engine::SceneObject::Find("Run Canvas/Second Chance") != nullptr; }, 120));
  Tap("Run Canvas/Second Chance/Window/No Thanks");
  ASSERT_TRUE(StepUntil([] { return TopIs(GameStateName::GAMEOVER); }, 60));
  auto* over = engine::SceneObject::Find("Game Over Canvas")->transform().Find("Challenges");
  ASSERT_NE(over, nullptr);
  auto* popup = over->sceneObject().GetComponent<ChallengeUI>();
  // Opened by a direct call here, where the loadout's popup was opened by tapping its button.
  popup->Open();
  engine.Step(kFrame);
  ExpectSlotsApart(*popup, "Game Over Canvas/Challenges/Window");
}

}  // namespace
