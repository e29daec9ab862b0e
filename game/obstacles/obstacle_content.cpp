/*
 * Validates the obstacle content under a root object by calling Validate on each kind of component
 * in turn. A fault leaves as an exception, so the first one found ends the check and later ones
 * are not reported. ThrowContentFault builds that exception for the validators.
 */
#include "game/obstacles/obstacle_content.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/content_error.h"
#include "game/obstacles/growing_line.h"
#include "game/obstacles/obstacle.h"
#include "game/obstacles/orbo_gravity.h"
#include "game/obstacles/trigger_for_obstacle.h"
#include "game/obstacles/zt_spawner.h"

void ThrowContentFault(const engine::Component& component, std::string_view field,
                       const std::string& problem) {
  // The field is reported with its type, as in "GrowingLine.trail", next to the object's path.
  throw engine::ContentError("", component.sceneObject().Path(),
                             component.GetType().name + "." + std::string(field), problem);
}

void CheckObstacleContent(engine::SceneObject& root) {
  // Passing true takes in inactive objects as well. Validate is virtual, so derived obstacles such
  // as Coin_Folded run their own checks here.
  for (const Obstacle* obstacle : root.GetComponentsInChildren<Obstacle>(true)) obstacle->Validate();
  for (const GrowingLine* line : root.GetComponentsInChildren<GrowingLine>(true)) line->Validate();
  for (const TriggerForObstacle* zone : root.GetComponentsInChildren<TriggerForObstacle>(true))
    zone->Validate();
  for (const ZtSpawner* spawner : root.GetComponentsInChildren<ZtSpawner>(true)) spawner->Validate();
  for (const Orbo_Gravity* orbo : root.GetComponentsInChildren<Orbo_Gravity>(true)) orbo->Validate();
}
