#pragma once
// Helpers: small operations on object hierarchies that the menu's screens share.

namespace engine {
class SceneObject;
}

class Helpers {
 public:
  // Puts every object under root (root and inactive objects included) that carries a renderer
  // on the layer; objects without a renderer keep theirs. A layer outside 0 to 31 changes nothing.
  static void SetRendererLayerRecursive(engine::SceneObject& root, int layer);
};
