// The loadout's character and accessory selection: strips, markers, the model and the room.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/content/layers.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/menu/load_out_fixture.h"

using namespace engine;

namespace {

// Long enough for an animated population (0.1 s) to end.
constexpr int kPopulationFrames = 4;

}  // namespace

// Being in use outranks ownership. Character 1 is in use although the owned list holds only "Ad"
// and "Zizur", so page 1 reads "in use" and not "none". When the use moves to character 2, page 1
// falls back to "none" and page 2 trades "owned" for "in use".
TEST_F(LoadOutTest, TheCharacterStripMarksTheCharacterInUseAndTheOwnedOnes) {
  Data().characters() = {"Ad", "Zizur"};
  Data().SetUsedCharacter(1);
  Enter();
  ASSERT_EQ(loadout->PopulatedCharacters().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(loadout->PopulatedCharacters()[i]->characterName, kCharacters[i]);
    EXPECT_EQ(loadout->charSelectorItems[i]->icon->sprite, characters[i]->icon);
  }
  EXPECT_EQ(CharacterMarks(), (std::vector<std::string>{"owned", "in use", "owned"}));
  EXPECT_EQ(loadout->horizontalScrollSnap->pageCount(), 3);
  EXPECT_EQ(loadout->horizontalScrollSnap->currentPage(), 1) << "the strip opens at the character in use";

  loadout->ChangeCharacterNew(2);
  loadout->RefreshCharSelectorMarkers();
  EXPECT_EQ(CharacterMarks(), (std::vector<std::string>{"owned", "none", "in use"}));
}

TEST_F(LoadOutTest, TheModelHangsOnTheAnchorOnTheInterfaceLayerAndTurnsSlowly) {
  Enter();
  const Ref<SceneObject> shown = loadout->m_Character;
  SceneObject* model = shown.get();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->parentObject(), loadout->charPosition.get());
  EXPECT_EQ(model->transform().localPosition(), Vec3(0.0f));
  EXPECT_EQ(model->transform().Find("Body")->sceneObject().layer(), Layers::kUI);
  EXPECT_EQ(model->layer(), 0) << "an object without a renderer keeps its layer";
  EXPECT_EQ(anchor->connectedBody.get(), model->GetComponent<Rigidbody2D>());

  Frames(2);
  const float turned = LoadOutStateDive::IdleTurnDegrees(2 * kFrame);
  EXPECT_GT(turned, 0.0f);
  EXPECT_NEAR(model->transform().localEulerAngles().y, turned, 1e-3f);
  loadout->rotateCharacterIdle = false;
  Frames(2);
  EXPECT_NEAR(model->transform().localEulerAngles().y, turned, 1e-3f);

  loadout->ChangeCharacterNew(2);
  Frames(kPopulationFrames);
  EXPECT_EQ(shown.get(), nullptr) << "the previous model is replaced";
  EXPECT_EQ(loadout->charNameDisplay->text, "Zizur");
}

TEST_F(LoadOutTest, AccessoriesAreListedPerCharacterByFitWithTheNoticeForOwnershipAndFit) {
  struct Case {
    int character;
    std::vector<std::string> owned;
    std::vector<int> keys;
    bool selector, locked, noAccessory;
  };
  const Case cases[] = {
      {0, {"Ad"}, {2, 5}, true, false, false},     {1, {"Ad"}, {}, false, true, false},
      {1, {"Ad", "Vude"}, {}, false, false, true}, {2, {"Ad", "Zizur"}, {0}, true, false, false},
      {2, {"Ad"}, {0}, false, true, false},
  };
  Enter();
  const Sprite* none = loadout->noAccesoryIcon.get();  // page 0
  for (const Case& c : cases) {
    SCOPED_TRACE(kCharacters[static_cast<size_t>(c.character)] + " owned by " +
                 std::to_string(c.owned.size()));
    Data().characters() = c.owned;
    loadout->ChangeCharacterNew(c.character);
    Frames(kPopulationFrames);
    EXPECT_EQ(loadout->OwnedAccessories(), c.keys);
    std::vector<const Sprite*> pages;
    if (!c.keys.empty()) pages.push_back(none);
    for (int key : c.keys) pages.push_back(accessoryIcons[static_cast<size_t>(key)].get());
    EXPECT_EQ(AccessoryPageIcons(), pages);
    EXPECT_EQ(ShownChildren(*loadout->itemConteiner), static_cast<int>(pages.size()))
        << "the previous character's pages are gone";
    EXPECT_EQ(loadout->accessoriesSelector->activeSelf(), c.selector);
    EXPECT_EQ(loadout->characterLockedLabel->activeSelf(), c.locked);
    EXPECT_EQ(loadout->noAccessoryIconDisplay->activeSelf(), c.noAccessory);
    if (c.selector) {
      EXPECT_EQ(loadout->scrollSnapAccessories->pageCount(), static_cast<int>(pages.size()));
    }
  }
}

