/*
 * Fires a dormant obstacle once when the player's layer enters the zone: animation, growing line
 * and sound, whichever are set. The isTriggered flag blocks repeats until the component is enabled
 * again, which is how a reused zone gets armed.
 */
#include "game/obstacles/trigger_for_obstacle.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "game/obstacles/obstacle_content.h"

void TriggerForObstacle::Validate() const {
  // Only a growing zone needs the line; other zones may leave it empty.
  if (isForGrow) RequireSet(*this, "obstacle", obstacle);
}

void TriggerForObstacle::Awake() {
  Validate();
}

void TriggerForObstacle::OnEnable() {
  isTriggered = false;
}

void TriggerForObstacle::Start() {
  audioSource = GetComponent<engine::AudioSource>();
}

void TriggerForObstacle::ObstacleGrow() {
  if (obstacle) obstacle->StartGrowing();
}

void TriggerForObstacle::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.sceneObject().layer() == k_PlayerLayerIndex && !isTriggered) {
    if (obstacleAnimation) obstacleAnimation->Play();
    if (isForGrow) ObstacleGrow();
    if (audioSource && sound) {
      audioSource->Stop();
      // The source may hold another clip or a loop setting, so it is stopped and set up afresh
      // before playing.
      audioSource->loop = false;
      audioSource->clip = sound;
      audioSource->Play();
    }
    isTriggered = true;
  }
  // This stands outside the check above, so other layers and repeated entries play the particles
  // too.
  if (particle) particle->Play();
}

void TriggerForObstacle::Reflect(engine::TypeBuilder<TriggerForObstacle>& t) {
  t.Field("obstacleAnimation", &TriggerForObstacle::obstacleAnimation)
      .Field("sound", &TriggerForObstacle::sound)
      .Field("isForGrow", &TriggerForObstacle::isForGrow)
      .Field("particle", &TriggerForObstacle::particle)
      .Field("obstacle", &TriggerForObstacle::obstacle)
      .Op("ObstacleGrow", &TriggerForObstacle::ObstacleGrow);
}

NIMBORA_REGISTER_COMPONENT(TriggerForObstacle, "TriggerForObstacle", engine::Component)
