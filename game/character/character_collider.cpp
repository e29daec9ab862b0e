#include "game/character/character_collider.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/shader.h"
#include "game/character/camera_animator.h"
#include "game/character/character.h"
#include "game/character/character_controller_dive.h"
#include "game/character/character_fx_container.h"
#include "game/character/hit_flash.h"
#include "game/character/i_character_controller_input.h"
#include "game/character/time_manager.h"
#include "game/obstacles/coin.h"
#include "game/obstacles/collision_layers.h"
#include "game/obstacles/obstacle.h"
#include "game/obstacles/obstacle_rock_snake.h"
#include "game/powerups/consumable.h"
#include "game/run/level_manager_dive.h"
#include "game/services/player_settings.h"

// The names are turned into ids once, so that calls such as the blinking update of each frame pass
// a number instead of a string.
const int CharacterCollider::s_HitHash = engine::Animator::StringToHash("Hit");
const int CharacterCollider::s_AgonyHash = engine::Animator::StringToHash("Agony");
const int CharacterCollider::s_BlinkingValueHash = engine::Shader::PropertyToID("_BlinkingValue");
const int CharacterCollider::s_DamageValueHash = engine::Shader::PropertyToID("_DamageValue");

namespace {

void Play(const engine::Ref<engine::ParticleSystem>& effect) {
  if (engine::ParticleSystem* fx = effect.get()) fx->Play();
}

// Bursts add to the particles still flying, so that a line of halos taken quickly sparkles for each.
void Burst(const engine::Ref<engine::ParticleSystem>& effect) {
  if (engine::ParticleSystem* fx = effect.get())
    fx->Emit(CharacterCollider::BurstSize(fx->emission.burstCount, PlayerSettings::ReducedFlashing()));
}

void PlayOnce(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip) {
  if (source && clip) source->PlayOneShot(clip);
}

// The killer's class name; a harmful object without an Obstacle is named by its object.
const std::string& KillerOf(const engine::SceneObject& object) {
  const Obstacle* obstacle = object.GetComponent<Obstacle>();
  return obstacle ? obstacle->GetType().name : object.name();
}

}  // namespace

void CharacterCollider::Awake() {
  // Reserving here avoids reallocation during play as long as the list stays within
  // k_MagnetCapacity.
  magnetCoins.reserve(k_MagnetCapacity);
}

void CharacterCollider::Start() {
  Controller();
  // If the flag is off or the effect has no renderer, contactMaterial is not set here, and
  // SetContactTexture does nothing without it.
  if (useFxWithCharacter)
    if (engine::ParticleSystem* fx = lootFX.get())
      if (engine::Renderer* renderer = fx->renderer()) contactMaterial = renderer->material();
  // Update calls whatever movers are in this list. With use3DBoxCollider set, none is added here.
  if (!use3DBoxCollider) delMoveCoinTowardCharacter.push_back(&CharacterCollider::MoveCoinsTowardCharacter2D);
  m_Audio = GetComponent<engine::AudioSource>();
  m_Body = GetComponent<engine::Rigidbody2D>();
  m_Character = GetComponent<::Character>();
}

// Returns the cached interface while its component lives. Otherwise it searches the pivot's
// components and then the parents, and returns null when neither has one, so callers have to
// check.
ICharacterControllerInput* CharacterCollider::Controller() {
  // The interface is held with the component that implements it, so that it is never followed
  // once that component is gone.
  if (controller && m_ControllerComponent) return controller;
  controller = nullptr;
  engine::Component* found = nullptr;
  if (engine::SceneObject* pivot = characterPivot.get()) {
    for (const auto& component : pivot->components())
      if (dynamic_cast<ICharacterControllerInput*>(component.get())) {
        found = component.get();
        break;
      }
  }
  // A model without a pivot hangs below its controller.
  if (!found) found = GetComponentInParent<CharacterControllerDive>(true);
  m_ControllerComponent = found;
  if (found) controller = dynamic_cast<ICharacterControllerInput*>(found);
  return controller;
}

// Looks the source up on each call while m_Audio is empty, as it is before Start.
engine::AudioSource* CharacterCollider::audio() const {
  return m_Audio ? m_Audio.get() : GetComponent<engine::AudioSource>();
}

void CharacterCollider::Init() {
  if (engine::ParticleSystem* ko = koParticle.get()) ko->sceneObject().SetActive(false);
  engine::Shader::SetGlobalFloat(s_DamageValueHash, 0.0f);
  SwitchObstacleCollisions(false);
  m_Invincible = false;
  m_HeldByPowerUp = false;
}

