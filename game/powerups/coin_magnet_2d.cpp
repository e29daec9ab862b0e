/*
 * Sweeps a box centred on the character on each tick and hands the coins found there to the
 * collision handler, which does the pulling.
 */
#include "game/powerups/coin_magnet_2d.h"

#include "engine/physics/physics2d.h"
#include "game/character/character_collider.h"
#include "game/character/i_character_controller_input.h"
#include "game/obstacles/coin.h"

void CoinMagnet2D::Tick(ICharacterControllerInput& c) {
  Consumable::Tick(c);
  CharacterCollider* collider = c.CharacterCollider();
  if (!collider) return;
  const engine::Vec2 centre(collider->transform().position());
  // The fixed buffer limits one sweep to 20 colliders; only the first `found` entries belong to
  // this tick.
  const int found =
      engine::Physics2D::OverlapBoxNonAlloc(centre, k_HalfExtentsBox, k_BoxAngle, returnColls2d, k_LayerMask);
  for (int i = 0; i < found; ++i) {
    engine::SceneObject& object = returnColls2d[static_cast<size_t>(i)]->sceneObject();
    const Coin* coin = object.GetComponent<Coin>();
    // Premium coins are left for the character to collect itself.
    if (coin && !coin->isPremium) collider->AddMagnetCoin(object);
  }
}

NIMBORA_REGISTER_COMPONENT(CoinMagnet2D, "CoinMagnet2D", Consumable)