TEST_F(LoadOutTest, RebuildingTheAccessoryStripReusesThePooledIcons) {
  Data().characters() = {"Ad", "Zizur"};
  Enter();
  // The addresses are only compared, so the set may hold plain pointers. An icon created anew, not
  // taken from the pool, would have an address outside the set.
  std::set<const SelectorIcon*> seen;
  for (const auto& icon : loadout->accessoriesSelectorItems) seen.insert(icon.get());
  loadout->ChangeCharacterNew(2);
  Frames(kPopulationFrames);
  for (const auto& icon : loadout->accessoriesSelectorItems)
    EXPECT_TRUE(seen.contains(icon.get())) << "Zizur's two pages come from Ad's three";
  // Going back needs three icons again: the two on show plus the one left over when the strip
  // shrank.
  loadout->ChangeCharacterNew(0);
  Frames(kPopulationFrames);
  for (const auto& icon : loadout->accessoriesSelectorItems) EXPECT_TRUE(seen.contains(icon.get()));
}

TEST_F(LoadOutTest, AccessoryMarkersShowTheOneInUseAndThoseOwnedForTheShownCharacterOnly) {
  // An entry counts only as the shown character's name, a colon and the accessory's name. Of these
  // four, just "Ad:Acc5" applies to Ad. The one for Zizur and the two bare names mark nothing, so
  // the page of key 2 never reads "owned".
  Data().characterAccessories() = {"Ad:Acc5", "Zizur:Acc2", "Ad", "Acc2"};
  const struct {
    int used;
    std::vector<std::string> marks;
  } cases[] = {
      {2, {"none", "in use", "owned"}},
      {5, {"none", "none", "in use"}},
      {-1, {"in use", "none", "owned"}},
      {0, {"in use", "none", "owned"}},  // in use but not fitting Ad: marked nowhere
  };
  Enter();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.used);
    // The pages are none, key 2 and key 5. A used key without a page here, such as -1 or 0, leaves
    // the "in use" mark on page 0.
    Data().SetUsedAccessory(c.used);
    loadout->RefreshAccessoriesSelectorMarkers();
    EXPECT_EQ(AccessoryMarks(), c.marks);
  }
}

// The steps build on one another, starting with nothing worn. What is stored is the accessory's
// key and not its place in the list, so one step forward from 2 gives 5, and the next gives -1 for
// none.
TEST_F(LoadOutTest, SteppingTheAccessoryCyclesNoneFirstToLastAndNone) {
  Enter();
  const struct {
    int dir, used;
    const char* shown;
  } steps[] = {{1, 2, "Acc2"},  {1, 5, "Acc5"},  {1, -1, "None"},
               {-1, 5, "Acc5"}, {-1, 2, "Acc2"}, {-1, -1, "None"}};
  for (const auto& step : steps) {
    loadout->ChangeAccessory(step.dir);
    EXPECT_EQ(Data().usedAccessory(), step.used);
    EXPECT_EQ(loadout->accesoryNameDisplay->text, step.shown);
  }
}

TEST_F(LoadOutTest, TheAccessoryStripsPageChoosesTheAccessoryOnlyWhileChangesAreAllowed) {
  Enter();
  PageSnapStrip& strip = *loadout->scrollSnapAccessories;
  ASSERT_EQ(strip.pageCount(), 3);
  strip.GoToPage(2);
  // Without a direction the call takes the strip's current page. Page 0 is "none", so page 2 is
  // position 1 among the fitting keys {2, 5}, which is key 5.
  loadout->ChangeAccessory();
  EXPECT_EQ(Data().usedAccessory(), 5);
  EXPECT_EQ(loadout->UsedAccessoryPosition(), 1);
  EXPECT_EQ(loadout->accesoryNameDisplay->text, "Acc5");

  strip.GoToPage(0);
  loadout->SetAllowChange(false);
  // The page is already 0, but the barred call leaves key 5 in use. Allowing changes again does
  // not replay it; a further call has to pick the page up.
  loadout->ChangeAccessory();
  EXPECT_EQ(Data().usedAccessory(), 5);
  loadout->SetAllowChange(true);
  loadout->ChangeAccessory();
  EXPECT_EQ(Data().usedAccessory(), -1);
  EXPECT_EQ(loadout->accesoryNameDisplay->text, "None");
}

TEST_F(LoadOutTest, TheFirstPopulationKeepsTheSavedAccessoryAndLaterOnesDropIt) {
  Data().SetUsedAccessory(5);
  Enter();
  EXPECT_EQ(loadout->accesoryNameDisplay->text, "Acc5");
  EXPECT_EQ(loadout->UsedAccessoryPosition(), 1);
  // Key 5 is at position 1, and the leading "none" page shifts it to page 2.
  EXPECT_EQ(loadout->scrollSnapAccessories->currentPage(), 2) << "the strip opens at the accessory shown";
  EXPECT_EQ(AccessoryMarks(), (std::vector<std::string>{"none", "none", "in use"}));

  // Outside the character room the accessory is dropped without being taken off the model.
  loadout->ChangeCharacterNew(0);
  Frames(kPopulationFrames);
  EXPECT_EQ(Data().usedAccessory(), -1);
  EXPECT_EQ(loadout->accesoryNameDisplay->text, "Acc5");

  // In the room the strip's page chooses the character, and the model is dressed at once.
  Data().SetUsedAccessory(2);
  loadout->InCharacterRoom(true);
  loadout->horizontalScrollSnap->GoToPage(2);
  // In the room the argument is ignored: the strip stands at page 2, so character 2 becomes the
  // one in use before a frame has run.
  loadout->ChangeCharacterNew(0);
  EXPECT_EQ(Data().usedCharacter(), 2);
  Frames(kPopulationFrames);
  EXPECT_EQ(loadout->charNameDisplay->text, "Zizur");
  EXPECT_EQ(Data().usedAccessory(), -1);
  EXPECT_EQ(loadout->accesoryNameDisplay->text, "None");
}