// Adds one more timed invincibility beside those already running. They share one flag, one shader
// value and one collision switch.
void CharacterCollider::SetInvincible(float timer) {
  SwitchObstacleCollisions(true);
  m_Invincible = true;
  // A time of 0 or less ends at once. Clearing the flag also makes the next tick drop the
  // invincibilities still running.
  if (timer <= 0.0f) {
    EndInvincibility();
    return;
  }
  // With every slot taken, the one closest to its end makes room.
  size_t slot = m_BlinkingCount;
  if (slot == k_InvincibleSlots) {
    slot = 0;
    // The time left is what counts, not the time set: 2.0 of 3.0 seconds elapsed leaves 1.0, while
    // 0.5 of 1.0 leaves 0.5, so the second one is replaced.
    for (size_t i = 1; i < m_BlinkingCount; ++i)
      if (m_Blinking[i].timer - m_Blinking[i].elapsed < m_Blinking[slot].timer - m_Blinking[slot].elapsed)
        slot = i;
  } else {
    ++m_BlinkingCount;
  }
  m_Blinking[slot] = Blinking{timer, 0.0f, k_BlinkValue, 0.0f};
  engine::Shader::SetGlobalFloat(s_BlinkingValueHash,
                                 PlayerSettings::ReducedFlashing() ? k_SteadyInvincibleValue : k_BlinkValue);
}

void CharacterCollider::EndInvincibility() {
  engine::Shader::SetGlobalFloat(s_BlinkingValueHash, 0.0f);
  SwitchObstacleCollisions(false);
  m_Invincible = false;
}

void CharacterCollider::SetInvincibleExplicit(bool invincible) {
  m_Invincible = invincible;
  m_HeldByPowerUp = invincible;
  if (invincible) {
    SwitchObstacleCollisions(true);
  } else if (m_BlinkingCount == 0) {
    // No invincibility is left to see the flag cleared: obstacles would stay switched off for good.
    EndInvincibility();
  }
}

void CharacterCollider::Zoom() {
  // This only starts the countdown; TickResumeBodies switches the bodies' simulation on when it
  // runs out. A second call starts it over, and a delay of 0 acts on the next Update.
  m_ResumeBodiesIn = zoomConsumableDelay;
}

void CharacterCollider::AddMagnetCoin(engine::SceneObject& coin) {
  if (IsMagnetCoin(coin)) return;
  Coin* c = coin.GetComponent<Coin>();
  // The placement number is stored so that the mover can tell when the same object has since been
  // placed anew. Without a Coin component it is 0 and is not compared.
  magnetCoins.push_back({&coin, c, c ? c->placement() : 0});
}

bool CharacterCollider::IsMagnetCoin(const engine::SceneObject& coin) const {
  return std::any_of(magnetCoins.begin(), magnetCoins.end(),
                     [&coin](const MagnetCoin& m) { return m.object.get() == &coin; });
}

void CharacterCollider::Update() {
  const float dt = engine::Time::DeltaTime();
  TickInvincibility(dt);
  // Bites come after invincibility, so the invincibility that a landing bite grants starts
  // counting in the next frame.
  TickBites(dt);
  TickResumeBodies(dt);
  for (MoveCoinsTowardCharacter mover : delMoveCoinTowardCharacter) (this->*mover)();
}

void CharacterCollider::TickInvincibility(float dt) {
  // Each invincibility ends when its time is over or when the flag was cleared by another; the
  // first to end clears it for all.
  for (size_t i = 0; i < m_BlinkingCount;) {
    Blinking& b = m_Blinking[i];
    b.elapsed += dt;
    b.sinceChange += dt;
    if (b.sinceChange > k_BlinkInterval) {
      b.sinceChange = 0.0f;
      b.value = k_BlinkValue - b.value;
    }
    if (b.elapsed < b.timer && m_Invincible) {
      // A player who asked for less flashing sees the look held steady instead of blinking.
      const float shown = PlayerSettings::ReducedFlashing() ? k_SteadyInvincibleValue : b.value;
      engine::Shader::SetGlobalFloat(s_BlinkingValueHash, shown);
      ++i;
      continue;
    }
    m_Blinking[i] = m_Blinking[--m_BlinkingCount];
    // A power-up that still holds the flag outlasts the window: clearing it, even for the frame
    // until the power-up sets it again, would let obstacles touch the character.
    if (!m_HeldByPowerUp || !m_Invincible) EndInvincibility();
  }
}

