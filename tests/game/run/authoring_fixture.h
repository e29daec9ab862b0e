/*
 * Surrounds an authoring tool with a scene and files that a test controls. A test places tagged
 * objects, presses a key for one frame and then compares the part file on disk, or writes that
 * file first and lets the tool read it. The data path is a global setting: the constructor points
 * it at a temporary folder and the destructor clears it.
 */
#pragma once
// An engine with scripted keys, a content folder of small templates ("Rock", "Coin",
// "LevelPart_0") and a data folder of its own, for the level-part authoring tools.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "support/temp_content.h"
#include "support/temp_folder.h"

class AuthoringTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  AuthoringTest() {
    engine::Application::SetPersistentDataPath(dataFolder);
    for (const char* name : {"Rock", "Coin", "LevelPart_0"})
      content.Template(name, std::string(R"({"name": ")") + name + R"("})");
    engine::Input::SetSource(keys);
  }
  ~AuthoringTest() override { engine::Application::SetPersistentDataPath(""); }

  std::string PartFile() const { return dataFolder + "/Prefabs_ZT/savedPart/testPart.xml"; }

  // Returns an empty string when the file does not exist. Binary mode keeps the line endings as
  // they were written, so tests can compare the text exactly.
  std::string ReadPartFile() const {
    std::ifstream in(PartFile(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void WritePartFile(const std::string& text) const {
    // An output stream creates a file but not its folders, so these have to exist first.
    std::filesystem::create_directories(std::filesystem::path(PartFile()).parent_path());
    std::ofstream(PartFile(), std::ios::binary) << text;
  }

  // A placed object of the scene, tagged for collection.
  engine::SceneObject* Place(const std::string& name, engine::Vec2 position, float degrees,
                             engine::Vec2 scale) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->SetTag("LevelObject");
    object->transform().SetLocalPosition(engine::Vec3(position, 0.0f));
    // Degrees turn the object around z, the only axis a flat layout uses.
    object->transform().SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, degrees));
    object->transform().SetLocalScale(engine::Vec3(scale, 1.0f));
    return object;
  }

  void Press(engine::KeyCode key) {
    // The tap has to be queued before the step, whose frame reads it.
    keys->TapKey(key);
    engine.Step(kFrame);
  }

  test::TempContent content;
  engine::Engine engine;
  std::shared_ptr<engine::ScriptedInputSource> keys = std::make_shared<engine::ScriptedInputSource>();
  engine::LogCapture log;
  // Must stay above dataFolder: members are initialised in the order of declaration, and
  // dataFolder reads this one.
  const test::TempFolder folder{"authoring"};
  const std::string dataFolder = folder.string();
};
