#pragma once
// The theme database: the game's themes by name, from the authored library at once or from
// content packages over frames.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "game/frame/content_libraries.h"
#include "game/frame/theme_data_dive.h"

class IThemeDatabase {
 public:
  using Map = std::map<std::string, ThemeDataDive>;
  virtual ~IThemeDatabase() = default;
  virtual const Map* Dictionary() const = 0;  // null until loaded
  virtual bool Loaded() const = 0;
  virtual const ThemeDataDive* GetThemeData(const std::string& type) const = 0;
  virtual engine::Routine LoadDatabase(std::vector<std::string> packageNames) = 0;
  virtual void LoadDatabase(const ThemeLibrary& library) = 0;
};

class ThemeDatabaseBase : public IThemeDatabase {
 public:
  const Map* Dictionary() const override { return themeDataList ? &*themeDataList : nullptr; }
  bool Loaded() const override { return m_Loaded; }
  const ThemeDataDive* GetThemeData(const std::string& type) const override;

 protected:
  // A name already held keeps its first theme (logged).
  void Add(const ThemeDataDive& theme);

  std::optional<Map> themeDataList;
  bool m_Loaded = false;
};

class ThemeDataStoreDive : public ThemeDatabaseBase {
 public:
  engine::Routine LoadDatabase(std::vector<std::string> packageNames) override;  // refused
  void LoadDatabase(const ThemeLibrary& library) override;
};

// Themes from packages, each holding one theme record named like its package.
class ThemeDatabaseBundles : public ThemeDatabaseBase {
 public:
  engine::Routine LoadDatabase(std::vector<std::string> packageNames) override;
  void LoadDatabase(const ThemeLibrary& library) override;  // refused
};
