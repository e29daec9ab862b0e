// The loadout as content declares it: its fields load by name, and the scene's controls reach its
// operations (a strip's page change hands over the page).

#include <gtest/gtest.h>

#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "game/menu/load_out_fixture.h"

using namespace engine;

TEST_F(LoadOutTest, AMenuSceneWiresTheStripsAndButtonsToTheLoadout) {
  // The template is declared before the scene that refers to it. The scene marks that reference
  // with a leading @, while its other references are plain object names or paths.
  content.Template("MenuCharacterIcon", R"({"name": "MenuCharacterIcon",
    "components": [{"type": "ShopCharacterSelector", "fields": {
        "icon": "MenuCharacterIcon/Icon", "Marker": "MenuCharacterIcon/Marker"}}],
    "children": [{"name": "Icon", "components": [{"type": "Image"}]},
                 {"name": "Marker", "components": [{"type": "Image"}]}]})");
  // The page change entry names no argument, whereas the first click entry fixes its argument to
  // true. The two click entries are both expected to run on one click.
  content.Scene("Menu", R"({"objects": [
    {"name": "Menu", "components": [{"type": "LoadOutStateDive", "fields": {
        "characterScrollList": "Strip", "horizontalScrollSnap": "Strip",
        "characterIconConteiner": "Strip/Pages", "characterIconTemplate": "@MenuCharacterIcon",
        "charNameDisplay": "Name", "runButton": "Run",
        "rotateCharacterIdle": false}}]},
    {"name": "Name", "components": [{"type": "Text"}]},
    {"name": "Strip", "active": false, "components": [{"type": "PageSnapStrip", "fields": {
        "pageContainer": "Strip/Pages", "onPageChanged": [
          {"target": "Menu", "component": "LoadOutStateDive", "operation": "ChangeCharacterNew"}]}}],
     "children": [{"name": "Pages", "components": [{"type": "UiRect"}]}]},
    {"name": "Run", "components": [{"type": "Button", "fields": {"onClick": [
        {"target": "Menu", "component": "LoadOutStateDive", "operation": "InCharacterRoom", "argument": true},
        {"target": "Menu", "component": "LoadOutStateDive", "operation": "StartGame"}]}}]}]})");
  // Loading additively keeps the objects that the fixture built, among them the data manager and
  // the player data that this loadout reads.
  SceneManager::Get().LoadScene("Menu", LoadSceneMode::Additive);
  auto* menu = Engine::Get().FindScene("Menu")->FindRoot("Menu")->GetComponent<LoadOutStateDive>();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->rotateCharacterIdle);

  // No game manager enters the state in this test, so it is refreshed by hand. That fills the
  // strip with one page for each of the three characters.
  menu->Refresh(false);
  ASSERT_EQ(menu->horizontalScrollSnap->pageCount(), 3);
  EXPECT_EQ(menu->charNameDisplay->text, "Ad");
  // The page change reaches ChangeCharacterNew through the scene's wiring and the used character
  // is already 2 when the call returns. The name label is checked after a few more frames.
  menu->horizontalScrollSnap->GoToPage(2);
  EXPECT_EQ(Data().usedCharacter(), 2);
  Frames(4);
  EXPECT_EQ(menu->charNameDisplay->text, "Zizur");

  LogCapture log;
  // The scene gives the loadout no scene loader, so the logged error is the proof that the click
  // got as far as StartGame. The room check shows that the first entry ran as well.
  menu->runButton->Click();
  EXPECT_TRUE(menu->IsCharacterCustRoom());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The loadout has no scene loader to start the run with"));
}
