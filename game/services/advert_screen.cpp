#include "game/services/advert_screen.h"

#include <cmath>
#include <string>

#include "engine/input/input.h"
#include "engine/services/advertisement.h"

void AdvertScreen::Update() {
  engine::Advertisement& ads = engine::Advertisement::Get();
  const bool playing = ads.isShowing();
  if (panel && panel->activeSelf() != playing) panel->SetActive(playing);
  if (!playing) {
    m_ShownSeconds = -1;
    return;
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ads.SkipCurrent();
  const int seconds = static_cast<int>(std::ceil(ads.secondsLeft()));
  if (seconds == m_ShownSeconds || !secondsText) return;
  m_ShownSeconds = seconds;
  secondsText->text = "Reward in " + std::to_string(seconds) + " s";
}

void AdvertScreen::Close() {
  engine::Advertisement::Get().SkipCurrent();
}

void AdvertScreen::Reflect(engine::TypeBuilder<AdvertScreen>& t) {
  t.Field("panel", &AdvertScreen::panel)
      .Field("secondsText", &AdvertScreen::secondsText)
      .Op("Close", &AdvertScreen::Close);
}

NIMBORA_REGISTER_COMPONENT(AdvertScreen, "AdvertScreen", engine::Component)
