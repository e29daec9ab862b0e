#include "game/run/level_manager_dive.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "game/audio/interface_sounds.h"
#include "game/audio/sound_manager.h"
#include "game/character/character.h"
#include "game/character/character_collider.h"
#include "game/character/character_controller_dive.h"
#include "game/character/character_fx_container.h"
#include "game/data/player_data_dive.h"
#include "game/frame/data_manager.h"
#include "game/frame/game_manager.h"
#include "game/run/practice_run.h"
#include "game/states/game_state_dive.h"

using RuraDARizoravor::Data::DataManager;

namespace {

size_t CompleteChallenges(PlayerDataDive& player) {
  const auto& challenges = player.challenges();
  return static_cast<size_t>(std::count_if(challenges.begin(), challenges.end(),
                                           [](const auto& c) { return c && c->isComplete(); }));
}

}  // namespace

void LevelManagerDive::Awake() {
  m_ScoreAccum = 0.0f;
  s_Instance = this;
}

void LevelManagerDive::OnDestroy() {
  // Another manager may have taken the static slot in its Awake, so only the current holder clears
  // it.
  if (s_Instance == this) s_Instance = nullptr;
}

// Copies the chosen character into the slot and wires it to the controller, using index 0 for
// character and accessory when there is no player data. The caller must have checked that the
// controller is set. False means that no copy was made.
bool LevelManagerDive::CreateCharacter() {
  CharacterControllerDive& controller = *characterController;
  DataManager* data = DataManager::Instance();
  const std::vector<engine::Ref<Character>>* characters =
      data && data->CharacterDatabase() ? data->CharacterDatabase()->GetCharacterFromLibraryDirect()
                                        : nullptr;
  const PlayerDataDive* player = PlayerDataDive::Instance();
  const int used = player ? player->usedCharacter() : 0;
  if (!characters || used < 0 || used >= static_cast<int>(characters->size()) || !(*characters)[used]) {
    engine::Log::Error("Can't find the character " + std::to_string(used) + " to start a run with", this);
    return false;
  }
  engine::SceneObject* copy =
      engine::Instantiate((*characters)[used]->sceneObject(), engine::Vec3(0.0f), engine::IdentityRotation());
  if (controller.characterSlot) copy->transform().SetParent(&controller.characterSlot->transform(), false);
  Character* character = copy->GetComponent<Character>();
  character->SetupAccesory(player ? player->usedAccessory() : 0);
  controller.character = character;

  if (characterAnchor) {
    characterAnchor->connectedBody = copy->GetComponent<engine::Rigidbody2D>();
    if (!characterAnchor->connectedBody) engine::Log::Error("Player not found!!!", this);
  }
  AddCharacterFxsz(*copy);
  // The collider's settings are authored on a separate instance, so the new character gets its own
  // component filled from that one.
  if (characterColliderInstance) {
    controller.characterCollider =
        static_cast<CharacterCollider*>(GetCopyOf(*characterColliderInstance, *copy));
  }
  controller.levelManager = this;
  // Comes after the links to the character, collider and run manager are set, so that Init can use
  // them.
  controller.Init();
  controller.CheatInvincible(invincible);
  return true;
}

