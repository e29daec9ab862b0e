// The in-run state over the real run manager: a fresh start, the selector, the heads-up display,
// the active power-ups, the death and the second chance, pause and resume, quitting.

#include "game/states/game_state_dive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/render/shader.h"
#include "game/frame/pool_manager.h"
#include "game/states/states_fixture.h"
#include "support/run_state.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

class GameStateDiveTest : public StatesFixture {
 protected:
  // Both overloads read the object's own active flag, so an object under a hidden parent still
  // counts as shown.
  bool Shown(const engine::Ref<engine::SceneObject>& object) const { return object->activeSelf(); }
  bool Shown(const engine::Component* component) const { return component->sceneObject().activeSelf(); }
  // Call it only after a run has been entered: the pool is made by the first run after the loadout
  // and is gone again after the return to it.
  Pooler* IconPool() const { return &PoolManager::Instance()->PoolCollection().at("powerupsIcon"); }
  // A run that has reached its first death and shows the second-chance popup.
  void ToSecondChance() {
    EnterRun();
    UntilMoving();
    Die();
    // A failed assertion here leaves only this helper, not the test that called it.
    ASSERT_TRUE(Shown(dive->gameOverPopup));
  }
};

}  // namespace

TEST_F(GameStateDiveTest, AFreshStartWithoutPowerupsCountsDownAtOnce) {
  // The maximum is set before the run begins, because a fresh start fills the life from it.
  controller->maxLife = 3;
  EnterRun();
  EXPECT_EQ(Top(), dive);
  EXPECT_EQ(controller->CurrentLife(), 3);
  EXPECT_TRUE(Shown(dive->canvas));
  EXPECT_FALSE(Shown(dive->pauseMenu));
  EXPECT_FALSE(Shown(dive->pauseButton.get()));
  EXPECT_FALSE(Shown(dive->gameOverPopup));
  EXPECT_FLOAT_EQ(manager->TimeToStart(), LevelManagerDive::k_CountdownToStartLength);
  // With no power-up to offer, the help hand is triggered and the countdown stands at its full
  // length straight away, and the selector stays closed.
  EXPECT_TRUE(dive->helpHandAnimator->IsTriggerSet("HelpHand"));
  EXPECT_FALSE(dive->powerUpAnimator->IsTriggerSet("InventoryOpenAnimation"));
  // The icon pool is made on the first run after the loadout.
  ASSERT_TRUE(PoolManager::Instance()->PoolCollection().contains("powerupsIcon"));
  EXPECT_EQ(IconPool()->FreeCount(), 4u);

  // The hearts and the countdown digit are read after a frame has passed. There is one heart for
  // each of the three lives, all white at full life.
  Frames(1);
  ASSERT_EQ(dive->lifeHearts().size(), 3u);
  for (const auto& heart : dive->lifeHearts()) EXPECT_EQ(heart->color, engine::Color::White());
  EXPECT_EQ(dive->countdownText->text, "5");
  UntilMoving();
  EXPECT_FALSE(dive->finished());
  // The run manager gives the pause button back when its countdown ends.
  EXPECT_TRUE(Shown(dive->pauseButton.get()));
  EXPECT_TRUE(dive->pauseButton->interactable());
}

