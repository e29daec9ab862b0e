/*
 * Builds one scene from its JSON file in three steps, so that the caller can spread the work over
 * frames or run it in one go with Finish. Step 0 reads and checks the document and gives it to the
 * ObjectBuilder, which the later steps depend on. Step 1 creates the objects and step 2 loads
 * their fields. Broken content leaves as a ContentError.
 */
#include "engine/content/scene_build.h"

#include <algorithm>
#include <filesystem>

#include "engine/app/application.h"
#include "engine/content/json_file.h"
#include "engine/content/layers.h"
#include "engine/content/object_builder.h"
#include "engine/content/template_library.h"
#include "engine/reflect/content_error.h"
#include "engine/reflect/key_check.h"

namespace engine {

SceneBuild::SceneBuild(std::string name) : m_name(std::move(name)) {
  // Checked before the name becomes part of a file path.
  if (!IsValidContentName(m_name))
    throw ContentError("", "", "", "'" + m_name + "' is not a valid scene name");
  m_file = FileOf(m_name);
}

// Defined here because the header only declares ObjectBuilder, and unique_ptr needs the complete
// type to delete it.
SceneBuild::~SceneBuild() = default;

std::string SceneBuild::FileOf(const std::string& name) {
  return Application::StreamingContentPath() + "/scenes/" + name + ".json";
}

std::vector<std::string> SceneBuild::NamesInContent(const std::string& contentPath) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code a missing folder gives an empty list instead of an exception. Directory
  // order is unspecified, hence the sort below.
  for (const auto& entry : std::filesystem::directory_iterator(contentPath + "/scenes", error))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The count rises only after a step has succeeded, going 0, 1, 2, 3; further calls change nothing.
void SceneBuild::Advance() {
  switch (m_stepsDone) {
    case 0: {
      Layers::EnsureLoaded();
      nlohmann::json document = ReadJsonFile(m_file);
      if (!document.is_object()) throw ContentError(m_file, "", "", "expected {\"objects\": [...]}");
      CheckKeys(document, {"name", "objects"}, m_file, "");
      if (document.contains("name") && document["name"] != m_name)
        throw ContentError(m_file, "", "name",
                           "the scene in this file is named " + m_name + ", not " + document["name"].dump());
      if (document.contains("objects") && !document["objects"].is_array())
        throw ContentError(m_file, "", "objects", "expected a list of objects");
      m_builder = std::make_unique<ObjectBuilder>(m_file, std::move(document), TemplateLibrary::Get());
      break;
    }
    case 1: {
      const nlohmann::json& document = m_builder->document();
      // A document without "objects" is a valid, empty scene.
      if (document.contains("objects"))
        for (const nlohmann::json& desc : document["objects"]) m_builder->CreateRoot(desc);
      break;
    }
    case 2:
      // Runs after the roots of the whole document exist.
      m_builder->LoadFields();
      break;
    default:
      return;
  }
  ++m_stepsDone;
}

void SceneBuild::Finish() {
  while (!done()) Advance();
}

std::vector<SceneObject*> SceneBuild::Roots() const {
  return m_builder ? m_builder->Roots() : std::vector<SceneObject*>{};
}

}  // namespace engine