void LevelManagerDive::Begin() {
  if (!characterController) {
    engine::Log::Error("The run manager has no character controller", this);
    return;
  }
  CharacterControllerDive& controller = *characterController;
  PlayerDataDive* player = PlayerDataDive::Instance();
  // A rerun skips this block, so character, theme, coins, score and distance carry on as they
  // were.
  if (!m_Rerun) {
    m_TotalWorldDistance = 0.0f;
    controller.sceneObject().SetActive(true);
    if (!CreateCharacter()) return;
    if (firstRun) {
      DataManager* data = DataManager::Instance();
      const std::vector<std::string>* owned = player ? &player->themes() : nullptr;
      const int used = player ? player->usedTheme() : 0;
      const PracticeChoice* practice = PracticeRun::Current();
      // A practice choice goes before the player's theme. The saved index is checked against the
      // owned list: with 2 themes, an index of 2 or -1 selects none.
      std::string name;
      if (practice)
        name = practice->theme;
      else if (owned && used >= 0 && used < static_cast<int>(owned->size()))
        name = (*owned)[static_cast<size_t>(used)];
      const ThemeDataDive* theme =
          data && data->ThemeDatabase() ? data->ThemeDatabase()->GetThemeData(name) : nullptr;
      if (!theme) {
        engine::Log::Error("Can't find the theme '" + name + "' to start a run with", this);
        return;
      }
      LoadTheme(practice ? PracticeView(*theme, practice->part) : *theme);
    }
    sceneObject().SetActive(true);
    controller.SetCoins(0);
    controller.SetPremium(0);
    m_Score = 0;
    m_ScoreAccum = 0.0f;
    if (player) player->StartChallenges(*this);
  }
  // No collection is asked for here: every object of a run lives in the pools made above, which
  // own their copies until ClearPoolDestroyObjects destroys them.
  controller.Begin();
}

void LevelManagerDive::LoadTheme(const ThemeDataDive& theme) {
  m_CurrentThemeData = theme;
  m_HasTheme = true;
  levelPartsAmount = static_cast<int>(m_CurrentThemeData.LevelParts.levelPartsAll.size());
  // One empty record per level part; records saved for an earlier theme are discarded.
  savedCollection.assign(static_cast<size_t>(levelPartsAmount), StLevelPartCollection{});
  // Runs last, once the theme, the part count and the records are in place.
  FillPool();
}

void LevelManagerDive::StartCountdown() {
  if (countdownSound) countdownSound->SetActive(true);
  StartRoutine("WaitToStart", WaitToStart());
}

engine::Routine LevelManagerDive::WaitToStart() {
  m_TimeToStart = k_CountdownToStartLength;
  while (m_TimeToStart >= 0.0f) {
    co_await engine::NextFrame{};
    m_TimeToStart -= engine::Time::DeltaTime() * k_CountdownSpeed;
  }
  // Replaces the last frame's overshoot, so the value left behind does not depend on frame length.
  m_TimeToStart = -1.0f;
  CharacterControllerDive* controller = characterController.get();
  // Only a rerun begins with a spell of invincibility; a first start goes without.
  if (m_Rerun && controller && controller->characterCollider)
    controller->characterCollider->SetInvincible(3.0f);
  // The pause button is shown and enabled once the countdown is over, and only if the dive state
  // is on top and has one.
  if (GameManager* game = GameManager::Instance())
    if (auto* dive = dynamic_cast<GameStateDive*>(game->topState()); dive && dive->pauseButton) {
      dive->pauseButton->sceneObject().SetActive(true);
      dive->pauseButton->SetInteractable(true);
    }
  if (controller) controller->StartRunning();
  StartMove(true);
}

void LevelManagerDive::StartMove(bool isRestart) {
  m_IsMoving = true;
  if (!isRestart) return;
  // With a minimum of 10, a speed of 16 drops to 11 while 15 stays, so this cut cannot end below
  // the minimum.
  if (m_Speed > minSpeed + 5.0f) {
    m_Speed -= 5.0f;
    m_ScoreSpeed -= 5.0f;
  }
  if (firstRun) FreshStart();
  if (rerunAfterGameOver) {
    FreshStart();
    rerunAfterGameOver = false;
  }
}

void LevelManagerDive::FreshStart() {
  m_Speed = m_ScoreSpeed = minSpeed;
  const std::vector<int>& counts = m_CurrentThemeData.LevelParts.countStageParts;
  random = tempRandom = engine::Random::Range(0, counts.empty() ? 0 : counts[0]);
  currentLevelPart = 0;
  GetLevelPart();
  if (static_cast<size_t>(currentLevelPart) < movedTrolleys.size())
    if (engine::SceneObject* trolley = movedTrolleys[static_cast<size_t>(currentLevelPart)].trolley.get()) {
      RaiseFirstPart(*trolley);
      trolley->SetActive(true);
    }
  firstRun = false;
  canFree = true;
}

