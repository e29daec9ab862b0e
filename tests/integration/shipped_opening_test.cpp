// The opening of a shipped run: the dive starts with something to steer round, so a diver who
// never tilts loses a life within two seconds of the world moving, whichever first part is drawn
// and in either theme.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/character/character_controller_dive.h"
#include "game/data/player_data_dive.h"
#include "shipped_game_fixture.h"

namespace {

class ShippedOpeningTest : public ShippedGameTest,
                           public ::testing::WithParamInterface<std::tuple<int, uint32_t>> {};

TEST_P(ShippedOpeningTest, AnUntouchedDiverMeetsTheFirstHazardWithinTwoSecondsOfTheStart) {
  const auto [theme, seed] = GetParam();
  BootToLoadoutInTheme(theme);
  LevelManagerDive* run = LevelManagerDive::Instance();
  ASSERT_NE(run, nullptr);
  // The seed picks the first part, drawn when the world starts moving.
  engine::Random::InitState(seed);
  Tap("Loadout Canvas/Run");
  ASSERT_TRUE(StepUntil([run] { return run->IsMoving(); }, 900));
  const CharacterControllerDive* controller = run->characterController.get();
  ASSERT_NE(controller, nullptr);
  const int lives = controller->CurrentLife();

  float moving = 0.0f;
  while (controller->CurrentLife() == lives && moving < 3.0f) {
    engine.Step(kFrame);
    if (run->IsMoving()) moving += kFrame;
  }
  EXPECT_LT(controller->CurrentLife(), lives) << "no hazard met the diver in 3 s";
  EXPECT_LE(moving, 2.0f) << "seconds of moving before the first hazard met the diver";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedOpeningTest,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Values(1u, 2u, 3u, 4u)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == 0 ? "Canyon" : "Falls") + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
