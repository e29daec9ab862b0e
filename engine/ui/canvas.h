#pragma once
// Canvas: the root of a screen of interface objects. It covers the whole screen; its scale factor
// turns its units into pixels, either fixed or chosen so that a reference resolution fills the
// screen. Canvases draw in the order of their sorting order, higher ones on top.

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <>
struct EnumNames<CanvasScaleMode> {
  static constexpr bool kDefined = true;
  static constexpr std::pair<CanvasScaleMode, const char*> kNames[] = {
      {CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
      {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};

class Canvas : public Component {
  NIMBORA_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;  // with a constant pixel size
  Vec2 referenceResolution{1080.0f, 1920.0f};
  // 0 fits the reference width to the screen, 1 its height, in between a blend of the two.
  float matchWidthOrHeight = 0.0f;

  // Pixels per canvas unit.
  float ScaleFactor() const;
  // The canvas's size in its own units.
  Vec2 size() const;
  // A canvas inside another one is laid out as a plain element of the outer one.
  bool isRootCanvas() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  }
};

}  // namespace engine
