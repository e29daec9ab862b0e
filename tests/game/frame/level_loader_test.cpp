/*
 * Checks that loading a level closes all open scenes in favour of the new one, and that a scene
 * which cannot be built leaves the open ones as they were.
 */
#include "game/frame/level_loader.h"

#include <gtest/gtest.h>

#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "support/temp_content.h"

using namespace engine;

TEST(LevelLoader, LoadLevelReplacesTheOpenScenesAndABrokenSceneChangesNothing) {
  test::TempContent content;
  content.Scene("Menu", R"({"objects": [{"name": "Loader", "components": [{"type": "LevelLoader"}]}]})");
  content.Scene("Credits", R"({"objects": [{"name": "Roll"}]})");
  content.Scene("Overlay", R"({"objects": [{"name": "Hint"}]})");
  content.Scene("Broken", R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})");
  Engine engine;
  SceneManager& scenes = SceneManager::Get();
  scenes.LoadScene("Menu");
  scenes.LoadScene("Overlay", LoadSceneMode::Additive);
  auto* loader = SceneObject::Find("Loader")->GetComponent<LevelLoader>();

  // Started after the first two loads, so the single error counted below belongs to the broken
  // scene.
  LogCapture log;
  loader->LoadLevel("Broken");
  ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Messages(LogLevel::Error)[0].find(content.Path("scenes/Broken.json")), std::string::npos);
  // Menu and Overlay are both still open, so the broken scene was rejected before anything was
  // closed.
  EXPECT_EQ(scenes.sceneCount(), 2);
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Menu");

  loader->LoadLevel("Credits");
  EXPECT_EQ(scenes.sceneCount(), 1);
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Credits");
  EXPECT_NE(SceneObject::Find("Roll"), nullptr);
}
