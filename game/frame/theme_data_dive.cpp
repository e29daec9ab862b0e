/*
 * Reads a theme from its own file or from a value inside another document. Load takes a string as
 * a theme name and follows it to the file; any other value is read as the record itself. Both ways
 * end in DeriveAllParts.
 */
#include "game/frame/theme_data_dive.h"

#include "engine/content/asset_file.h"
#include "engine/content/object_builder.h"
#include "engine/content/template_library.h"

namespace {

// Theme files list the parts by stage; the list of all parts and the counts follow from them.
void DeriveAllParts(ThemeDataDive& theme) {
  LevelPartData& parts = theme.LevelParts;
  // Both must be empty: a theme that gives either the full list or the counts itself keeps what it
  // gave.
  if (parts.levelPartsAll.empty() && parts.countStageParts.empty()) parts.FillAllPartsToArray();
}

}  // namespace

std::string ThemeFileOf(const std::string& themeName) {
  return engine::asset_file::PathOf("themes", themeName, ".json");
}

ThemeDataDive ReadThemeFile(const std::string& path) {
  const engine::AssetFileContext fileContext(path);
  nlohmann::json document = engine::asset_file::ReadJson(path, fileContext);
  // Refuses an array or a plain value here, before the builder and the record loading work on the
  // document.
  if (!document.is_object()) fileContext.Fail("a theme file holds one JSON object");
  engine::ObjectBuilder context(path, document, engine::TemplateLibrary::Get());
  ThemeDataDive theme;
  engine::field_detail::LoadRecord(engine::RecordType<ThemeDataDive>(), &theme, context.document(), context);
  DeriveAllParts(theme);
  return theme;
}

void engine::FieldTraits<ThemeDataDive>::Load(ThemeDataDive& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_string()) {
    // Returns straight after this, since ReadThemeFile has already derived the parts.
    v = ReadThemeFile(ThemeFileOf(asset_file::CheckName(j, "a theme", ctx)));
    return;
  }
  field_detail::LoadRecord(RecordType<ThemeDataDive>(), &v, j, ctx);
  DeriveAllParts(v);
}
