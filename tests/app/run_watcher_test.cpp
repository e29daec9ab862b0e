// The report's watcher only looks: reading the purse (handed out as protected values, whose
// offsets come from the game's generator) leaves the game's random draws as they were, so a
// watched session plays the game its replay plays.

#include <gtest/gtest.h>

#include "app/runner_report.h"
#include "engine/core/random.h"
#include "game/data/player_data_dive.h"
#include "game/data/save_folder_fixture.h"

namespace {

class RunWatcherTest : public SaveFolderTest {};

bool SameState(const engine::Random::State& a, const engine::Random::State& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

TEST_F(RunWatcherTest, ReadingThePurseDrawsNothingFromTheGamesGenerator) {
  PlayerDataDive::Create();
  PlayerDataDive::Instance()->SetCoins(SecureIntValue(120));
  PlayerDataDive::Instance()->SetPremium(SecureIntValue(7));
  engine::Random::InitState(42);
  const engine::Random::State before = engine::Random::GetState();

  const app::RunWatcher watcher;
  const app::Purse purse = watcher.PurseNow();
  EXPECT_EQ(purse.coins, 120);
  EXPECT_EQ(purse.premium, 7);
  EXPECT_TRUE(SameState(engine::Random::GetState(), before));

  // The game's own reads still draw, as protected values must.
  (void)PlayerDataDive::Instance()->coins();
  EXPECT_FALSE(SameState(engine::Random::GetState(), before));
}
