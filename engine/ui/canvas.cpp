/*
 * Derives the pixels per canvas unit from the screen size and keeps the canvas listed in the
 * UiSystem while it is enabled. The canvas's own size is the screen divided by that factor.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::ScaleFactor() const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  const float width = static_cast<float>(Application::ScreenWidth());
  const float height = static_cast<float>(Application::ScreenHeight());
  // Keeps zero and negative sizes away from the divisions and logarithms below.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || width <= 0.0f || height <= 0.0f)
    return 1.0f;
  // Blending in log space makes a screen twice as wide and half as tall come out at scale 1.
  const float logWidth = std::log2(width / referenceResolution.x);
  const float logHeight = std::log2(height / referenceResolution.y);
  const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // On a 2160x1920 screen with reference 1080x1920 the logs are 1 and 0, so t = 0.5 gives 2^0.5,
  // about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

Vec2 Canvas::size() const {
  return Vec2(static_cast<float>(Application::ScreenWidth()),
              static_cast<float>(Application::ScreenHeight())) /
         ScaleFactor();
}

bool Canvas::isRootCanvas() const {
  // Starts at the parent, so the object's own canvas does not count.
  for (const SceneObject* o = sceneObject().parentObject(); o; o = o->parentObject())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::OnEnable() {
  Engine::Get().GetSystem<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = Engine::Get().FindSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::Canvas, "Canvas", engine::Component)