// The second call starts no load of its own. The running population reads the index late, so it
// loads character 2. Had it kept the index it started with, the name would be that of character 1
// and the accessory list would be empty.
TEST_F(LoadOutTest, AChangeDuringAPopulationOnlyMovesTheIndexAndTheRunningOneLoadsIt) {
  Enter();
  loadout->ChangeCharacterNew(1);
  EXPECT_FALSE(loadout->AllowChange());
  loadout->ChangeCharacterNew(2);
  EXPECT_EQ(Data().usedCharacter(), 2);
  Frames(kPopulationFrames);
  EXPECT_TRUE(loadout->PopulateCharacterDone());
  EXPECT_TRUE(loadout->AllowChange());
  EXPECT_EQ(loadout->charNameDisplay->text, "Zizur");
  EXPECT_EQ(loadout->OwnedAccessories(), std::vector<int>{0});
}

TEST_F(LoadOutTest, EachLoadAnnouncesItsModelOnceItIsOnShow) {
  std::vector<std::string> shown;
  // Added before entering so that the first load is caught as well. The listener reads the name
  // label, so the label must already be set when the event fires.
  loadout->onCharacterShown.AddListener([&] { shown.push_back(loadout->charNameDisplay->text); });
  Enter();
  EXPECT_EQ(shown, std::vector<std::string>{"Ad"});
  loadout->ChangeCharacterNew(2);
  EXPECT_EQ(shown.size(), 1u) << "not before the new model is loaded";
  Frames(kPopulationFrames);
  EXPECT_EQ(shown, (std::vector<std::string>{"Ad", "Zizur"}));
}

TEST_F(LoadOutTest, SteppingTheCharacterWrapsAtTheNumberOfOwnedCharacters) {
  Data().characters() = {"Ad", "Zizur"};
  Enter();
  // With two characters owned, 1 + 1 wraps to 0, and 0 - 1 wraps to 1.
  const struct { int dir, used; } steps[] = {{1, 1}, {1, 0}, {-1, 1}};
  for (const auto& step : steps) {
    loadout->ChangeCharacter(step.dir);
    Frames(kPopulationFrames);
    EXPECT_EQ(Data().usedCharacter(), step.used);
    EXPECT_EQ(loadout->charNameDisplay->text, kCharacters[static_cast<size_t>(step.used)]);
  }
}

TEST_F(LoadOutTest, ACharacterTheContentCannotYetSupplyIsRetriedEverySecond) {
  Data().SetUsedAccessory(5);
  // Destroyed at once, so the very first try to load already finds no content.
  Engine::Get().DestroyImmediate(dataManager->sceneObject());
  Enter();
  Frames(50);
  EXPECT_EQ(loadout->m_Character.get(), nullptr);
  EXPECT_TRUE(loadout->IsLoadingCharacter());
  EXPECT_FALSE(loadout->PopulateCharacterDone());

  // Nothing tells the menu that the content is back. The next retry finds it, within the frames
  // run below.
  MakeDataManager();
  Frames(20);
  ASSERT_NE(loadout->m_Character.get(), nullptr);
  EXPECT_EQ(loadout->charNameDisplay->text, "Ad");
  EXPECT_EQ(loadout->OwnedAccessories(), (std::vector<int>{2, 5}));
  EXPECT_FALSE(loadout->IsLoadingCharacter());
  // Still the population of entering the menu, however late: the saved accessory is kept and worn.
  EXPECT_EQ(Data().usedAccessory(), 5);
  EXPECT_EQ(loadout->accesoryNameDisplay->text, "Acc5");
}

TEST_F(LoadOutTest, WhileTheRetryWaitsThePreviousModelStaysShown) {
  Enter();
  const Ref<SceneObject> model = loadout->m_Character;
  ASSERT_NE(model.get(), nullptr);
  Engine::Get().DestroyImmediate(dataManager->sceneObject());
  loadout->ChangeCharacterNew(2);
  Frames(30);
  // Model and name stay together during the wait, even though the index has already moved to 2.
  // The old model goes only once the new one is there, so the menu is never left without a
  // character.
  EXPECT_EQ(loadout->m_Character.get(), model.get());
  EXPECT_EQ(loadout->charNameDisplay->text, "Ad");

  MakeDataManager();
  Frames(20);
  EXPECT_EQ(loadout->charNameDisplay->text, "Zizur");
  EXPECT_EQ(model.get(), nullptr);
}
