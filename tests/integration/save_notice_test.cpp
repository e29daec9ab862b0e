// The shipped game on a data folder it cannot write to: the player is told on screen that the
// progress cannot be saved and why, every later save tries again, and the notice goes once one
// succeeds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/application.h"
#include "engine/content/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/data/player_data_dive.h"
#include "shipped_game_fixture.h"

namespace {

class SaveNoticeTest : public ShippedGameTest {
 protected:
  void SetUp() override {
    ShippedGameTest::SetUp();
    // A data folder below a plain file cannot be made, not even by root.
    std::ofstream(blocker) << "not a folder";
    engine::Application::SetPersistentDataPath(blocker + "/data");
  }

  // The settings popup's save button saves the progress.
  void SaveSettings() {
    Tap("Loadout Canvas/Top Bar/Settings");
    Tap("Loadout Canvas/Settings Popup/Window/Save");
  }

  std::string blocker = folder + "/plain";
};

TEST_F(SaveNoticeTest, ABannerSaysWhyTheProgressCannotBeSavedUntilASaveSucceeds) {
  BootToLoadout();
  engine::SceneObject* banner = engine::SceneObject::Find("Save Notice/Banner");
  ASSERT_NE(banner, nullptr) << "the first save failed unseen";
  ASSERT_TRUE(banner->activeInHierarchy());
  const auto* message = engine::SceneObject::Find("Save Notice/Banner/Message")->GetComponent<engine::Text>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text, "Progress cannot be saved: Not a directory.");
  EXPECT_FALSE(PlayerDataDive::Instance()->progressSaved());

  // Over every other screen of the game.
  const int noticeOrder =
      engine::SceneObject::Find("Save Notice")->GetComponent<engine::Canvas>()->sortingOrder;
  int screens = 0;
  for (const engine::SceneObject* root : engine::SceneManager::Get().GetActiveScene()->GetRootObjects())
    if (const auto* screen = root->GetComponent<engine::Canvas>()) {
      ++screens;
      EXPECT_GT(noticeOrder, screen->sortingOrder) << root->name();
    }
  EXPECT_GT(screens, 3) << "the main scene's screens were not found";

  SaveSettings();
  EXPECT_TRUE(banner->activeInHierarchy()) << "a save that fails again keeps the notice";

  std::filesystem::remove(blocker);
  SaveSettings();
  EXPECT_TRUE(PlayerDataDive::Instance()->progressSaved()) << "the later save did not try again";
  EXPECT_TRUE(std::filesystem::is_regular_file(blocker + "/data/Nimbora.sav"));
  EXPECT_FALSE(banner->activeInHierarchy());
}

}  // namespace
