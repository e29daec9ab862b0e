/*
 * Loads a template file the first time it is asked for and afterwards answers from a cache keyed
 * by file path. Building one template may lead back into Find for another, so a depth count and a
 * batch of file names span the nested loads. Each entry's state tells such inner calls how far a
 * template has got. When an error reaches the outermost call, the whole batch is dropped.
 */
#include "engine/content/template_library.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/app/application.h"
#include "engine/content/json_file.h"
#include "engine/content/layers.h"
#include "engine/content/object_builder.h"
#include "engine/reflect/content_error.h"

namespace engine {

TemplateLibrary& TemplateLibrary::Get() {
  return Engine::Get().GetSystem<TemplateLibrary>();
}

std::string TemplateLibrary::FileOf(std::string_view name) {
  return Application::StreamingContentPath() + "/templates/" + std::string(name) + ".json";
}

std::vector<std::string> TemplateLibrary::NamesInContent(const std::string& contentPath) {
  std::vector<std::string> names;
  // With an error code passed in, a missing folder gives an empty list instead of an exception.
  // Directory order is unspecified, hence the sort below.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(contentPath + "/templates", error))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

TemplateLibrary::State TemplateLibrary::StateOf(std::string_view name) const {
  auto it = m_entries.find(FileOf(name));
  if (it == m_entries.end()) return State::Absent;
  if (it->second.state != State::Creating && !it->second.root) return State::Absent;  // destroyed since
  return it->second.state;
}

SceneObject& TemplateLibrary::Find(std::string_view name) {
  if (!IsValidContentName(name))
    throw ContentError("", "", "", "'" + std::string(name) + "' is not a valid template name");
  const std::string file = FileOf(name);
  if (auto it = m_entries.find(file); it != m_entries.end()) {
    if (it->second.state == State::Creating)
      throw ContentError(file, "", "", "the template is used while its own objects are being made");
    // A template still in state Loading is returned too. If A's fields refer to B and B's refer
    // back to A, the inner call gets A's root here and the cycle ends.
    if (SceneObject* root = it->second.root.get()) return *root;
    m_entries.erase(it);  // someone destroyed it: load it again
  }
  ++m_depth;
  try {
    Load(file);
  } catch (...) {
    // An inner failure only lowers the depth and passes the error on; the batch must stay whole
    // until the outermost call undoes it.
    if (--m_depth == 0) RollBack();
    throw;
  }
  if (--m_depth == 0) m_batch.clear();
  return *m_entries[file].root;
}

void TemplateLibrary::Load(const std::string& file) {
  Layers::EnsureLoaded();
  m_batch.push_back(file);
  // Entered before the build starts, so that a nested Find for the same file meets Creating and
  // raises an error instead of recursing without end.
  m_entries[file] = {State::Creating, {}};
  ObjectBuilder builder(file, ReadJsonFile(file), *this);
  SceneObject* root = builder.CreateRoot(builder.document());
  // The root has to be recorded before LoadFields, since the fields may refer back to this
  // template.
  m_entries[file] = {State::Loading, root};
  builder.LoadFields();
  // A null scene files the root among the engine's templates and marks its whole hierarchy as
  // template objects.
  Engine::Get().MoveToRoot({root}, nullptr);
  m_entries[file].state = State::Ready;
}

void TemplateLibrary::RollBack() {
  // A template that failed may have been referred to by others loaded on the way: drop them all,
  // so that nothing cached points at objects that are gone.
  Engine& engine = Engine::Get();
  for (const std::string& file : m_batch) {
    auto it = m_entries.find(file);
    if (it == m_entries.end()) continue;
    if (SceneObject* root = it->second.root.get(); root && it->second.state == State::Ready)
      engine.DestroyTemplate(*root);
    m_entries.erase(it);
  }
  m_batch.clear();
}

}  // namespace engine
