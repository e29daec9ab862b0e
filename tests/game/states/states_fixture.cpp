/*
 * Builds the scene the run-state tests play in and offers the helpers that drive it. SetUp puts
 * the loadout, in-run and game-over states on one inactive object, wires the widgets and shared
 * manager, scene loader and challenges popup into them, and activates that object once the game
 * manager has its catalogue and state list. A test then goes through EnterRun, UntilMoving and Die
 * in that order, each relying on where the one before left the run. The save counter starts after
 * the set-up's own save.
 */
#include "game/states/states_fixture.h"

#include <memory>

#include "engine/files/atomic_file_writer.h"
#include "game/challenges/ads_for_challenge.h"
#include "game/challenges/challenge_entry.h"
#include "game/frame/pool_manager.h"
#include "game/powerups/consumable_database.h"
#include "game/powerups/powerup_icon.h"

NIMBORA_REGISTER_LOCAL_COMPONENT(StatesTestLoadout, "StatesTestLoadout", AState)

void StatesTestLoadout::Exit(AState*) {
  // Only the registry's map is emptied; the registry itself stays, and with no instance there is
  // nothing to do.
  if (PoolManager* registry = PoolManager::Instance()) registry->PoolCollection().clear();
}

StatesFixture::StatesFixture() {
  // Written in the constructor because GoogleTest runs it before SetUp, so the settings are on
  // disk before the states are built. The two board ids must stay equal to kBestBoard and
  // kDistanceBoard, or BoardValue would look at boards the game does not post to.
  content.Write("services.json", R"({"leaderboards": {"leaderboard_highscores": "test.best_score",
                                                        "leaderboard_distance": "test.best_distance"}})");
}

engine::Button* StatesFixture::Button(const std::string& name, engine::Transform* parent) {
  engine::SceneObject* object = engine::SceneObject::Create(name);
  // Without a parent the object stays where Create puts it.
  if (parent) object->transform().SetParent(parent, false);
  object->AddComponent<engine::Image>();
  return object->AddComponent<engine::Button>();
}

engine::Text* StatesFixture::Label(const std::string& name) {
  return engine::SceneObject::Create(name)->AddComponent<engine::Text>();
}

engine::Animator* StatesFixture::MakeAnimator(const std::string& name) {
  auto controllerAsset = std::make_shared<engine::AnimatorController>();
  // The asset gets these three triggers as parameters and no states or clips, enough for code that
  // sets a trigger by name or by hash.
  for (const char* trigger : {"HelpHand", "InventoryOpenAnimation", "InventoryCloseAnimation"})
    controllerAsset->parameters.push_back(
        {trigger, engine::Animator::StringToHash(trigger), engine::AnimatorParameterType::Trigger});
  auto* animator = engine::SceneObject::Create(name)->AddComponent<engine::Animator>();
  animator->controller = controllerAsset;
  return animator;
}

