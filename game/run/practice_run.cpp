#include "game/run/practice_run.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "game/run/level_manager_dive.h"
#include "game/run/level_part_json.h"

namespace {

std::optional<PracticeChoice> s_Choice;

// Matches the full name or the name without its extension: "slalom.json" answers to both
// "slalom.json" and "slalom".
bool Names(const engine::TextAsset& file, std::string_view part) {
  const std::filesystem::path path(file.name);
  return file.name == part || path.stem() == part;
}

std::string PartList(const ThemeDataDive& theme) {
  std::string list;
  for (const LevelPartFile& file : theme.LevelParts.levelPartsAll)
    if (file) list += (list.empty() ? "" : ", ") + std::filesystem::path(file->name).stem().string();
  return list.empty() ? "none" : list;
}

}  // namespace

PracticeChoice PracticeRun::Parse(std::string_view text) {
  // The first colon splits, so a part may contain one but a theme may not: "A:b:c" gives "A" and
  // "b:c".
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size())
    throw std::invalid_argument("expected THEME:PART (a theme's name, a colon and one of its parts), got '" +
                                std::string(text) + "'");
  return {std::string(text.substr(0, colon)), std::string(text.substr(colon + 1))};
}

void PracticeRun::Select(PracticeChoice choice) {
  s_Choice = std::move(choice);
}

void PracticeRun::Clear() {
  s_Choice.reset();
}

const PracticeChoice* PracticeRun::Current() {
  // Points into s_Choice, so the pointer must not be used after Clear.
  return s_Choice ? &*s_Choice : nullptr;
}

ThemeDataDive PracticeView(const ThemeDataDive& theme, std::string_view part) {
  LevelPartFile chosen;
  for (const LevelPartFile& file : theme.LevelParts.levelPartsAll)
    if (file && Names(*file, part)) {
      chosen = file;
      break;
    }
  if (!chosen)
    throw std::invalid_argument("the theme '" + theme.themeName + "' has no level part '" +
                                std::string(part) + "'; its parts are: " + PartList(theme));
  // Each trolley comes round again after six parts: by then it must have risen out of view.
  const int length = ParseLevelPart(*chosen).partLength;
  const int shortest = static_cast<int>(LevelManagerDive::k_RecycleHeight) / 6 + 1;
  if (length < shortest)
    throw std::invalid_argument("the level part '" + std::string(part) + "' is " + std::to_string(length) +
                                " units long: to follow itself it must be at least " +
                                std::to_string(shortest));

  ThemeDataDive view = theme;
  LevelPartData& parts = view.LevelParts;
  parts.levelPartsArraySt0 = {chosen};
  parts.levelPartsArraySt1.clear();
  parts.levelPartsArraySt2.clear();
  parts.levelPartsArraySt3.clear();
  parts.levelPartsArraySt4.clear();
  parts.levelPartsArraySt5.clear();
  parts.levelPartsAll.clear();
  parts.FillAllPartsToArray();
  return view;
}
