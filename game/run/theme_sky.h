#pragma once
// ThemeSky: the sky behind the dive follows the theme. It keeps one copy of a theme's sky template
// as its child: the theme of the runs under way, or before the first run since the loadout the
// theme that run will take (the player's chosen one, or the practice theme). Until a theme is
// known, the child authored in the scene stays.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"

struct ThemeDataDive;

class ThemeSky : public engine::Component {
  NIMBORA_COMPONENT(ThemeSky)
 public:
  // The theme whose sky belongs behind the game now; null when none is known.
  static const ThemeDataDive* ThemeToShow();

  // The sky template shown now; null while the authored child stays.
  const engine::SceneObject* shownTemplate() const { return m_shownTemplate.get(); }

  // After the frame's updates, so that a run that took up its theme this frame draws its sky.
  void LateUpdate() override;

  static void Reflect(engine::TypeBuilder<ThemeSky>&) {}

 private:
  engine::Ref<engine::SceneObject> m_shownTemplate;
};