TEST_F(GameStateDiveTest, OwnedPowerupsOpenTheSelectorAndTheChoiceIsHeld) {
  player->consumables() = {{ConsumableType::COIN_MAG, 2}, {ConsumableType::ZOOM, 1}};
  EnterRun();
  EXPECT_TRUE(dive->powerUpAnimator->IsTriggerSet("InventoryOpenAnimation"));
  EXPECT_FALSE(dive->helpHandAnimator->IsTriggerSet("HelpHand"));
  EXPECT_LT(manager->TimeToStart(), 0.0f);  // the selector's closing starts the countdown
  const std::vector<bool> interactable = {true, false, false, false, true};
  for (size_t i = 0; i < interactable.size(); ++i)
    EXPECT_EQ(dive->powerUpsButtons[i]->interactable(), interactable[i]) << "button " << i;

  dive->SelectPowerup(0);
  EXPECT_EQ(player->consumables().at(ConsumableType::COIN_MAG), 2);
  EXPECT_FALSE(controller->inventory);
  // One choice per opening: a later press, while the selector closes, takes nothing.
  dive->SelectPowerup(static_cast<int>(ConsumableType::COIN_MAG));
  EXPECT_EQ(player->consumables().at(ConsumableType::COIN_MAG), 2);
  EXPECT_FALSE(controller->inventory);

  // The next opening.
  dive->QuitToLoadout();
  Settle();
  EnterRun();
  dive->SelectPowerup(static_cast<int>(ConsumableType::COIN_MAG));
  EXPECT_EQ(player->consumables().at(ConsumableType::COIN_MAG), 1);
  EXPECT_EQ(controller->inventory.get(), powerUp);
  EXPECT_TRUE(dive->powerUpAnimator->IsTriggerSet("InventoryCloseAnimation"));
  EXPECT_TRUE(dive->helpHandAnimator->IsTriggerSet("HelpHand"));
  EXPECT_EQ(saves, 0);  // taken without saving
  dive->SelectPowerup(static_cast<int>(ConsumableType::ZOOM));
  EXPECT_EQ(player->consumables().at(ConsumableType::ZOOM), 1);
  EXPECT_EQ(controller->inventory.get(), powerUp);

  Frames(1);
  EXPECT_TRUE(dive->inventoryIcon->transform().parent()->sceneObject().activeSelf());

  // A type the player does not hold is refused and takes nothing.
  dive->QuitToLoadout();
  Settle();
  EnterRun();
  LogCapture log;
  dive->SelectPowerup(static_cast<int>(ConsumableType::SCORE_MULTIPLAYER));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The player holds no power-up of type 2"));
  EXPECT_FALSE(controller->inventory);
  EXPECT_FALSE(player->consumables().contains(ConsumableType::SCORE_MULTIPLAYER));
}

TEST_F(GameStateDiveTest, TheDisplayFollowsTheRun) {
  EnterRun();
  UntilMoving();
  Frames(60);
  controller->SetCoins(7);
  controller->SetPremium(2);
  // One life of three leaves the first heart white and turns the other two black.
  controller->SetCurrentLife(1);
  Frames(2);
  EXPECT_EQ(dive->coinText->text, "7");
  EXPECT_EQ(dive->premiumText->text, "2");
  EXPECT_EQ(dive->scoreText->text, std::to_string(manager->Score()));
  EXPECT_EQ(dive->distanceText->text, std::to_string(static_cast<int>(std::floor(manager->WorldDistance()))));
  EXPECT_EQ(dive->multiplierText->text, std::to_string(manager->Multiplier()));
  const std::vector<engine::Color> hearts = {engine::Color::White(), engine::Color::Black(),
                                             engine::Color::Black()};
  for (size_t i = 0; i < hearts.size(); ++i) EXPECT_EQ(dive->lifeHearts()[i]->color, hearts[i]) << i;
  // Once the run moves, the countdown text is hidden by a scale of zero and not by its active
  // flag.
  EXPECT_EQ(dive->countdownText->transform().localScale(), engine::Vec3(0.0f));
  EXPECT_FALSE(dive->inventoryIcon->transform().parent()->sceneObject().activeSelf());

  // A score that stays the same is not written again.
  manager->StopMove();
  // The marker replaces the real score on the label while the run stands still. It survives three
  // frames only if the display skips writing a value that has not changed.
  dive->scoreText->text = "unchanged";
  Frames(3);
  EXPECT_EQ(dive->scoreText->text, "unchanged");
}

TEST_F(GameStateDiveTest, TheCountdownDigitGrowsDuringItsSecond) {
  EnterRun();
  manager->StopRoutine("WaitToStart");
  test::RunState(*manager).m_TimeToStart = 2.25f;
  Frames(1);
  EXPECT_EQ(dive->countdownText->text, "3");
  EXPECT_EQ(dive->countdownText->transform().localScale(), engine::Vec3(0.75f));
}

TEST_F(GameStateDiveTest, ActivePowerupsAreTickedShownAndEndedInTheSameFrame) {
  EnterRun();
  UntilMoving();
  TestPowerUp* magnet = ActivePowerUp(ConsumableType::COIN_MAG, 0.5f);
  // Two neighbours with the same duration run out together, and the third lasts far longer. This
  // catches a loop that skips an entry when it removes the one before it.
  TestPowerUp* doubler = ActivePowerUp(ConsumableType::SCORE_MULTIPLAYER, 0.5f);
  TestPowerUp* zoom = ActivePowerUp(ConsumableType::ZOOM, 30.0f);
  Frames(1);
  ASSERT_EQ(dive->powerupIcons().size(), 3u);
  EXPECT_EQ(dive->powerupIcons()[0]->linkedConsumable.get(), magnet);
  EXPECT_EQ(&dive->powerupIcons()[0]->sceneObject().transform().parent()->sceneObject(),
            dive->powerupZone.get());
  // Three of the pool's four icons are in use, which leaves one free. When two power-ups end their
  // icons go back, which makes three.
  EXPECT_EQ(IconPool()->FreeCount(), 1u);

  engine.StepFrames(20, kFrame);  // past the two short ones
  ASSERT_EQ(controller->Consumables().size(), 1u);
  EXPECT_EQ(controller->Consumables()[0].get(), zoom);
  ASSERT_EQ(dive->powerupIcons().size(), 1u);
  EXPECT_EQ(dive->powerupIcons()[0]->linkedConsumable.get(), zoom);
  EXPECT_EQ(IconPool()->FreeCount(), 3u);
  EXPECT_FALSE(magnet->active());
  EXPECT_FALSE(doubler->active());
}

