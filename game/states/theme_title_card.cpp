#include "game/states/theme_title_card.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/frame/theme_data_dive.h"
#include "game/run/level_manager_dive.h"

float ThemeTitleCard::OpacityAt(float t, float holdSeconds, float fadeSeconds) {
  if (t < 0.0f) return 0.0f;
  if (t < holdSeconds) return 1.0f;
  if (fadeSeconds <= 0.0f || t >= holdSeconds + fadeSeconds) return 0.0f;
  return 1.0f - (t - holdSeconds) / fadeSeconds;
}

const ThemeCardLook& ThemeTitleCard::LookFor(const std::string& themeName) const {
  for (const ThemeCardLook& look : looks)
    if (look.themeName == themeName) return look;
  return otherThemes;
}

void ThemeTitleCard::Awake() {
  if (!panel) panel = GetComponent<engine::Image>();
  if (!title) title = sceneObject().GetComponentInChildren<engine::Text>(true);
  if (!title) engine::Log::Error("ThemeTitleCard needs a text label for the theme's name", this);
  Apply(0.0f);
}

void ThemeTitleCard::Show(const std::string& themeName) {
  m_Look = &LookFor(themeName);
  if (title) title->text = themeName;
  m_Elapsed = 0.0f;
  Apply(1.0f);
}

void ThemeTitleCard::Update() {
  if (const LevelManagerDive* run = LevelManagerDive::Instance()) {
    const bool counting = run->TimeToStart() >= 0.0f;
    if (counting && !m_WasCounting && !run->IsRerun())
      if (const ThemeDataDive* theme = run->CurrentTheme()) Show(theme->themeName);
    m_WasCounting = counting;
  }
  if (m_Elapsed < 0.0f) return;
  m_Elapsed += engine::Time::DeltaTime();
  const float opacity = OpacityAt(m_Elapsed, holdSeconds, fadeSeconds);
  if (opacity <= 0.0f) m_Elapsed = -1.0f;
  Apply(opacity);
}

void ThemeTitleCard::Apply(float opacity) {
  const ThemeCardLook& look = m_Look ? *m_Look : otherThemes;
  const bool shown = opacity > 0.0f;
  if (panel) {
    engine::Color c = look.panelColor;
    c.a *= opacity;
    panel->color = c;
    panel->raycastTarget = false;
    if (panel->enabled() != shown) panel->SetEnabled(shown);
  }
  if (title) {
    engine::Color c = look.textColor;
    c.a *= opacity;
    title->color = c;
    title->raycastTarget = false;
    if (title->enabled() != shown) title->SetEnabled(shown);
  }
}

void ThemeTitleCard::Reflect(engine::TypeBuilder<ThemeTitleCard>& t) {
  t.Field("panel", &ThemeTitleCard::panel)
      .Field("title", &ThemeTitleCard::title)
      .Field("looks", &ThemeTitleCard::looks)
      .Field("otherThemes", &ThemeTitleCard::otherThemes)
      .Field("holdSeconds", &ThemeTitleCard::holdSeconds)
      .Field("fadeSeconds", &ThemeTitleCard::fadeSeconds);
}

NIMBORA_REGISTER_COMPONENT(ThemeTitleCard, "ThemeTitleCard", engine::Component)
