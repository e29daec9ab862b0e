/*
 * Moves the renderer-carrying objects of a hierarchy to one layer, testing the number before the
 * walk so that a bad one is logged and no object is half-way changed.
 */
#include "game/menu/helpers.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"

void Helpers::SetRendererLayerRecursive(engine::SceneObject& root, int layer) {
  if (layer < 0 || layer > 31) {
    engine::Log::Error("Can't put renderers on layer " + std::to_string(layer) + ": layers are 0 to 31",
                       &root);
    return;
  }
  root.ForEachInHierarchy([layer](engine::SceneObject& object) {
    if (object.GetComponent<engine::Renderer>()) object.SetLayer(layer);
  });
}