TEST_F(GameStateDiveTest, ADeathPausesThenOffersTheSecondChance) {
  SetPremium(5);
  EnterRun();
  UntilMoving();
  ActivePowerUp(ConsumableType::ZOOM, 30.0f);
  Frames(1);
  ASSERT_EQ(dive->powerupIcons().size(), 1u);
  // The value starts away from zero, so the 0 read after the death shows that ending the run
  // resets it.
  engine::Shader::SetGlobalFloat("_BlinkingValue", 0.6f);

  // Taking the last life is enough: on the next frame the state sees it, stops the run, removes
  // the active power-ups and hides the pause button.
  controller->SetCurrentLife(0);
  Frames(1);
  EXPECT_TRUE(dive->finished());
  EXPECT_FALSE(manager->IsMoving());
  EXPECT_FALSE(dive->pauseButton->interactable());
  EXPECT_FALSE(Shown(dive->pauseButton.get()));
  EXPECT_TRUE(controller->Consumables().empty());
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_BlinkingValue"), 0.0f);
  // The popup is held back for a while after the death. It is still hidden after these 25 frames
  // and is up after the 10 that follow.
  engine.StepFrames(25, kFrame);  // less than the death pause
  EXPECT_FALSE(Shown(dive->gameOverPopup));

  engine.StepFrames(10, kFrame);
  EXPECT_TRUE(Shown(dive->gameOverPopup));
  EXPECT_EQ(dive->premiumCurrencyOwned->text, "5");
  EXPECT_TRUE(dive->premiumForLifeButton->interactable());
  EXPECT_TRUE(dive->powerupIcons().empty());
  EXPECT_EQ(Top(), dive);
  dive->Pause();  // a run that has ended cannot be paused
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(GameStateDiveTest, PremiumSecondChanceCostsFiveOnceAndOnlyOnceARun) {
  struct Case {
    int premium;
    bool available;
    int left;
  };
  // The price is 5: exactly 5 leaves 0, 4 is refused and stays 4, and 12 leaves 7.
  for (const Case c : {Case{5, true, 0}, Case{4, false, 4}, Case{12, true, 7}}) {
    SCOPED_TRACE(c.premium);
    SetPremium(c.premium);
    ToSecondChance();
    EXPECT_EQ(dive->premiumForLifeButton->interactable(), c.available);
    dive->PremiumForLife();
    // In the case of 12 the remaining 7 would pay for another second chance, so only a guard
    // against a repeated press keeps the result at 7.
    dive->PremiumForLife();
    EXPECT_EQ(Premium(), c.left);
    EXPECT_EQ(manager->IsRerun(), c.available);
    if (!c.available) {
      dive->GameOver();
      EXPECT_EQ(Top(), over);
      over->GoToLoadout();
      Settle();
      continue;
    }
    // The second chance gives back a single life, whatever the maximum is.
    EXPECT_EQ(controller->CurrentLife(), 1);
    EXPECT_FALSE(Shown(dive->gameOverPopup));
    EXPECT_FALSE(dive->finished());
    EXPECT_FALSE(dive->helpHandAnimator->IsTriggerSet("InventoryOpenAnimation"));
    UntilMoving();

    // The second death skips the popup.
    Die();
    EXPECT_EQ(Top(), over);
    EXPECT_EQ(Premium(), c.left);
    // Each case returns to the loadout, because a run offers the second chance once and the next
    // case needs a new run.
    over->GoToLoadout();
    Settle();
  }
}

TEST_F(GameStateDiveTest, EachAdvertOutcomeOfTheSecondChance) {
  struct Case {
    const char* name;
    bool ready;
    engine::ShowResult result;
    bool rerun;
    LogLevel level;
    const char* log;
  };
  const Case cases[] = {
      {"finished", true, engine::ShowResult::Finished, true, LogLevel::Info, nullptr},
      {"skipped", true, engine::ShowResult::Skipped, false, LogLevel::Info,
       "The ad was skipped before reaching the end."},
      {"failed", true, engine::ShowResult::Failed, false, LogLevel::Error, "The ad failed to be shown."},
      {"not ready", false, engine::ShowResult::Finished, false, LogLevel::Info, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetPremium(10);
    ads().SetReady("rewardedVideo", c.ready);
    ads().QueueResult(c.result);
    ToSecondChance();
    LogCapture log;
    dive->ShowRewardedAd();
    Settle();
    if (c.log) {
      EXPECT_TRUE(log.Contains(c.level, c.log));
    }
    EXPECT_EQ(manager->IsRerun(), c.rerun);
    if (c.rerun) {
      EXPECT_EQ(Top(), dive);
      EXPECT_EQ(controller->CurrentLife(), 1);
      UntilMoving();
      Die();
    } else if (c.ready) {
      // The popup stays; its choices no longer act, declining still does.
      EXPECT_EQ(Top(), dive);
      EXPECT_TRUE(Shown(dive->gameOverPopup));
      dive->PremiumForLife();
      EXPECT_EQ(Premium(), 10);
      dive->GameOver();
    }
    EXPECT_EQ(Top(), over);
    over->GoToLoadout();
    Settle();
  }
}

TEST_F(GameStateDiveTest, PauseStopsTimeAndTheWorldAndResumeRestartsThem) {
  EnterRun();
  UntilMoving();
  dive->Pause();
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(engine::AudioListener::pause());
  EXPECT_FALSE(manager->IsMoving());
  EXPECT_TRUE(Shown(dive->pauseMenu));
  EXPECT_FALSE(Shown(dive->wholeUI));
  EXPECT_FALSE(Shown(dive->pauseButton.get()));
  const float distance = manager->WorldDistance();
  // Frames still pass while paused, but the distance must stay exactly as it was read.
  Frames(10);
  EXPECT_EQ(manager->WorldDistance(), distance);

  dive->Resume();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(engine::AudioListener::pause());
  EXPECT_TRUE(manager->IsMoving());
  EXPECT_FALSE(Shown(dive->pauseMenu));
  EXPECT_TRUE(Shown(dive->wholeUI));
  EXPECT_TRUE(Shown(dive->pauseButton.get()));
  Frames(2);
  EXPECT_GT(manager->WorldDistance(), distance);
}

TEST_F(GameStateDiveTest, SuspendingDuringTheCountdownPausesUntilTheEscapeKeyResumes) {
  EnterRun();
  Frames(3);
  const float left = manager->TimeToStart();
  engine.SendApplicationPause(true);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  // Coming back to the application does not resume the run. Time stays stopped, so the countdown
  // keeps the value it had, until the player resumes.
  engine.SendApplicationPause(false);
  Frames(10);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(Shown(dive->pauseMenu));
  EXPECT_FLOAT_EQ(manager->TimeToStart(), left);

  auto input = std::make_shared<engine::ScriptedInputSource>();
  engine::Input::SetSource(input);
  input->TapKey(engine::KeyCode::Escape);
  Frames(1);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  // Resuming brings back what was there before the pause, here a countdown, so the world must not
  // move yet.
  EXPECT_FALSE(manager->IsMoving());  // the world was still when paused
  UntilMoving();
}

TEST_F(GameStateDiveTest, TheBackKeyDeclinesTheSecondChanceButNotWhileItsAdvertPlays) {
  auto input = std::make_shared<engine::ScriptedInputSource>();
  engine::Input::SetSource(input);
  // The first pass declines at once. The second starts an advert first and presses the key twice:
  // during the advert, when it must be ignored, and after the skip, when it declines.
  for (const bool advert : {false, true}) {
    SCOPED_TRACE(advert ? "after a skipped advert" : "at once");
    SetPremium(10);
    ToSecondChance();
    if (advert) {
      ads().SetReady("rewardedVideo", true);
      ads().QueueResult(engine::ShowResult::Skipped);
      dive->ShowRewardedAd();
      ASSERT_TRUE(ads().isShowing());
      input->TapKey(engine::KeyCode::Escape);
      Frames(1);
      EXPECT_EQ(Top(), dive);
      EXPECT_TRUE(Shown(dive->gameOverPopup));
      // The advert keeps showing until the frames here let it finish and deliver its skipped
      // result.
      Settle();
      ASSERT_FALSE(ads().isShowing());
    }
    input->TapKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(Top(), over);
    EXPECT_FALSE(manager->IsRerun());
    // Declining costs nothing, with or without the advert.
    EXPECT_EQ(Premium(), 10);
    over->GoToLoadout();
    Settle();
  }
  engine::Input::SetSource(nullptr);
}

TEST_F(GameStateDiveTest, SuspendingOutsideARunChangesNothing) {
  // No run has been entered, so there is nothing to pause, and neither time nor sound may stop.
  engine.SendApplicationPause(true);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(GameStateDiveTest, QuittingToTheLoadoutCreditsNothingAndClearsTheRun) {
  controller->SetCoins(0);
  EnterRun();
  UntilMoving();
  // These coins belong to the run alone. Only the game-over screen adds them to the player's, so
  // after quitting the purse is still 0 and nothing was saved.
  controller->SetCoins(40);
  dive->Pause();
  dive->QuitToLoadout();
  dive->QuitToLoadout();
  // The run was paused when it was left, so quitting also has to start time and sound again, or
  // the loadout would open with both stopped.
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(engine::AudioListener::pause());
  EXPECT_TRUE(manager->IsFirstRun());
  EXPECT_FALSE(manager->IsRerun());
  Settle();
  EXPECT_EQ(Top(), loadout);
  EXPECT_FALSE(Shown(dive->canvas));
  EXPECT_EQ(player->coins().GetValue(), 0);
  EXPECT_EQ(CopiesOf("PowerupIcon"), 0);
  EXPECT_EQ(saves, 0);

  // A second press during the transition neither ends the run again nor enters the loadout twice.
  dive->QuitToLoadout();
  Settle();
  // One entry before the run and one for the return make two, although quitting was pressed three
  // times.
  EXPECT_EQ(loadout->entered, 2);

  // The next run starts afresh, with a new icon pool.
  EnterRun();
  // The old pool went with the run that was left, so all four icons being free shows that a new
  // one was made.
  EXPECT_EQ(IconPool()->FreeCount(), 4u);
  UntilMoving();
}

TEST_F(GameStateDiveTest, ARunEndedForItsTimeGoesToTheGameOverWithoutTheSecondChance) {
  SetPremium(5);
  EnterRun();
  UntilMoving();
  controller->SetCoins(7);
  dive->EndRunWithoutSecondChance();
  // The call ends the run by the same road as a death: a frame later the life is 0, the run is
  // finished and the world stands still.
  Frames(1);
  EXPECT_TRUE(dive->finished());
  EXPECT_FALSE(manager->IsMoving());
  EXPECT_EQ(controller->CurrentLife(), 0);
  engine.StepFrames(70, kFrame);  // past the death pause
  EXPECT_FALSE(Shown(dive->gameOverPopup));
  // The state goes to the game-over screen by itself once the death pause is over. The 5 premium,
  // enough for a second chance, is not touched.
  EXPECT_EQ(Top(), over);
  EXPECT_EQ(Premium(), 5);
  EXPECT_EQ(PlayerDataDive::Instance()->coins().GetValue(), 7) << "credited like any run";
  // Once the run has ended, a second call changes nothing.
  dive->EndRunWithoutSecondChance();
  EXPECT_EQ(Top(), over);
  over->GoToLoadout();
  Settle();

  // The next run offers the second chance again after its death.
  EnterRun();
  UntilMoving();
  controller->SetCurrentLife(0);
  // The same number of frames now ends at the popup, so giving up the second chance in one run
  // does not carry over to the next.
  engine.StepFrames(70, kFrame);
  EXPECT_TRUE(Shown(dive->gameOverPopup));
}

TEST_F(GameStateDiveTest, AnAdvertThatEndsAfterItsPopupHasGoneRestartsNothing) {
  SetPremium(10);
  ads().SetReady("rewardedVideo", true);
  ads().QueueResult(engine::ShowResult::Finished);
  ToSecondChance();
  dive->ShowRewardedAd();
  ASSERT_TRUE(ads().isShowing());
  // The popup's choices wait for the advert.
  dive->GameOver();
  dive->PremiumForLife();
  EXPECT_EQ(Top(), dive);
  EXPECT_EQ(Premium(), 10);

  // Something else moves the game on while the advert plays.
  game->SwitchState(GameStateName::GAMEOVER);
  ASSERT_EQ(Top(), over);
  LogCapture log;
  Settle();
  ASSERT_FALSE(ads().isShowing());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "The second chance's advert ended after its popup had gone"));
  EXPECT_EQ(Top(), over);
  EXPECT_FALSE(manager->IsRerun());
  EXPECT_FALSE(Shown(dive->canvas));
  EXPECT_TRUE(dive->finished());
}
