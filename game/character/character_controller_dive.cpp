#include "game/character/character_controller_dive.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/character/character_collider.h"
#include "game/data/player_data_dive.h"
#include "game/framework/settings_manager.h"
#include "game/run/level_manager_dive.h"

using RuraDARizoravor::System::SettingsManager;

namespace {

float ControllerHeight() {
  const SettingsManager* settings = SettingsManager::Instance();
  return settings ? settings->CharacterControllerPosY() : SettingsManager::defCharacterControllerPosY;
}

}  // namespace

void CharacterControllerDive::Awake() {
  m_Premium = 0;
  m_CurrentLife = 0;
  m_Bleeding = 0.0f;
  m_ActiveConsumables.reserve(k_ActiveCapacity);
}

LevelManagerDive* CharacterControllerDive::LevelManager() const {
  return levelManager.get();
}

void CharacterControllerDive::SetLevelManager(LevelManagerDive* value) {
  levelManager = value;
}

void CharacterControllerDive::Init() {
  m_CurrentLife = maxLife;
  m_Audio = GetComponent<engine::AudioSource>();
  if (const PlayerDataDive* player = PlayerDataDive::Instance()) sensSpeed = player->accelerometerSens();
}

void CharacterControllerDive::Begin() {
  m_Bleeding = 0.0f;
  const LevelManagerDive* run = levelManager.get();
  if (!run || !run->IsRerun()) {
    dir = engine::Vec2(0.0f);
    transform().SetPosition(engine::Vec3(0.0f, ControllerHeight(), 0.0f));
  }
  if (::CharacterCollider* collider = characterCollider.get()) collider->Init();
  m_ActiveConsumables.clear();
}

void CharacterControllerDive::CleanConsumable() {
  for (size_t i = 0; i < m_ActiveConsumables.size(); ++i)
    if (Consumable* consumable = m_ActiveConsumables[i].get()) consumable->Ended(*this);
  m_ActiveConsumables.clear();
}

void CharacterControllerDive::UseConsumable(Consumable* c, bool) {
  if (!c) return;
  if (::CharacterCollider* collider = characterCollider.get())
    if (engine::AudioSource* audio = collider->audio(); audio && powerUpUseSound)
      audio->PlayOneShot(powerUpUseSound);
  for (const engine::Ref<Consumable>& entry : m_ActiveConsumables) {
    Consumable* running = entry.get();
    if (running && typeid(*running) == typeid(*c)) {
      running->ResetTime();
      return;
    }
  }
  m_ActiveConsumables.push_back(c);
  c->Started(*this);
}

void CharacterControllerDive::UseInventory() {
  Consumable* held = inventory.get();
  if (!held || !held->CanBeUsed(*this)) return;
  UseConsumable(held, false);
  inventory.reset();
}

void CharacterControllerDive::PowerUpSourceClipPlay(bool c) {
  engine::AudioSource* source = powerupSource.get();
  if (!source) return;
  if (c)
    source->Play();
  else
    source->Stop();
}

void CharacterControllerDive::Update() {
  const LevelManagerDive* run = levelManager.get();
  if (run && run->IsMoving() && engine::Input::GetKeyDown(k_UseInventoryKey)) UseInventory();
}

void CharacterControllerDive::FixedUpdate() {
  Steer();
}

void CharacterControllerDive::Steer() {
  const LevelManagerDive* run = levelManager.get();
  if (!run || !run->IsMoving()) return;
  dir.x = engine::Input::acceleration().x;
  if (glm::dot(dir, dir) > 1.0f) dir = glm::normalize(dir);
  dir *= engine::Time::FixedDeltaTime();
  engine::Transform& t = transform();
  t.Translate(engine::Vec3(dir * sensSpeed, 0.0f), engine::Space::Self);
  const engine::Vec3 p = t.position();
  t.SetPosition(engine::Vec3(std::clamp(p.x, boundary.xMin, boundary.xMax), ControllerHeight(), 0.0f));
}

void CharacterControllerDive::Reflect(engine::TypeBuilder<CharacterControllerDive>& t) {
  t.Field("maxLife", &CharacterControllerDive::maxLife)
      .Field("gravityScale", &CharacterControllerDive::gravityScale)
      .Field("sensSpeed", &CharacterControllerDive::sensSpeed)
      .Field("boundary", &CharacterControllerDive::boundary)
      .Field("powerUpUseSound", &CharacterControllerDive::powerUpUseSound)
      .Field("powerupSource", &CharacterControllerDive::powerupSource)
      .Field("characterSlot", &CharacterControllerDive::characterSlot)
      .Op("UseInventory", &CharacterControllerDive::UseInventory);
}

NIMBORA_REGISTER_COMPONENT(CharacterControllerDive, "CharacterControllerDive", engine::Component)
