/*
 * Drives the menu state through entering, ticking and leaving, and checks what it shows, what it
 * stores and which state follows. A test prepares the player data, enters the menu and often runs
 * frames, because the theme label, the run button and the switch to the run are settled in a later
 * tick and not in the call itself. The fixture shares the menu, the run state, the key input and
 * counters for clicks and saves. Loops over several rows therefore reset those counters, or
 * compare them with an earlier reading.
 */
#include "game/menu/load_out_state_dive.h"
#include "game/states/game_state_dive.h"
#include "game/states/single_life_dive.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/audio/sound_generator.h"
#include "engine/content/layers.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/shader.h"
#include "engine/services/games_service.h"
#include "engine/ui/canvas_group.h"
#include "game/audio/sound_manager.h"
#include "game/character/character_collider.h"
#include "game/character/character_controller_dive.h"
#include "game/frame/pool_manager.h"
#include "game/menu/load_out_fixture.h"
#include "game/run/level_manager_dive.h"
#include "game/services/data_delete_confirmation_dive.h"
#include "game/services/leaderboard_dive.h"
#include "game/services/setting_popup_dive.h"
#include "game/shop/shop.h"

using namespace engine;

namespace {

// The menu is hidden behind the shop by its opacity and not by deactivating it, so activeSelf()
// would not tell. The canvas must carry a CanvasGroup, since the component is read without a
// check.
float Opacity(const LoadOutStateDive& loadout) {
  return loadout.inventoryCanvas->GetComponent<CanvasGroup>()->alpha;
}

}  // namespace

TEST_F(LoadOutTest, EnteringShowsTheBestsAndTheChosenCharacterAndClearsTheRunsLook) {
  Data().SetBestScoreValue(1234);
  Data().SetBestDistanceValue(56);
  // Values a run could leave behind. They differ from the expected 0, 0 and 1, so the checks below
  // hold only if entering really resets them.
  Shader::SetGlobalFloat("_DamageValue", 0.8f);
  Shader::SetGlobalFloat("_BlinkingValue", 0.6f);
  Time::SetTimeScale(0.5f);

  Enter();
  EXPECT_EQ(manager->topState(), loadout);
  EXPECT_EQ(loadout->scoreText->text, "SCORE 1234");
  EXPECT_EQ(loadout->distanceText->text, "56 M");
  EXPECT_TRUE(loadout->inventoryCanvas->activeSelf());
  EXPECT_FALSE(loadout->challengePopup->sceneObject().activeSelf());
  EXPECT_TRUE(loadout->charPosition->activeSelf());
  EXPECT_EQ(Shader::GetGlobalFloat("_DamageValue"), 0.0f);
  EXPECT_EQ(Shader::GetGlobalFloat("_BlinkingValue"), 0.0f);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(loadout->k_UILayer, Layers::kUI);
  EXPECT_EQ(loadout->charNameDisplay->text, "Ad");
  EXPECT_EQ(loadout->themeNameDisplay->text, "") << "the theme is shown a frame later";

  Frames(1);
  EXPECT_EQ(loadout->themeNameDisplay->text, "The Great Canyon");
  EXPECT_EQ(loadout->themeIcon->sprite, themeIcons[0]);
}

