// Objects kept across loads: a replace load closes the scene they came from but leaves them,
// and their routines, on their own object and on the shared routine host, keep running.

#include <gtest/gtest.h>

#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "probes.h"
#include "support/temp_content.h"

using namespace engine;

TEST(PersistentSceneTest, AKeptObjectAndItsRoutinesOutliveAReplaceLoad) {
  test::TempContent content;
  Engine engine;
  content.Scene("Title", R"({"objects": [
    {"name": "Keeper", "components": [{"type": "it.KeptCounter"}]},
    {"name": "Logo"}]})");
  content.Scene("Level", R"({"objects": [{"name": "Ground"}]})");
  SceneManager& scenes = SceneManager::Get();
  scenes.LoadScene("Title");
  engine.StepFrames(10, 1.0f / 60.0f);
  auto* keeper = SceneObject::Find("Keeper")->GetComponent<integration::KeptCounter>();
  const int own = keeper->ownFrames;
  const int host = keeper->hostFrames;
  EXPECT_GE(own, 9);
  EXPECT_GE(host, 9);

  scenes.LoadScene("Level");
  EXPECT_EQ(scenes.sceneCount(), 1);
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Level");
  EXPECT_EQ(SceneObject::Find("Logo"), nullptr);
  ASSERT_NE(SceneObject::Find("Keeper"), nullptr);
  EXPECT_EQ(SceneObject::Find("Keeper")->GetComponent<integration::KeptCounter>(), keeper);

  engine.StepFrames(10, 1.0f / 60.0f);
  EXPECT_EQ(keeper->ownFrames, own + 10);
  EXPECT_EQ(keeper->hostFrames, host + 10);
}
