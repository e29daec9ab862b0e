#pragma once
// One scene read from <content>/scenes/<name>.json and built in the template store, step by
// step: read the file, make the objects, load the fields. Nothing in it wakes until the scene
// manager moves its roots into an open scene; dropping the build drops what it made.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class ObjectBuilder;
class SceneObject;

class SceneBuild {
 public:
  explicit SceneBuild(std::string name);  // raises ContentError for an invalid name
  ~SceneBuild();
  SceneBuild(const SceneBuild&) = delete;
  SceneBuild& operator=(const SceneBuild&) = delete;

  static constexpr int kSteps = 3;
  // Runs the next step; raises ContentError when the content is broken.
  void Advance();
  void Finish();  // runs every step left
  int stepsDone() const { return m_stepsDone; }
  bool done() const { return m_stepsDone == kSteps; }

  const std::string& name() const { return m_name; }
  const std::string& file() const { return m_file; }
  // The built roots, once done.
  std::vector<SceneObject*> Roots() const;

  static std::string FileOf(const std::string& name);
  // Names of the scenes the content folder holds (file names without ".json").
  static std::vector<std::string> NamesInContent(const std::string& contentPath);

 private:
  std::string m_name;
  std::string m_file;
  int m_stepsDone = 0;
  std::unique_ptr<ObjectBuilder> m_builder;
};

}  // namespace engine
