#pragma once
// Image: a sprite drawn in its rectangle, tinted by its colour; a filled image shows only the
// part given by its fill amount (timer bars, progress).

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
  static constexpr bool kDefined = true;
  static constexpr std::pair<ImageType, const char*> kNames[] = {{ImageType::Simple, "Simple"},
                                                                 {ImageType::Sliced, "Sliced"},
                                                                 {ImageType::Tiled, "Tiled"},
                                                                 {ImageType::Filled, "Filled"}};
};

template <>
struct EnumNames<FillMethod> {
  static constexpr bool kDefined = true;
  static constexpr std::pair<FillMethod, const char*> kNames[] = {{FillMethod::Horizontal, "Horizontal"},
                                                                  {FillMethod::Vertical, "Vertical"},
                                                                  {FillMethod::Radial360, "Radial360"}};
};

class Image : public Graphic {
  NIMBORA_COMPONENT(Image)
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // 0 fills from the left (bottom, top for radial), 1 from the other side
  bool preserveAspect = false;

  // 0 to 1; values outside are clamped.
  float fillAmount() const { return m_fillAmount; }
  void SetFillAmount(float amount);

  void Awake() override { SetFillAmount(m_fillAmount); }

  static void Reflect(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::m_fillAmount)
        .Field("preserveAspect", &Image::preserveAspect);
  }

 private:
  float m_fillAmount = 1.0f;
};

}  // namespace engine