void CharacterCollider::TickBites(float dt) {
  for (size_t i = 0; i < m_BiteCount;) {
    m_Bites[i] -= dt;
    if (m_Bites[i] > 0.0f) {
      ++i;
      continue;
    }
    // The bite is taken out before it lands, so the array and its count already agree whatever the
    // hit sets off.
    m_Bites[i] = m_Bites[--m_BiteCount];
    BiteLands();
  }
}

void CharacterCollider::TickResumeBodies(float dt) {
  // A negative value means that no countdown is running.
  if (m_ResumeBodiesIn < 0.0f) return;
  m_ResumeBodiesIn -= dt;
  if (m_ResumeBodiesIn > 0.0f) return;
  m_ResumeBodiesIn = -1.0f;
  const ICharacterControllerInput* c = Controller();
  if (const ::Character* character = c ? c->Character() : nullptr)
    for (const engine::Ref<engine::Rigidbody2D>& body : character->rigidbodys)
      if (body) body->simulated = true;
}

void CharacterCollider::FixedUpdate() {
  // A new step begins, so an object touched in the last one counts again. The stored pointers are
  // only compared, so one left over from a destroyed object is not followed.
  m_StepContactCount = 0;
  // A sleeping body feels no trigger that the rising level moves onto it.
  if (engine::Rigidbody2D* own = m_Body.get(); own && !own->IsAwake()) own->WakeUp();
  if (const ::Character* character = m_Character.get())
    for (const engine::Ref<engine::Rigidbody2D>& body : character->rigidbodys)
      if (body && !body->IsAwake()) body->WakeUp();
}

void CharacterCollider::OnDisable() {
  // The timed effects end with the character; they must not leave obstacles switched off.
  m_BlinkingCount = 0;
  m_BiteCount = 0;
  m_ResumeBodiesIn = -1.0f;
  m_HeldByPowerUp = false;
  if (m_Invincible) EndInvincibility();
}

