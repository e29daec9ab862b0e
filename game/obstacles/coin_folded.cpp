/*
 * Unfolds a row of coins when struck and resets it on disable. Awake finds the collider and audio
 * source, builds the wait from the authored delay and checks the content. Impacted starts one
 * routine for the coins and, if wanted, one for the trail, each with its own counter.
 */
#include "game/obstacles/coin_folded.h"

#include "engine/core/scene_object.h"
#include "game/obstacles/line_unfolding.h"

void Coin_Folded::Spawn(TrackSegment*, float) {
  RefuseLanePlacement();
}

void Coin_Folded::Validate() const {
  line_unfolding::CheckContent(*this, "CoinsCollection", CoinsCollection, "coinPosition", coinPosition,
                               isUseTrail, trail);
}

void Coin_Folded::Awake() {
  delay = engine::WaitSeconds{coinsDelay};
  collider = GetComponent<engine::Collider2D>();
  audioSource = GetComponent<engine::AudioSource>();
  Validate();
}

void Coin_Folded::Impacted() {
  if (m_Unfolded) return;
  m_Unfolded = true;
  if (collider) collider->SetEnabled(false);
  PlayImpactedSound(audioSource.get());
  length = static_cast<int>(CoinsCollection.size());
  // Both counters go back to zero before the routines start, because the routines hold them by
  // reference and continue from whatever value they find.
  m_TimeToActivate = 0;
  m_TimeToActivateTrail = 0;
  if (trail) trail->SetPositionCount(trailPointsCount);
  if (isUseTrail && trail)
    StartRoutine(line_unfolding::DrawTrace(trail, coinPosition, m_TimeToActivateTrail, length,
                                           trailPointsCount, trailDelay));
  StartRoutine(line_unfolding::ShowElements(CoinsCollection, m_TimeToActivate, length, delay));
}

void Coin_Folded::OnDisable() {
  m_Unfolded = false;
  if (collider) collider->SetEnabled(true);
  // Until the first strike length is 0, so this hides the trail but touches no coin.
  line_unfolding::FoldBack(CoinsCollection, coinPosition, length, trail.get());
}

void Coin_Folded::Reflect(engine::TypeBuilder<Coin_Folded>& t) {
  t.Field("CoinsCollection", &Coin_Folded::CoinsCollection)
      .Field("coinPosition", &Coin_Folded::coinPosition)
      .Field("trail", &Coin_Folded::trail)
      .Field("trailPointsCount", &Coin_Folded::trailPointsCount)
      .Field("isUseTrail", &Coin_Folded::isUseTrail)
      .Field("coinsDelay", &Coin_Folded::coinsDelay);
}

NIMBORA_REGISTER_COMPONENT(Coin_Folded, "Coin_Folded", Obstacle)
