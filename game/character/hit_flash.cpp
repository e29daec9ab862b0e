#include "game/character/hit_flash.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/services/player_settings.h"

float HitFlash::AlphaAt(const Look& look, float t) {
  if (t < 0.0f || look.peakAlpha <= 0.0f) return 0.0f;
  if (t < look.riseSeconds) return look.peakAlpha * t / look.riseSeconds;
  const float sincePeak = t - look.riseSeconds;
  if (sincePeak >= look.fadeSeconds) return 0.0f;
  return look.peakAlpha * (1.0f - sincePeak / look.fadeSeconds);
}

HitFlash::Look HitFlash::LookFor(bool reducedFlashing) const {
  if (reducedFlashing) return {reducedPeakAlpha, reducedRiseSeconds, reducedFadeSeconds};
  return {flashPeakAlpha, 0.0f, flashFadeSeconds};
}

void HitFlash::Awake() {
  if (!image) image = GetComponent<engine::Image>();
  if (!image) {
    engine::Log::Error("HitFlash needs an image to show the flash on", this);
    return;
  }
  image->raycastTarget = false;
  Show(0.0f);
}

void HitFlash::Play() {
  m_Elapsed = 0.0f;
  m_Reduced = PlayerSettings::ReducedFlashing();
  Show(AlphaAt(LookFor(m_Reduced), 0.0f));
}

void HitFlash::Update() {
  if (m_Elapsed < 0.0f) return;
  m_Elapsed += engine::Time::UnscaledDeltaTime();
  const Look look = LookFor(m_Reduced);
  if (m_Elapsed >= look.riseSeconds + look.fadeSeconds) {
    m_Elapsed = -1.0f;
    Show(0.0f);
    return;
  }
  Show(AlphaAt(look, m_Elapsed));
}

void HitFlash::Show(float alpha) {
  if (!image) return;
  engine::Color c = color;
  c.a = std::clamp(alpha, 0.0f, 1.0f);
  image->color = c;
  if (image->enabled() != (c.a > 0.0f)) image->SetEnabled(c.a > 0.0f);
}

void HitFlash::Reflect(engine::TypeBuilder<HitFlash>& t) {
  t.Field("image", &HitFlash::image)
      .Field("color", &HitFlash::color)
      .Field("flashPeakAlpha", &HitFlash::flashPeakAlpha)
      .Field("flashFadeSeconds", &HitFlash::flashFadeSeconds)
      .Field("reducedPeakAlpha", &HitFlash::reducedPeakAlpha)
      .Field("reducedRiseSeconds", &HitFlash::reducedRiseSeconds)
      .Field("reducedFadeSeconds", &HitFlash::reducedFadeSeconds)
      .Op("Play", &HitFlash::Play);
}

NIMBORA_REGISTER_COMPONENT(HitFlash, "HitFlash", engine::Component)
