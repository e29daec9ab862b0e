#pragma once
// ThemeTitleCard: the name of the run's theme on a card in the theme's own colours, shown for a
// moment as each run's countdown begins and then faded out. A second chance continues the same
// run and shows no card.

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// The colours of one theme's card.
struct ThemeCardLook {
  std::string themeName;
  engine::Color panelColor{0.06f, 0.18f, 0.34f, 0.9f};
  engine::Color textColor{1.0f, 0.96f, 0.85f, 1.0f};

  static void Reflect(engine::TypeBuilder<ThemeCardLook>& t) {
    t.Field("themeName", &ThemeCardLook::themeName)
        .Field("panelColor", &ThemeCardLook::panelColor)
        .Field("textColor", &ThemeCardLook::textColor);
  }
};

class ThemeTitleCard : public engine::Component {
  NIMBORA_COMPONENT(ThemeTitleCard)
 public:
  engine::Ref<engine::Image> panel;
  engine::Ref<engine::Text> title;
  std::vector<ThemeCardLook> looks;  // by theme name
  ThemeCardLook otherThemes;         // a theme without a look of its own
  float holdSeconds = 1.8f;          // of game time, at full strength
  float fadeSeconds = 0.5f;

  // The card's opacity `t` seconds after it was shown: full, then fading to nothing.
  static float OpacityAt(float t, float holdSeconds, float fadeSeconds);
  const ThemeCardLook& LookFor(const std::string& themeName) const;

  // Puts the theme's name on the card in its colours and starts showing it.
  void Show(const std::string& themeName);
  bool isShowing() const { return m_Elapsed >= 0.0f; }

  void Awake() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<ThemeTitleCard>& t);

 private:
  void Apply(float opacity);

  const ThemeCardLook* m_Look = nullptr;
  float m_Elapsed = -1.0f;     // game seconds since shown; < 0: hidden
  bool m_WasCounting = false;  // the run manager's countdown ran last frame
};