void StatesFixture::SetUp() {
  RunFixture::SetUp();
  // The catalogue and the pool registry are reached through static calls, so what an earlier test
  // left in them is dropped before this scene fills them again.
  ConsumableDatabase::ResetForTests();
  PoolManager::ResetForTests();
  AddPart(0, 30);
  AddPart(0, 30);
  Build();
  // Two catalogue power-ups of their own types, so that two can run at once.
  powerUp->type = ConsumableType::COIN_MAG;
  powerUp->duration = 10.0f;
  engine::SceneObject* doubler = engine.CreateTemplateRoot("Doubler");
  auto* doublerPowerUp = doubler->AddComponent<TestPowerUp>();
  doublerPowerUp->type = ConsumableType::SCORE_MULTIPLAYER;

  iconTemplate = engine.CreateTemplateRoot("PowerupIcon");
  auto* iconWidget = iconTemplate->AddComponent<PowerupIcon>();
  iconWidget->icon = iconTemplate->AddComponent<engine::Image>();

  engine::SceneObject* loaderObject = engine::SceneObject::Create("Loader");
  auto* loader = loaderObject->AddComponent<SceneLoader>();

  engine::SceneObject* states = engine::SceneObject::Create("States");
  // Kept inactive while the states are added and wired, so nothing that runs on activation meets a
  // widget pointer that is still null.
  states->SetActive(false);
  loadout = states->AddComponent<StatesTestLoadout>();
  dive = states->AddComponent<GameStateDive>();
  over = states->AddComponent<GameOverStateDive>();

  dive->levelManager = manager;
  dive->sceneLoader = loader;
  dive->canvas = engine::SceneObject::Create("Run Canvas");
  dive->wholeUI = engine::SceneObject::Create("HUD");
  dive->pauseMenu = engine::SceneObject::Create("Pause Menu");
  dive->pauseButton = Button("Pause");
  dive->gameOverPopup = engine::SceneObject::Create("Second Chance");
  dive->premiumForLifeButton = Button("Premium For Life");
  dive->premiumCurrencyOwned = Label("Premium Owned");
  dive->coinText = Label("Coins");
  dive->premiumText = Label("Premium");
  dive->scoreText = Label("Score");
  dive->distanceText = Label("Distance");
  dive->multiplierText = Label("Multiplier");
  dive->countdownText = Label("Countdown");
  dive->powerupZone = engine::SceneObject::Create("Power-up Zone");
  dive->lifeHeartContainer = engine::SceneObject::Create("Hearts");
  // The hearts become children of the container in index order, 0 to 3, each with its own image.
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject* heart = engine::SceneObject::Create("Heart " + std::to_string(i));
    heart->transform().SetParent(&dive->lifeHeartContainer->transform(), false);
    heart->AddComponent<engine::Image>();
  }
  engine::SceneObject* holder = engine::SceneObject::Create("Inventory");
  engine::SceneObject* inventoryIcon = engine::SceneObject::Create("Inventory Icon");
  inventoryIcon->transform().SetParent(&holder->transform(), false);
  dive->inventoryIcon = inventoryIcon->AddComponent<engine::Image>();
  // Counting starts at 1, so type 0 gets no button and the button for type t sits at index t - 1:
  // type 1 is at index 0, type 3 at index 2. MAX_COUNT itself is excluded.
  for (int type = 1; type < static_cast<int>(ConsumableType::MAX_COUNT); ++type)
    dive->powerUpsButtons.push_back(Button("Select " + std::to_string(type)));
  dive->powerUpAnimator = MakeAnimator("Selector");
  dive->helpHandAnimator = MakeAnimator("Help Hand");
  dive->powerupIconTemplate = iconWidget;

  engine::SceneObject* popup = engine::SceneObject::Create("Challenges");
  // Unlike the states object, the popup is still inactive when SetUp ends; a test has to open it.
  popup->SetActive(false);
  challenges = popup->AddComponent<ChallengeUI>();
  challenges->challengePlace = engine::SceneObject::Create("Place");
  challenges->challengePlace->transform().SetParent(&popup->transform(), false);
  engine::SceneObject* row = engine.CreateTemplateRoot("ChallengeRow");
  auto* entry = row->AddComponent<ChallengeEntry>();
  // Each part is parented to the row template, so the texts and the button the entry points to all
  // lie in the row's own hierarchy.
  auto rowPart = [&](const char* name) {
    engine::SceneObject* part = engine::SceneObject::Create(name);
    part->transform().SetParent(&row->transform(), false);
    return part;
  };
  entry->descText = rowPart("Desc")->AddComponent<engine::Text>();
  entry->rewardText = rowPart("Reward")->AddComponent<engine::Text>();
  entry->progressText = rowPart("Progress")->AddComponent<engine::Text>();
  engine::SceneObject* claim = rowPart("Claim");
  claim->AddComponent<engine::Image>();
  entry->claimButton = claim->AddComponent<engine::Button>();
  entry->background = row->AddComponent<engine::Image>();
  challenges->entryTemplate = entry;
  challenges->addChallengeTemplate =
      engine.CreateTemplateRoot("AddChallenge")->AddComponent<AdsForChallenge>();

  over->levelManager = manager;
  over->sceneLoader = loader;
  over->canvas = engine::SceneObject::Create("Game Over Canvas");
  over->runButton = Button("Run Again");
  over->storeButton = Button("Store");
  over->challengePopup = challenges;
  over->scoreCount = Label("Score Count");
  over->distance = Label("Distance Count");
  over->coinCount = Label("Coin Count");
  over->characterLogo = engine::SceneObject::Create("Logo")->AddComponent<engine::Image>();
  over->noConnectionMessege = engine::SceneObject::Create("No Connection");
  over->noConnectionMessege->SetActive(false);

  game = states->AddComponent<GameManager>();
  game->theDive = true;
  // Both the catalogue and the state list have to be filled before the object is activated below.
  game->m_ConsumableDatabase.consumbales = {powerUp, doublerPowerUp};
  game->states = {loadout, dive, over};
  states->SetActive(true);

  ads().Initialize("test-game", true);
  // Saved before the hook is installed, so this write is not counted and saves is still 0 when the
  // test body begins.
  ASSERT_TRUE(player->Save());
  // The hook is told of each step of a write; counting the rename alone makes one save count once.
  engine::AtomicFileWriter::SetStepHook([this](engine::FileWriteStep step) {
    if (step == engine::FileWriteStep::Rename) ++saves;
  });
}

void StatesFixture::EnterRun() {
  // Steps no frame itself; the caller follows with Frames or UntilMoving.
  game->SwitchState(GameStateName::GAME);
}

void StatesFixture::UntilMoving() {
  // The limit of 200 frames turns a run that never starts moving into a failed assertion instead
  // of an endless loop.
  for (int i = 0; i < 200 && !manager->IsMoving(); ++i) Frames(1);
  ASSERT_TRUE(manager->IsMoving());
}

void StatesFixture::Die() {
  controller->SetCurrentLife(0);
  // One frame lets the run state notice the lost life; finished() must hold before the pause is
  // stepped through.
  Frames(1);
  ASSERT_TRUE(dive->finished());
  engine.StepFrames(40, kFrame);  // more than the death pause
}

long long StatesFixture::BoardValue(const char* board) const {
  // Ranked lists every player's score, so the entry is picked by player id and not by its place.
  for (const auto& score : engine::GamesService::Get().store().Ranked(board))
    if (score.playerId == "local-player") return score.value;
  return -1;
}

// Made by hand and not taken from the catalogue, so each test can choose the duration. Type and
// duration are set before Started, and the power-up joins the character's list only after it, so
// the next frame finds it already running.
TestPowerUp* StatesFixture::ActivePowerUp(ConsumableType type, float duration) {
  engine::SceneObject* object =
      engine::SceneObject::Create("Active " + std::to_string(static_cast<int>(type)));
  auto* active = object->AddComponent<TestPowerUp>();
  active->type = type;
  active->duration = duration;
  active->Started(*controller);
  controller->Consumables().push_back(active);
  return active;
}
