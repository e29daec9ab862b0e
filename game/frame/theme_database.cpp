#include "game/frame/theme_database.h"

#include "engine/content/packages/package_manager.h"
#include "engine/core/log.h"
#include "engine/reflect/content_error.h"
#include "game/frame/not_implemented_error.h"

const ThemeDataDive* ThemeDatabaseBase::GetThemeData(const std::string& type) const {
  if (!themeDataList) return nullptr;
  auto it = themeDataList->find(type);
  return it == themeDataList->end() ? nullptr : &it->second;
}

void ThemeDatabaseBase::Add(const ThemeDataDive& theme) {
  if (!themeDataList->emplace(theme.themeName, theme).second)
    engine::Log::Error("The theme database already holds a theme named '" + theme.themeName + "'");
}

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
  if (themeDataList) co_return;
  themeDataList.emplace();
  for (const std::string& name : packageNames) {
    std::shared_ptr<engine::AssetLoadOperation> load =
        engine::PackageManager::Get().LoadAssetAsync(name, name);
    auto done = [load] { return load->isDone(); };
    co_await engine::WaitUntil(done);
    const auto asset = load->asset();
    if (!asset || asset->kind != engine::PackageAssetKind::Record) {
      engine::Log::Warning("Package '" + name + "' holds no theme; it is skipped");
      continue;
    }
    ThemeDataDive theme;
    try {
      asset->LoadRecord(theme);
    } catch (const engine::ContentError& e) {
      engine::Log::Error(std::string("Package '") + name + "' holds a broken theme, skipped: " + e.what());
      continue;
    }
    Add(theme);
  }
  m_Loaded = true;
}

void ThemeDatabaseBundles::LoadDatabase(const ThemeLibrary&) {
  throw NotImplementedError();
}
