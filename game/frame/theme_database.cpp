/*
 * Fills and searches the map of themes by name. One store copies an authored library in a single
 * call; the other collects records from packages in a coroutine, and each refuses the other's way
 * of loading. Both create the map first, pass every theme through Add and set m_Loaded last, so a
 * package load in progress shows a partly filled map while Loaded is still false.
 */
#include "game/frame/theme_database.h"

#include "engine/core/log.h"
#include "engine/reflect/content_error.h"
#include "game/frame/not_implemented_error.h"
#include "game/frame/package_loading.h"

// The pointer leads into the map itself; adding further themes leaves it valid, because std::map
// does not move its nodes.
const ThemeDataDive* ThemeDatabaseBase::GetThemeData(const std::string& type) const {
  if (!themeDataList) return nullptr;
  auto it = themeDataList->find(type);
  return it == themeDataList->end() ? nullptr : &it->second;
}

// Needs themeDataList to be engaged already, since the optional is dereferenced unchecked.
void ThemeDatabaseBase::Add(const ThemeDataDive& theme) {
  AddUnique(*themeDataList, theme.themeName, theme, "theme", "a theme");
}

// Without a co_ keyword this is an ordinary function, so it throws at the call and not when a
// routine is resumed.
engine::Routine ThemeDataStoreDive::LoadDatabase(std::vector<std::string>) {
  throw NotImplementedError("Use Load method for this implemenation");
}

void ThemeDataStoreDive::LoadDatabase(const ThemeLibrary& library) {
  if (themeDataList) return;
  themeDataList.emplace();
  for (const ThemeDataDive& theme : library.themes) Add(theme);
  m_Loaded = true;
}

engine::Routine ThemeDatabaseBundles::LoadDatabase(std::vector<std::string> packageNames) {
  // Tests the map and not m_Loaded, so a second call during a running load ends at once instead of
  // loading twice.
  if (themeDataList) co_return;
  themeDataList.emplace();
  // The callback keeps this, so the database must outlive the routine.
  co_await LoadEachPackage(std::move(packageNames), [this](const std::string& name,
                                                           const engine::PackageAsset* asset) {
    if (!asset || asset->kind != engine::PackageAssetKind::Record) {
      engine::Log::Warning("Package '" + name + "' holds no theme; it is skipped");
      return;
    }
    ThemeDataDive theme;
    try {
      asset->LoadRecord(theme);
    } catch (const engine::ContentError& e) {
      engine::Log::Error(std::string("Package '") + name + "' holds a broken theme, skipped: " + e.what());
      return;
    }
    Add(theme);
  });
  m_Loaded = true;
}

void ThemeDatabaseBundles::LoadDatabase(const ThemeLibrary&) {
  throw NotImplementedError();
}
