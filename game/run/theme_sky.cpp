#include "game/run/theme_sky.h"

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/data/player_data_dive.h"
#include "game/frame/data_manager.h"
#include "game/frame/theme_data_dive.h"
#include "game/run/level_manager_dive.h"
#include "game/run/practice_run.h"

using RuraDARizoravor::Data::DataManager;

const ThemeDataDive* ThemeSky::ThemeToShow() {
  const LevelManagerDive* run = LevelManagerDive::Instance();
  if (run && run->CurrentTheme() && !run->IsFirstRun()) return run->CurrentTheme();
  const DataManager* data = DataManager::Instance();
  if (!data || !data->ThemeDatabase()) return nullptr;
  std::string name;
  if (const PracticeChoice* practice = PracticeRun::Current()) {
    name = practice->theme;
  } else if (PlayerDataDive* player = PlayerDataDive::Instance()) {
    const std::vector<std::string>& owned = player->themes();
    const int used = player->usedTheme();
    if (used < 0 || used >= static_cast<int>(owned.size())) return nullptr;
    name = owned[static_cast<size_t>(used)];
  }
  return data->ThemeDatabase()->GetThemeData(name);
}

void ThemeSky::LateUpdate() {
  const ThemeDataDive* theme = ThemeToShow();
  if (!theme || !theme->sky || theme->sky.get() == m_shownTemplate.get()) return;
  // Hidden at once: a destroyed object stays until the end of the frame, and this frame draws.
  for (const auto& child : sceneObject().children()) {
    child->SetActive(false);
    engine::Destroy(*child);
  }
  // The holder is placed in the scene; the sky sits on it as the authored child did.
  engine::SceneObject* sky = engine::Instantiate(*theme->sky, &transform(), false);
  sky->transform().SetLocalPosition(engine::Vec3(0.0f));
  m_shownTemplate = theme->sky;
}

NIMBORA_REGISTER_COMPONENT(ThemeSky, "ThemeSky", engine::Component)
