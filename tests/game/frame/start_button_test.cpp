/*
 * Tests that a tap on the menu's start button opens the scene "main" and marks the first start in
 * the saved player data. Button and scenes come from JSON content, so the tap travels through the
 * onClick binding to StartGame. The tests compare the active scene, the data in memory, the count
 * of saves and the save file.
 */
#include "game/frame/start_button.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/frame/start_up_fixture.h"

using namespace engine;

namespace {

// A menu scene whose button is bound to the start button in content, and the scene "main".
class StartButtonTest : public StartUpTest {
 protected:
  void SetUp() override {
    StartUpTest::SetUp();
    content.Scene("Menu", R"({"objects": [{"name": "Start", "components": [
        {"type": "StartButton"},
        {"type": "Button", "fields": {"onClick": [
            {"target": "Start", "component": "StartButton", "operation": "StartGame"}]}}]}]})");
    content.Scene("main", R"({"objects": [{"name": "World"}]})");
  }
  Button* OpenMenu() {
    SceneManager::Get().LoadScene("Menu");
    return SceneObject::Find("Start")->GetComponent<Button>();
  }
};

}  // namespace

TEST_F(StartButtonTest, ATapMarksOnlyTheFirstStartAndOpensMain) {
  struct Case {
    int level;
    int expectedLevel;
    int expectedSaves;
  };
  // Only level 0 is a first start: it becomes 1 with one save, while 1 and 2 stay as they are and
  // cause none.
  for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 0}, Case{2, 2, 0}}) {
    SCOPED_TRACE(c.level);
    StoreFtueLevel(c.level);
    OpenMenu()->Click();
    engine.Step(0.02f);
    EXPECT_EQ(ActiveSceneName(), "main");
    EXPECT_EQ(SceneManager::Get().sceneCount(), 1);
    EXPECT_EQ(Data().ftueLevel(), c.expectedLevel);
    EXPECT_EQ(saves, c.expectedSaves);
    // This comes last because it replaces the player data with an instance loaded afresh from the
    // file.
    EXPECT_EQ(SavedFtueLevel(), c.expectedLevel);
  }
}

TEST_F(StartButtonTest, AMainSceneThatCannotBeReadIsLoggedAndTheMenuStays) {
  content.Write("scenes/main.json", "{ not json");
  Button* button = OpenMenu();
  LogCapture log;
  button->Click();
  engine.Step(0.02f);
  EXPECT_EQ(ActiveSceneName(), "Menu");
  ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Messages(LogLevel::Error)[0].find(content.Path("scenes/main.json")), std::string::npos);
  EXPECT_EQ(Data().ftueLevel(), 1) << "the first start is marked before the scene is asked for";
}