TEST_F(LoadOutTest, EnteringPutsTheMenuThemeOnTheFirstStemAndRestartsTheStemsOnce) {
  SceneObject* soundObject = SceneObject::Create("Sound");
  auto* sound = soundObject->AddComponent<SoundManager>();
  auto* source = SceneObject::Create("Stem0")->AddComponent<AudioSource>();
  source->playOnAwake = false;
  // The stem starts with another clip, so entering has something to replace and a reason to start
  // the source.
  const auto runMusic = SoundGenerator::Tone("run", 220.0f, 2.0f);
  sound->stems.push_back({source, runMusic, 0.0f});
  loadout->menuTheme = SoundGenerator::Tone("menu", 330.0f, 2.0f);
  Frames(1);

  Enter();
  EXPECT_EQ(sound->GetStem(0), loadout->menuTheme);
  EXPECT_EQ(source->clip, loadout->menuTheme);
  EXPECT_TRUE(source->isPlaying());

  // Back from a run whose stem 0 still holds the menu theme: the music goes on as it is.
  source->Stop();
  loadout->Exit(run);
  loadout->Enter(run);
  // The source was stopped by hand before leaving. A restart of the stems would have set it
  // playing again, so silence shows that entering with the menu theme already on stem 0 leaves the
  // music alone.
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(LoadOutTest, TheRunButtonWakesOnceContentHasLoaded) {
  // Without the data manager the content counts as not loaded, and the button must stay asleep
  // however many frames pass.
  Engine::Get().DestroyImmediate(dataManager->sceneObject());
  Enter();
  const Text* label = loadout->runButton->sceneObject().GetComponentInChildren<Text>();
  Frames(3);
  EXPECT_FALSE(loadout->runButton->interactable());
  EXPECT_EQ(label->text, "Loading");

  MakeDataManager();
  // One frame is enough, with no second entering: the menu's tick looks at the content again and
  // sets the button and its label.
  Frames(1);
  EXPECT_TRUE(loadout->runButton->interactable());
  EXPECT_EQ(label->text, "Tap to Start!");
}

TEST_F(LoadOutTest, StartingARunSwitchesToTheRunAndLeavingPutsBackTheAccessoryChosenAtTheStart) {
  PoolManager::Create();
  // Gives the pool collection an entry, so that finding it empty after the switch proves that
  // leaving clears it.
  PoolManager::Instance()->CreatePool("Rock", engine.CreateTemplateRoot("Rock"), 0);
  Enter();
  Frames(1);
  SceneObject* model = loadout->m_Character.get();
  ASSERT_NE(model, nullptr);
  // StartGame() remembers this accessory. The data then changes to 2, and leaving the menu writes
  // 5 back, so the run begins with what was worn when the player pressed start.
  Data().SetUsedAccessory(5);

  loadout->StartGame();
  Data().SetUsedAccessory(2);  // changed between the start and the switch
  Frames(2);
  EXPECT_EQ(manager->topState(), run);
  EXPECT_EQ(run->enters, 1);
  EXPECT_EQ(Data().usedAccessory(), 5);
  EXPECT_FALSE(loadout->inventoryCanvas->activeSelf());
  EXPECT_FALSE(loadout->charPosition->activeSelf());
  EXPECT_EQ(loadout->m_Character.get(), nullptr);
  EXPECT_FALSE(loadout->characterScrollList->activeSelf());
  EXPECT_FALSE(loadout->scrollSnapAccessories->enabled());
  EXPECT_EQ(ShownChildren(*loadout->characterIconConteiner), 0) << "the icons went back to their pools";
  EXPECT_EQ(ShownChildren(*loadout->itemConteiner), 0);
  EXPECT_TRUE(PoolManager::Instance()->PoolCollection().empty());
  // The pool manager is reached through a static instance and would otherwise still be there for
  // the next test.
  PoolManager::ResetForTests();
}

TEST_F(LoadOutTest, StartingARunMovesTheFirstTimeLevelFromOneToTwoAndSavesOnlyThen) {
  Enter();
  const struct { int before, after, saves; } cases[] = {{0, 0, 0}, {1, 2, 1}, {2, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    Data().SetFtueLevel(c.before);
    // Reset after the level is set, so that only saves made by StartGame() are counted. No frame
    // runs in this loop, so the three starts follow one another without waiting for the switch to
    // the run.
    saves = 0;
    loadout->StartGame();
    EXPECT_EQ(Data().ftueLevel(), c.after);
    EXPECT_EQ(saves, c.saves);
  }
}

TEST_F(LoadOutTest, ThemesCycleThroughTheOwnedOnesAndTheSelectorShowsOnlyForMoreThanOne) {
  Enter();
  Frames(1);
  // Only one theme is owned at first. The selector is looked at again in each tick, so adding a
  // second theme to the data shows it one frame later.
  EXPECT_FALSE(loadout->themeSelect->activeSelf());

  Data().themes() = {"The Great Canyon", "Desert"};
  Frames(1);
  EXPECT_TRUE(loadout->themeSelect->activeSelf());
  const struct {
    int dir, used;
    const char* shown;
  } steps[] = {{1, 1, "Desert"}, {1, 0, "The Great Canyon"}, {-1, 1, "Desert"}, {-1, 0, "The Great Canyon"}};
  for (const auto& step : steps) {
    loadout->ChangeTheme(step.dir);
    // The index changes at once, while the label follows in the next tick, hence the frame between
    // the two checks. The index counts within the owned themes: with two of them it goes 0, 1, 0
    // forwards and then 1, 0 backwards.
    EXPECT_EQ(Data().usedTheme(), step.used);
    Frames(1);
    EXPECT_EQ(loadout->themeNameDisplay->text, step.shown);
  }
}

TEST_F(LoadOutTest, AThemeNotYetInTheDatabaseIsShownOnceItArrives) {
  Data().themes() = {"The Great Canyon", "Lagoon"};
  Enter();
  Frames(1);
  // Index 1 is now in use, but no theme named "Lagoon" is found. The name and the icon are left as
  // they were, and the search goes on in later ticks.
  loadout->ChangeTheme(1);
  Frames(5);
  EXPECT_EQ(loadout->themeNameDisplay->text, "The Great Canyon") << "the label keeps what it showed";

  // Renaming the entry at the index in use lets the pending search succeed, without another call
  // to ChangeTheme().
  Data().themes()[1] = "Desert";  // the theme's content has arrived under the owned name
  Frames(2);
  EXPECT_EQ(loadout->themeNameDisplay->text, "Desert");
  EXPECT_EQ(loadout->themeIcon->sprite, themeIcons[1]);
}

TEST_F(LoadOutTest, TheThemeChosenInTheMenuIsTheThemeOfTheNextFirstRun) {
  Data().themes() = {"The Great Canyon", "Desert"};
  SceneObject* controllerObject = SceneObject::Create("Player");
  auto* controller = controllerObject->AddComponent<CharacterControllerDive>();
  controllerObject->SetActive(false);
  SceneObject* runObject = SceneObject::Create("RunManager");
  // Inactive before the component is added, so that the run begins only with the explicit Begin()
  // below, after the theme has been chosen.
  runObject->SetActive(false);
  auto* runManager = runObject->AddComponent<LevelManagerDive>();
  runManager->characterController = controller;
  runManager->characterColliderInstance = SceneObject::Create("Collider")->AddComponent<CharacterCollider>();
  Enter();
  Frames(1);

  loadout->ChangeTheme(1);
  // Nothing here hands the theme to the run manager directly. The menu's choice has to reach it
  // through shared state, and index 1 of the owned themes is "Desert".
  runManager->SetIsFirstRun(true);
  runManager->Begin();
  ASSERT_NE(runManager->CurrentTheme(), nullptr);
  EXPECT_EQ(runManager->CurrentTheme()->themeName, "Desert");
}

TEST_F(LoadOutTest, TheBackKeyClosesWhatIsOpenFirstMatchWins) {
  // What is open before the key, then what the key did.
  struct Case {
    const char* name;
    bool storeInteractable, room, halos, challenges, settings, deletion, quit, noConnection;
    int backToMain, challengeQuit, settingsQuit, halosQuit;
    bool quitAfter, deletionAfter, noConnectionAfter;
  };
  // Most rows also open things that come later in the order, to show that one key press has one
  // effect. In the "character room" row the challenges and the settings are open too, yet only the
  // room's button is clicked. A store button that is not interactable stops the key before
  // anything else, and get-halos comes before the room. With nothing open, the key brings up the
  // quit question.
  const Case cases[] = {
      {"store not interactable", false, true, false, true, true, false, false, false, 0, 0, 0, 0, false,
       false, false},
      {"character room", true, true, false, true, true, false, false, false, 1, 0, 0, 0, false, false, false},
      {"get-halos over the room", true, true, true, false, false, false, false, false, 0, 0, 0, 1, false,
       false, false},
      {"challenges", true, false, false, true, true, false, false, false, 0, 1, 0, 0, false, false, false},
      {"settings", true, false, false, false, true, false, false, false, 0, 0, 1, 0, false, false, false},
      {"deletion over the settings", true, false, false, false, true, true, false, false, 0, 0, 0, 0, false,
       false, false},
      {"get-halos", true, false, true, false, false, false, false, false, 0, 0, 0, 1, false, false, false},
      {"quit question", true, false, false, false, false, false, true, false, 0, 0, 0, 0, false, false,
       false},
      {"no connection", true, false, false, false, false, false, false, true, 0, 0, 0, 0, false, false,
       false},
      {"nothing open", true, false, false, false, false, false, false, false, 0, 0, 0, 0, true, false, false},
  };
  Enter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row sets everything again, because the menu is entered only once and a row would
    // otherwise inherit what the one before it left open. The first row, for instance, closes
    // nothing.
    backToMainClicks = challengeQuitClicks = settingsQuitClicks = halosQuitClicks = 0;
    loadout->quitConfirmationPopup->SetActive(c.quit);
    loadout->noConnectionMessege->SetActive(c.noConnection);
    loadout->storeButton->SetInteractable(c.storeInteractable);
    loadout->InCharacterRoom(c.room);
    loadout->getHalosMessage->SetActive(c.halos);
    loadout->challengePopup->sceneObject().SetActive(c.challenges);
    loadout->settingPopup->sceneObject().SetActive(c.settings);
    loadout->settingPopup->confirmationPopup->sceneObject().SetActive(c.deletion);
    input->TapKey(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(backToMainClicks, c.backToMain);
    EXPECT_EQ(challengeQuitClicks, c.challengeQuit);
    EXPECT_EQ(settingsQuitClicks, c.settingsQuit);
    EXPECT_EQ(halosQuitClicks, c.halosQuit);
    EXPECT_EQ(loadout->quitConfirmationPopup->activeSelf(), c.quitAfter);
    EXPECT_EQ(loadout->noConnectionMessege->activeSelf(), c.noConnectionAfter);
    EXPECT_EQ(loadout->settingPopup->confirmationPopup->sceneObject().activeSelf(), c.deletionAfter);
  }
}

TEST_F(LoadOutTest, TheShopIsLoadedOverTheMenuAndItsCloseBringsTheMenuBackUnchanged) {
  Data().characters() = {"Ad", "Zizur"};
  Enter();
  Frames(1);
  loadout->ChangeCharacterNew(2);
  Frames(4);
  SceneObject* model = loadout->m_Character.get();
  ASSERT_NE(model, nullptr);
  Data().SetUsedCharacter(1);  // the strip's index is kept apart from the player data's

  // Catches the messages of the failing shop load that is expected here.
  LogCapture log;
  loadout->GoToStore();
  // Opening the shop writes the strip's index, 2, over the 1 set in the data, so the shop starts
  // from the character on show.
  EXPECT_EQ(Data().usedCharacter(), 2);
  EXPECT_EQ(Opacity(*loadout), 0.0f);
  Frames(3);  // the shop scene is not in this content: its load fails and the menu goes on
  EXPECT_EQ(manager->topState(), loadout);

  loadout->Refresh(true);
  EXPECT_EQ(Opacity(*loadout), 1.0f);
  // The same object as before, so coming back neither reloads nor replaces the model.
  EXPECT_EQ(loadout->m_Character.get(), model);
  EXPECT_EQ(loadout->charNameDisplay->text, "Zizur");
  EXPECT_TRUE(loadout->storeButton->interactable());
}

namespace {

// The shop scene as the back key sees it: it closes on the key and refreshes the menu, earlier in
// the frame than the menu's own tick.
class ShopClosingOnBack : public engine::Component {
  NIMBORA_COMPONENT(ShopClosingOnBack)
 public:
  // Must be set before the first back key, since Update() uses it without a check.
  LoadOutStateDive* menu = nullptr;
  // Makes the shop answer one back key only. The second press in the test passes it by and reaches
  // the menu.
  bool open = true;
  void Update() override {
    if (!open || !Input::GetKeyDown(KeyCode::Escape)) return;
    open = false;
    menu->Refresh(true);
  }
  static void Reflect(engine::TypeBuilder<ShopClosingOnBack>&) {}
};
NIMBORA_REGISTER_LOCAL_COMPONENT(ShopClosingOnBack, "ShopClosingOnBack", engine::Component)

}  // namespace

TEST_F(LoadOutTest, TheBackKeyClosesTheLeaderboardBeforeAnythingBelowIt) {
  SceneObject* board = SceneObject::Create("Leaderboard");
  loadout->leaderboardPanel = board->AddComponent<LeaderboardDive>();
  Enter();
  // Opened as well, so that a key which got past the leaderboard would show up as a click on the
  // settings' quit button.
  loadout->settingPopup->sceneObject().SetActive(true);
  input->TapKey(KeyCode::Escape);
  Frames(1);
  EXPECT_FALSE(board->activeSelf());
  EXPECT_EQ(settingsQuitClicks, 0) << "the settings below stay open";
  EXPECT_FALSE(loadout->quitConfirmationPopup->activeSelf());
}

TEST_F(LoadOutTest, TheBackKeyThatClosesTheShopIsNotTheMenus) {
  auto* shop = SceneObject::Create("Shop scene")->AddComponent<ShopClosingOnBack>();
  shop->menu = loadout;
  Enter();
  Frames(1);
  LogCapture log;  // the shop scene itself is not in this content
  loadout->GoToStore();
  EXPECT_FALSE(loadout->storeButton->interactable()) << "the shop has the back key while it is open";

  // Both react within this single frame. The shop's Update() runs first and its Refresh(true)
  // makes the store button interactable again, so by the menu's tick that button no longer holds
  // the key back. The menu still has to ignore the press, or the quit question would open as the
  // shop closes.
  input->TapKey(KeyCode::Escape);
  Frames(1);
  ASSERT_FALSE(shop->open);
  EXPECT_TRUE(loadout->storeButton->interactable());
  EXPECT_FALSE(loadout->quitConfirmationPopup->activeSelf()) << "the key closed the shop only";

  input->TapKey(KeyCode::Escape);
  Frames(1);
  EXPECT_TRUE(loadout->quitConfirmationPopup->activeSelf()) << "the next back key is the menu's again";
}

TEST_F(LoadOutTest, TheLeaderboardOpensWhenSignedInOrAfterASuccessfulSignIn) {
  GamesService& games = GamesService::Get();
  games.Activate();
  Enter();
  const struct {
    const char* name;
    bool signedIn, signInSucceeds;
    int boards;
    bool noConnection;
  } cases[] = {{"signed in", true, true, 1, false},
               {"signs in", false, true, 1, false},
               {"sign-in fails", false, false, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The service is shared by the rows, so each starts signed out, whatever the row before ended
    // with.
    games.SignOut();
    if (c.signedIn) {
      games.Authenticate({});
      Frames(40);
    }
    games.SetSignInSucceeds(c.signInSucceeds);
    loadout->noConnectionMessege->SetActive(false);
    // The counter keeps growing over the rows, so the difference is compared and not the total.
    const int before = games.leaderboardScreenShows();
    loadout->Openleaderboard();
    // Signing in takes some frames to answer. Only then does either the board open or the
    // no-connection message appear.
    Frames(40);
    EXPECT_EQ(games.leaderboardScreenShows() - before, c.boards);
    EXPECT_EQ(loadout->noConnectionMessege->activeSelf(), c.noConnection);
  }
}

TEST_F(LoadOutTest, QuittingSavesTheStripPageOfTheShownAccessory) {
  Enter();
  Frames(1);
  // Key 2 is at position 0 of the fitting ones, and the "none" page puts it on page 1. That is why
  // the saved index below is 1 while the accessory is 2.
  loadout->ChangeAccessory(1);  // Ad's first fitting accessory, key 2
  loadout->ApplicationQuit();
  EXPECT_TRUE(Application::IsQuitRequested());
  // The request is static state and would carry over into later tests. It also saves nothing by
  // itself as far as this test counts: the counter is reset next, and the one save belongs to the
  // engine's quit message.
  Application::ResetQuitRequest();
  saves = 0;
  engine.SendApplicationQuit();
  EXPECT_EQ(saves, 1);

  // Dropping and recreating the instance forces the values to be read from the save, not from
  // memory.
  PlayerDataDive::DestroyInstance();
  PlayerDataDive::Create();
  EXPECT_EQ(Data().accessorySelectorIndex(), 1);
  EXPECT_EQ(Data().usedAccessory(), 2);
}

TEST_F(LoadOutTest, AfterADataDeletionTheMenuIsRebuiltFromTheNewSave) {
  Data().characters() = {"Ad", "Zizur"};
  Data().themes() = {"The Great Canyon", "Desert"};
  // Character, accessory, theme and score are all set away from a new save's values, so that each
  // reset can be seen.
  Data().SetUsedCharacter(2);
  Data().SetUsedAccessory(0);
  Data().SetUsedTheme(1);
  Data().SetBestScoreValue(900);
  Enter();
  Frames(1);
  ASSERT_EQ(loadout->charNameDisplay->text, "Zizur");
  Shop* shop = SceneObject::Create("Character room")->AddComponent<Shop>();
  shop->gameState = loadout;
  loadout->shop = shop;
  // The room takes over the current choice, character 2 with accessory 0, during this frame. The
  // reset below needs it to have something to undo.
  Frames(1);
  ASSERT_EQ(shop->currentSelectedCharacter, 2);
  ASSERT_EQ(shop->currentSelectedAccessory, 0);

  PlayerDataDive::NewSave();
  // The order matters: the new save first, then the reset, which clears the shown values and hides
  // the strip, and last Refresh(), which builds the menu again from the new data.
  loadout->ResetCharacterAndAccessories();
  EXPECT_EQ(shop->currentSelectedCharacter, 0) << "the room's confirmed choice starts anew too";
  EXPECT_EQ(shop->currentSelectedAccessory, -1);
  EXPECT_EQ(loadout->scoreText->text, "SCORE 0");
  EXPECT_EQ(loadout->distanceText->text, "0 M");
  EXPECT_FALSE(loadout->characterScrollList->activeSelf());
  loadout->Refresh(false);
  Frames(1);
  EXPECT_EQ(Data().usedCharacter(), 0);
  EXPECT_EQ(Data().usedAccessory(), -1);
  EXPECT_EQ(Data().usedTheme(), 0);
  EXPECT_EQ(loadout->charNameDisplay->text, "Ad");
  EXPECT_EQ(loadout->themeNameDisplay->text, "The Great Canyon");
  EXPECT_EQ(loadout->accesoryNameDisplay->text, "None");
  // Three characters give three icons; six would mean that the old ones were still on show.
  // "Zizur" is no longer owned, so its mark is "none". The accessory strip has three pages again:
  // none, 2 and 5.
  EXPECT_EQ(ShownChildren(*loadout->characterIconConteiner), 3) << "the old icons went back first";
  EXPECT_EQ(CharacterMarks(), (std::vector<std::string>{"in use", "none", "none"}));
  EXPECT_EQ(ShownChildren(*loadout->itemConteiner), 3);
}

TEST_F(LoadOutTest, LeavingForTheRunHandsOverTheChosenRulesOnce) {
  Enter();
  Frames(1);
  SceneObject* holder = SceneObject::Create("Run rules");
  holder->SetActive(false);  // only the hand-over is looked at, not the state's own start
  auto* runState = holder->AddComponent<GameStateDive>();
  const auto singleLife = std::make_shared<SingleLifeDive>();
  loadout->SetModifier(singleLife);

  // Called directly and not through the manager, so the same menu can be left twice. The first
  // call passes the rules on and puts default ones in their place, which the second call then
  // hands over.
  loadout->Exit(runState);
  EXPECT_EQ(runState->currentModifier, singleLife);
  loadout->Exit(runState);
  ASSERT_NE(runState->currentModifier, nullptr);
  EXPECT_NE(runState->currentModifier, singleLife) << "the next run plays by the default rules again";
}