void CharacterCollider::MoveCoinsTowardCharacter2D() {
  const engine::Vec3 target = transform().position();
  const float maxStep = k_MagnetSpeed2D * engine::Time::DeltaTime();
  // Runs backwards, so that erasing entry i does not shift the entries still to be visited.
  for (size_t i = magnetCoins.size(); i-- > 0;) {
    const MagnetCoin& entry = magnetCoins[i];
    engine::SceneObject* coin = entry.object.get();
    const Coin* c = entry.coin.get();
    // A halo leaves the list when it is gone, hidden or placed anew; otherwise a reused object
    // would be pulled in from its new place.
    if (!coin || !coin->activeInHierarchy() || (c && c->placement() != entry.placement)) {
      magnetCoins.erase(magnetCoins.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    engine::Transform& t = coin->transform();
    const engine::Vec3 p = t.position();
    const engine::Vec2 to = engine::Vec2(target) - engine::Vec2(p);
    const float distance = glm::length(to);
    // A halo within one step lands exactly on the target, which avoids overshooting and dividing
    // by a distance of 0. From 2 units away with a maxStep of 0.5 it covers a quarter of the way.
    // Only x and y move; z is kept.
    const engine::Vec2 next = distance <= maxStep || distance == 0.0f
                                  ? engine::Vec2(target)
                                  : engine::Vec2(p) + to / distance * maxStep;
    t.SetPosition(engine::Vec3(next, p.z));
  }
}

// True the first time an object is seen in a physics step, so that several limbs touching it count
// once. Asking also records the object. When the list is full, a new object is still let through
// but not recorded.
bool CharacterCollider::FirstContactThisStep(const engine::SceneObject& object) {
  const auto end = m_StepContacts.begin() + static_cast<std::ptrdiff_t>(m_StepContactCount);
  if (std::find(m_StepContacts.begin(), end, &object) != end) return false;
  if (m_StepContactCount < k_ContactsPerStep) m_StepContacts[m_StepContactCount++] = &object;
  return true;
}

// Not const, because Controller may have to search and refresh the cached pointer.
bool CharacterCollider::AnyInvincible() {
  const ICharacterControllerInput* c = Controller();
  return m_Invincible || (c && c->IsCheatInvincible());
}

bool CharacterCollider::OutOfHarm() {
  if (AnyInvincible()) return true;
  const ICharacterControllerInput* c = Controller();
  if (!c) return true;
  // While the world stands still (the death pause, a countdown) the player cannot steer: a bird
  // flying in must not cost the life of a second chance before it has begun.
  const LevelManagerDive* run = c->LevelManager();
  return run && !run->IsMoving();
}

void CharacterCollider::OnTriggerEnter2D(engine::Collider2D& other) {
  // A second limb's contact with a halo collected in the same step finds it hidden.
  if (!other.isActiveAndEnabled()) return;
  engine::SceneObject& o = other.sceneObject();
  if (!FirstContactThisStep(o)) return;
  ICharacterControllerInput* c = Controller();
  if (!c) return;

  if (o.layer() == COIN) {
    CollectCoin(o);
  } else if (Consumable* consumable = o.GetComponent<Consumable>(); o.layer() == POWERUP && consumable) {
    Play(pickupFX);
    PlayOnce(audio(), powerupPickupSound);
    c->UseConsumable(consumable, false);
    o.SetActive(false);
  } else if (o.CompareTag("Bird") || o.CompareTag("Cactus")) {
    // An object moved to INVINSIBLE has harmed the character already.
    if (OutOfHarm() || o.layer() == INVINSIBLE) return;
    const std::string& killer = KillerOf(o);
    if (o.CompareTag("Bird")) {
      SetContactTexture(0);
      Play(lootFX);
    } else {
      Play(kickFX);
    }
    Strike(o);
    LoseLife(killer);
  }

  if (o.layer() == COINFOLDED) {
    if (Obstacle* line = o.GetComponent<Obstacle>())
      line->Impacted();
    else
      engine::Destroy(&o);
  }
  if (o.layer() == OBSTACLE) {
    if (::Character* character = c->Character())
      if (engine::Animator* animator = character->animator.get()) animator->SetTrigger(s_AgonyHash);
  }
  if (o.layer() == ENEMY && !OutOfHarm()) {
    o.SetLayer(INVINSIBLE);
    if (ObstacleRockSnake* snake = o.GetComponentInParent<ObstacleRockSnake>(true)) snake->BiteMe();
    if (m_BiteCount < k_BiteSlots) m_Bites[m_BiteCount++] = enemyAnimationDelayCompensation;
  }
}

void CharacterCollider::CollectCoin(engine::SceneObject& coin) {
  ICharacterControllerInput& c = *controller;
  for (size_t i = 0; i < magnetCoins.size(); ++i)
    if (magnetCoins[i].object.get() == &coin) {
      magnetCoins.erase(magnetCoins.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  if (coin.CompareTag("Loot")) {
    SetContactTexture(1);
    Play(lootFX);
  }
  const Coin* component = coin.GetComponent<Coin>();
  coin.SetActive(false);
  if (component && component->isPremium) {
    Play(pickupFX);
    Burst(premiumHaloFX);
    c.SetPremium(c.Premium() + 1);
    PlayOnce(audio(), premiumSound);
  } else {
    Burst(haloFX);
    c.SetCoins(c.Coins() + 1);
    PlayOnce(audio(), coinSound);
  }
}

void CharacterCollider::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.collider) return;
  engine::SceneObject& o = collision.collider->sceneObject();
  if (o.layer() != OBSTACLE || OutOfHarm() || !FirstContactThisStep(o)) return;
  ICharacterControllerInput* c = Controller();
  if (!c) return;
  if (o.CompareTag("Enemy")) Play(crackFX);
  c->StopMoving();
  const std::string& killer = KillerOf(o);
  Strike(o);
  LoseLife(killer);
}

void CharacterCollider::Strike(engine::SceneObject& object) {
  // Neither contact handler takes a life for an object on this layer, so lasting contact does not
  // cost another one.
  object.SetLayer(INVINSIBLE);
  if (LevelManagerDive* run = controller->LevelManager()) run->Hit();
  if (shakeCamera)
    if (engine::Camera* camera = engine::Camera::Main())
      if (auto* pulse = camera->GetComponent<RuraDARizoravor::CameraAnimator>()) pulse->Play();
  // An Obstacle handles the impact itself; only an object without that component is destroyed
  // here.
  if (Obstacle* obstacle = object.GetComponent<Obstacle>())
    obstacle->Impacted();
  else
    engine::Destroy(&object);
}

int CharacterCollider::BurstSize(int authored, bool reducedFlashing) {
  if (authored <= 0) return 0;
  return reducedFlashing ? std::max(1, authored / 2) : authored;
}

void CharacterCollider::LoseLife(const std::string& killer) {
  ICharacterControllerInput& c = *controller;
  // A character already dead takes no more hits: the death is recorded once.
  if (c.CurrentLife() < 1) return;
  c.SetCurrentLife(c.CurrentLife() - 1);
  if (HitFlash* flash = hitFlash.get()) flash->Play();
  if (c.CurrentLife() < 1)
    Die(killer);
  else
    Hurt();
}

void CharacterCollider::Hurt() {
  ICharacterControllerInput& c = *controller;
  if (TimeManager* time = TimeManager::Instance()) time->SlowMo(k_HurtSlowMoDuration, k_SlowMoScale);
  // Bleeding adds up from hit to hit. The shader keeps the sum until the next hit or until Init
  // sets it to 0.
  c.SetBleeding(c.Bleeding() + k_BleedingPerHit);
  engine::Shader::SetGlobalFloat(s_DamageValueHash, c.Bleeding());
  if (const ::Character* character = c.Character()) PlayOnce(audio(), character->hitSound);
  // Obstacles stop colliding for this time, which gives the player a chance to get clear of what
  // was hit.
  SetInvincible(k_DefaultInvinsibleTime);
}

void CharacterCollider::Die(const std::string& killer) {
  ICharacterControllerInput& c = *controller;
  if (TimeManager* time = TimeManager::Instance())
    time->SlowMo(k_DeathSlowMoDuration, k_SlowMoScale, k_DeathMusicPitch);
  const ::Character* character = c.Character();
  if (character) PlayOnce(audio(), character->deathSound);
  const LevelManagerDive* run = c.LevelManager();
  const ThemeDataDive* theme = run ? run->CurrentTheme() : nullptr;
  // Records the run as it stands at the moment of death. A missing character, run or theme gives
  // empty text or 0, so the record is filled in either way.
  m_DeathData = DeathEvent{character ? character->characterName : std::string(),
                           killer,
                           theme ? theme->themeName : std::string(),
                           c.Coins(),
                           c.Premium(),
                           run ? run->Score() : 0,
                           run ? run->WorldDistance() : 0.0f};
}

void CharacterCollider::SwitchObstacleCollisions(bool ignore) const {
  // This changes the physics settings for whole layers, not just for this character's colliders.
  for (int layer : ignoredLayers) engine::Physics2D::IgnoreLayerCollision(OBSTACLE, layer, ignore);
}

void CharacterCollider::SetContactTexture(size_t index) {
  // An index past the end of the list leaves the texture as it is. Birds use index 0 and loot uses
  // index 1.
  if (contactMaterial && index < contactTexture2Ds.size())
    contactMaterial->mainTexture = contactTexture2Ds[index];
}

void CharacterCollider::BiteLands() {
  // Invincibility is not asked again: the bite was already decided when the snake struck.
  if (shakeCamera)
    if (engine::Camera* camera = engine::Camera::Main())
      if (auto* pulse = camera->GetComponent<RuraDARizoravor::CameraAnimator>()) pulse->Play();
  // The killer's name is written out because m_Bites keeps only the remaining times and not the
  // snake that struck.
  if (Controller()) LoseLife("ObstacleRockSnake");
}

void CharacterCollider::Reflect(engine::TypeBuilder<CharacterCollider>& t) {
  t.Field("ignoredLayers", &CharacterCollider::ignoredLayers)
      .Field("characterPivot", &CharacterCollider::characterPivot)
      .Field("koParticle", &CharacterCollider::koParticle)
      .Field("crackFX", &CharacterCollider::crackFX)
      .Field("lootFX", &CharacterCollider::lootFX)
      .Field("WaveFX", &CharacterCollider::WaveFX)
      .Field("pickupFX", &CharacterCollider::pickupFX)
      .Field("kickFX", &CharacterCollider::kickFX)
      .Field("haloFX", &CharacterCollider::haloFX)
      .Field("premiumHaloFX", &CharacterCollider::premiumHaloFX)
      .Field("hitFlash", &CharacterCollider::hitFlash)
      .Field("characterFxContainer", &CharacterCollider::characterFxContainer)
      .Field("contactTexture2Ds", &CharacterCollider::contactTexture2Ds)
      .Field("coinSound", &CharacterCollider::coinSound)
      .Field("premiumSound", &CharacterCollider::premiumSound)
      .Field("powerupPickupSound", &CharacterCollider::powerupPickupSound)
      .Field("shakeCamera", &CharacterCollider::shakeCamera)
      .Field("use3DBoxCollider", &CharacterCollider::use3DBoxCollider)
      .Field("useFxWithCharacter", &CharacterCollider::useFxWithCharacter)
      .Field("enemyAnimationDelayCompensation", &CharacterCollider::enemyAnimationDelayCompensation)
      .Field("zoomConsumableDelay", &CharacterCollider::zoomConsumableDelay);
}

NIMBORA_REGISTER_COMPONENT(CharacterCollider, "CharacterCollider", engine::Component)
