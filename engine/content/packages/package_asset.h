#pragma once
// One asset loaded from a package: an object template (a template root, never active, copied
// with Instantiate) or a plain JSON record that the caller loads into its own reflected record.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/object_builder.h"
#include "engine/content/packages/package_manifest.h"
#include "engine/content/template_library.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/field_traits.h"

namespace engine {

class PackageAsset {
 public:
  std::string packageName;
  std::string name;
  std::string file;  // the asset's file, for messages
  PackageAssetKind kind = PackageAssetKind::Record;

  // The template's root; null for a record, or once the template was destroyed.
  SceneObject* templateRoot() const { return m_root.get(); }
  // The record's JSON; null for a template.
  const nlohmann::json& record() const { return m_record; }

  // Loads the record into a reflected record type; errors name the asset file and the field.
  // References to templates ("@Coin") resolve like in any content file.
  template <class R>
  void LoadRecord(R& out) const {
    ObjectBuilder context(file, m_record, TemplateLibrary::Get());
    FieldTraits<R>::Load(out, m_record, context);
  }

 private:
  friend class PackageManager;
  Ref<SceneObject> m_root;
  nlohmann::json m_record;
};

}  // namespace engine
