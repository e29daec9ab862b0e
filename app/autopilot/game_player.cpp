#include "app/autopilot/game_player.h"

#include <string>

#include "engine/services/advertisement.h"
#include "engine/ui/button.h"
#include "game/character/character_controller_dive.h"
#include "game/frame/game_manager.h"
#include "game/run/level_manager_dive.h"

namespace autopilot {

namespace {

// A screen takes a moment to answer a tap (a popup closes, a state switches): this many frames.
constexpr int kSettleFrames = 6;
// An advert that ended without paying leaves the popup open: decline after this many frames.
constexpr int kAdvertPatienceFrames = 30;

constexpr const char* kRunButton = "Loadout Canvas/Run";
constexpr const char* kLoadoutChallenges = "Loadout Canvas/Challenges/Window/Close";
constexpr const char* kSelectButtons[] = {
    "Run Canvas/HUD/Selector/Select 1", "Run Canvas/HUD/Selector/Select 2",
    "Run Canvas/HUD/Selector/Select 3", "Run Canvas/HUD/Selector/Select 4",
    "Run Canvas/HUD/Selector/Select 5"};
constexpr const char* kUseHeld = "Run Canvas/HUD/Inventory";
constexpr const char* kResume = "Run Canvas/Pause Menu/Resume";
constexpr const char* kSecondChancePopup = "Run Canvas/Second Chance";
constexpr const char* kPremiumForLife = "Run Canvas/Second Chance/Window/Premium For Life";
constexpr const char* kAdsForLife = "Run Canvas/Second Chance/Window/Ads For Life";
constexpr const char* kNoThanks = "Run Canvas/Second Chance/Window/No Thanks";
constexpr const char* kGameOverChallenges = "Game Over Canvas/Challenges/Window/Close";
constexpr const char* kRunAgain = "Game Over Canvas/Run Again";

const AState* TopState() {
  const GameManager* game = GameManager::Instance();
  return game ? game->topState() : nullptr;
}

}  // namespace

const char* ToString(SecondChance choice) {
  switch (choice) {
    case SecondChance::Premium:
      return "premium";
    case SecondChance::Advert:
      return "advert";
    case SecondChance::None:
      break;
  }
  return "none";
}

bool ParseSecondChance(std::string_view text, SecondChance& choice) {
  for (SecondChance c : {SecondChance::None, SecondChance::Premium, SecondChance::Advert})
    if (text == ToString(c)) {
      choice = c;
      return true;
    }
  return false;
}

GamePlayer::GamePlayer(engine::ScriptedInputSource& input, uint32_t seed, SecondChance choice,
                       PilotSkill skill)
    : m_presser(input), m_pilot(input, seed, skill), m_choice(choice) {}

engine::SceneObject* GamePlayer::Tappable(std::string_view path) {
  engine::SceneObject* object = engine::SceneObject::Find(path);
  if (!object || !object->activeInHierarchy()) return nullptr;
  const engine::Button* button = object->GetComponent<engine::Button>();
  return button && button->IsInteractable() ? object : nullptr;
}

bool GamePlayer::Shown(std::string_view path) {
  const engine::SceneObject* object = engine::SceneObject::Find(path);
  return object && object->activeInHierarchy();
}

void GamePlayer::Tap(engine::SceneObject& button) {
  m_presser.Press(button);
  m_waitFrames = kSettleFrames;
}

void GamePlayer::Update(float dt) {
  m_presser.Update();
  // Steering comes first: it also lets the device lie flat whenever no run is moving.
  m_pilot.Update(dt);
  if (m_waitFrames > 0) {
    --m_waitFrames;
    return;
  }
  const AState* top = TopState();
  if (!top) return;
  switch (top->GetName()) {
    case GameStateName::LOADOUT:
      InLoadout();
      break;
    case GameStateName::GAME:
      InRun();
      break;
    case GameStateName::GAMEOVER:
      InGameOver();
      break;
  }
}

void GamePlayer::InLoadout() {
  m_advertAsked = false;
  if (engine::SceneObject* close = Tappable(kLoadoutChallenges))
    Tap(*close);
  else if (engine::SceneObject* run = Tappable(kRunButton))
    Tap(*run);
}

void GamePlayer::InRun() {
  const LevelManagerDive* run = LevelManagerDive::Instance();
  if (!run) return;
  if (run->IsMoving()) {
    m_advertAsked = false;
    const CharacterControllerDive* controller = run->characterController.get();
    // A power-up held from the selector is used as soon as the dive is under way.
    if (controller && controller->inventory && controller->CurrentLife() > 0)
      if (engine::SceneObject* use = Tappable(kUseHeld)) Tap(*use);
    return;
  }
  if (Shown(kSecondChancePopup)) {
    OnSecondChance();
    return;
  }
  // Paused (the game was left for a while): back to the dive.
  if (engine::SceneObject* resume = Tappable(kResume)) {
    Tap(*resume);
    return;
  }
  m_framesOnPopup = 0;
  // The selector offers the power-ups owned before a fresh run's countdown: take the first.
  if (!run->IsRerun() && run->TimeToStart() < 0.0f)
    for (const char* path : kSelectButtons)
      if (engine::SceneObject* select = Tappable(path)) {
        Tap(*select);
        return;
      }
}

void GamePlayer::OnSecondChance() {
  ++m_framesOnPopup;
  engine::SceneObject* decline = Tappable(kNoThanks);
  switch (m_choice) {
    case SecondChance::Premium:
      if (engine::SceneObject* buy = Tappable(kPremiumForLife)) {
        Tap(*buy);
        return;
      }
      break;
    case SecondChance::Advert:
      if (!m_advertAsked) {
        if (engine::SceneObject* watch = Tappable(kAdsForLife)) {
          m_advertAsked = true;
          m_framesOnPopup = 0;
          Tap(*watch);
          return;
        }
        break;
      }
      // Watching: the popup closes when the advert pays; one that did not leaves it open.
      if (engine::Advertisement::Get().isShowing() || m_framesOnPopup < kAdvertPatienceFrames) return;
      break;
    case SecondChance::None:
      break;
  }
  if (decline) Tap(*decline);
}

void GamePlayer::InGameOver() {
  m_advertAsked = false;
  if (engine::SceneObject* close = Tappable(kGameOverChallenges))
    Tap(*close);
  else if (m_playAgain)
    if (engine::SceneObject* again = Tappable(kRunAgain)) Tap(*again);
}

}  // namespace autopilot
