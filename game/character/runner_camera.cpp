/*
 * Places its object at x = Xoffset, z = 0 and the player's height plus Yoffset: height 3 with
 * Yoffset -10 gives y -7. It stays put while player is unset or inactive.
 */
#include "game/character/runner_camera.h"

#include "engine/core/scene_object.h"

void RunnerCamera::LateUpdate() {
  if (!player || !player->activeInHierarchy()) return;
  transform().SetPosition(engine::Vec3(Xoffset, player->transform().position().y + Yoffset, 0.0f));
}

void RunnerCamera::Reflect(engine::TypeBuilder<RunnerCamera>& t) {
  t.Field("player", &RunnerCamera::player)
      .Field("Yoffset", &RunnerCamera::Yoffset)
      .Field("Xoffset", &RunnerCamera::Xoffset);
}

NIMBORA_REGISTER_COMPONENT(RunnerCamera, "RunnerCamera", engine::Component)
