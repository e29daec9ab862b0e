#pragma once
// HitFlash: a short flash of colour over the whole run view when the character is hit. With
// reduced flashing it is a soft, faint tint that fades in and out instead of a sudden flash.
// It runs on real time, so the slow motion of a hit does not stretch it.

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/image.h"

class HitFlash : public engine::Component {
  NIMBORA_COMPONENT(HitFlash)
 public:
  // A flash at full strength for the first moment, then fading out.
  struct Look {
    float peakAlpha = 0.0f;
    float riseSeconds = 0.0f;  // from nothing to the peak
    float fadeSeconds = 0.0f;  // from the peak back to nothing
  };

  engine::Ref<engine::Image> image;  // stretched over the view; takes no presses
  engine::Color color{1.0f, 0.19f, 0.19f, 1.0f};
  float flashPeakAlpha = 0.45f;
  float flashFadeSeconds = 0.3f;
  // Faint and gradual: no sudden change of brightness over the view.
  float reducedPeakAlpha = 0.12f;
  float reducedRiseSeconds = 0.12f;
  float reducedFadeSeconds = 0.45f;

  // The look a hit gets with the player's flashing setting.
  Look LookFor(bool reducedFlashing) const;
  // Opacity of the flash `t` seconds after the hit; 0 before the hit and once it is over.
  static float AlphaAt(const Look& look, float t);

  void Play();
  bool isPlaying() const { return m_Elapsed >= 0.0f; }

  void Awake() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<HitFlash>& t);

 private:
  void Show(float alpha);

  float m_Elapsed = -1.0f;  // real seconds since the hit; < 0: no flash
  bool m_Reduced = false;   // the setting when the flash began
};