void LevelManagerDive::RaiseFirstPart(engine::SceneObject& trolley) {
  if (firstPartGap <= 0.0f || !characterController) return;
  // Raised as if the world had already moved: the next part still follows once this one has
  // risen past its length, so the parts join as they always do. Never lowered below the origin.
  const float rise = characterController->transform().position().y - firstPartGap;
  if (rise > 0.0f)
    trolley.transform().SetPosition(trolley.transform().position() + engine::Vec3(0.0f, rise, 0.0f));
}

void LevelManagerDive::Hit() {
  m_ScoreSpeed = minSpeed;
  // Below zero the world would rise backwards, and the score and distance with it.
  m_Speed = std::max(0.0f, m_Speed - 2.0f);
}

void LevelManagerDive::Update() {
  if (!m_IsMoving) return;
  const float dt = engine::Time::DeltaTime();
  AdvanceLevelPart();
  ReleasePickups();
  RecycleTrolley();

  const float d = m_Speed * dt / 3.0f;
  m_ScoreAccum += d;
  const int n = static_cast<int>(std::floor(m_ScoreAccum));
  if (n != 0) {
    m_Score += n * m_Multiplier;
    m_ScoreAccum -= static_cast<float>(n);
  }
  m_TotalWorldDistance += d;

  m_TimeSincePowerup += dt;
  m_TimeSinceLastPremium += dt;

  if (m_Speed < maxSpeed) {
    m_Speed += dt * k_Acceleration;
    m_ScoreSpeed += dt * k_Acceleration;
  } else {
    m_Speed = m_ScoreSpeed = maxSpeed;
  }

  // Clamped before the cast: a float beyond int's range has no int value at all.
  const float steps = std::floor(FractionOfSpeedRange(m_ScoreSpeed) * static_cast<float>(speedStep));
  m_Multiplier = static_cast<int>(std::clamp(steps, 0.0f, 1.0e6f)) + 1;
  if (!modifyMultiply.empty()) m_Multiplier = modifyMultiply.Apply(m_Multiplier);

  const engine::Vec3 motion = transform().up() * engine::Time::SmoothDeltaTime() * m_Speed;
  for (size_t i = 0; i < movedTrolleys.size(); ++i)
    if (engine::SceneObject* trolley = movedTrolleys[i].trolley.get())
      trolley->transform().SetPosition(trolley->transform().position() + motion);

  if (PlayerDataDive* player = PlayerDataDive::Instance()) {
    if (m_TotalWorldDistance > static_cast<float>(player->rank()) * 300.0f + 300.0f) {
      player->SetRank(player->rank() + 1);
      player->Save();
      InterfaceSounds::Play(rankUpSound);
    }
    const size_t completeBefore = CompleteChallenges(*player);
    player->UpdateChallenges(*this);
    if (CompleteChallenges(*player) > completeBefore) InterfaceSounds::Play(challengeCompleteSound);
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->UpdateVolumes(SpeedRatio());
}

void LevelManagerDive::End() {
  canFree = false;
  // Without the first-run flag the trolleys stay in the list.
  if (firstRun) {
    for (size_t i = movedTrolleys.size(); i-- > 0;) FreeTrolleyObjects(movedTrolleys[i]);
    movedTrolleys.clear();
  }
  while (!powerUpList.empty()) {
    // Freed while the list still refers to it; the pop then drops that entry.
    FreePowerUp(powerUpList.back().get());
    powerUpList.pop_back();
  }
  // Must come before the character is destroyed, because the effects have been its children since
  // CreateCharacter.
  ReturnCharacterFxsz();
  CharacterControllerDive* controller = characterController.get();
  if (controller) controller->End();
  sceneObject().SetActive(false);
  if (!controller) return;
  if (Character* character = controller->character.get()) engine::Destroy(&character->sceneObject());
  controller->character.reset();
  // Detached before the controller's object is switched off, so a camera below it is not switched
  // off too.
  if (engine::Camera* camera = engine::Camera::Main()) camera->transform().SetParent(nullptr, true);
  controller->sceneObject().SetActive(false);
  // An unused power-up returns to the player's stock by type. Without player data it is simply let
  // go.
  if (Consumable* held = controller->inventory.get()) {
    if (PlayerDataDive* player = PlayerDataDive::Instance()) player->Add(held->GetConsumableType());
    controller->inventory.reset();
  }
}

// Hangs both groups of effects under the character so that they follow it; ReturnCharacterFxsz is
// the counterpart at the end of a run.
void LevelManagerDive::AddCharacterFxsz(engine::SceneObject& character) {
  CharacterFxContainer* fx = charFxContainer.get();
  if (!fx) return;
  for (const engine::Ref<engine::SceneObject>& effect : fx->characterFxConteiner)
    if (effect) effect->transform().SetParent(&character.transform(), true);
  for (const auto& [type, effect] : fx->PowerUpsFxConteiner())
    if (effect) effect->transform().SetParent(&character.transform(), true);
}

void LevelManagerDive::ReturnCharacterFxsz() {
  CharacterFxContainer* fx = charFxContainer.get();
  CharacterControllerDive* controller = characterController.get();
  if (!fx || !controller || !controller->characterSlot) return;
  engine::Transform& slot = controller->characterSlot->transform();
  auto takeBack = [&slot](engine::SceneObject* effect) {
    if (!effect) return;
    effect->transform().SetParent(&slot, true);
    // Clears the offset gathered while following the character, so the effect rests at the slot's
    // origin.
    effect->transform().SetLocalPosition(engine::Vec3(0.0f));
  };
  for (const engine::Ref<engine::SceneObject>& effect : fx->characterFxConteiner) takeBack(effect.get());
  for (const auto& [type, effect] : fx->PowerUpsFxConteiner()) takeBack(effect.get());
}

// The new component has the source's own type, which is what makes the caller's static_cast valid.
// The result is null when none could be added.
engine::Component* LevelManagerDive::GetCopyOf(const engine::Component& source, engine::SceneObject& target) {
  engine::Component* copy = target.AddComponent(source.GetType());
  if (copy) engine::CopyFields(*copy, source);
  return copy;
}

void LevelManagerDive::Reflect(engine::TypeBuilder<LevelManagerDive>& t) {
  t.Field("characterController", &LevelManagerDive::characterController)
      .Field("charFxContainer", &LevelManagerDive::charFxContainer)
      .Field("characterAnchor", &LevelManagerDive::characterAnchor)
      .Field("characterColliderInstance", &LevelManagerDive::characterColliderInstance)
      .Field("minSpeed", &LevelManagerDive::minSpeed)
      .Field("maxSpeed", &LevelManagerDive::maxSpeed)
      .Field("speedStep", &LevelManagerDive::speedStep)
      .Field("invincible", &LevelManagerDive::invincible)
      .Field("firstPartGap", &LevelManagerDive::firstPartGap)
      .Field("consumableDatabase", &LevelManagerDive::consumableDatabase)
      .Field("trolleys", &LevelManagerDive::trolleys)
      .Field("countdownSound", &LevelManagerDive::countdownSound)
      .Field("rankUpSound", &LevelManagerDive::rankUpSound)
      .Field("challengeCompleteSound", &LevelManagerDive::challengeCompleteSound)
      .Op("StartCountdown", &LevelManagerDive::StartCountdown);
}

NIMBORA_REGISTER_COMPONENT(LevelManagerDive, "LevelManagerDive", engine::Component)
