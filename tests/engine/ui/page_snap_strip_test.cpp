#include "engine/ui/page_snap_strip.h"

#include "ui_fixture.h"

using namespace engine;

// A strip 300 wide over the screen's centre with a container of five pages.
class PageSnapStripTest : public UiFixture {
 protected:
  PageSnapStripTest() {
    UiRect* r = Panel("Strip", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});
    stripObject = &r->sceneObject();
    stripObject->SetActive(false);  // shown once its pages are in, as a menu does
    container = Element("Pages", stripObject, {0.5f, 0.5f}, {0, 0}, {300, 300});
    for (int i = 0; i < 5; ++i) Panel("Page", &container->sceneObject(), {0.5f, 0.5f}, {0, 0}, {200, 200});
    strip = stripObject->AddComponent<PageSnapStrip>();
    strip->pageContainer = container;
    strip->onPageChanged.AddListener([this](int page) { changes.push_back(page); });
  }
  void Settle() { engine.StepFrames(120, kFrame); }

  SceneObject* stripObject = nullptr;
  UiRect* container = nullptr;
  PageSnapStrip* strip = nullptr;
  std::vector<int> changes;
};

TEST_F(PageSnapStripTest, ShownItTakesTheContainersChildrenAndOpensAtTheStartingPage) {
  strip->startingPage = 3;
  stripObject->SetActive(true);
  EXPECT_EQ(strip->pageCount(), 5);
  EXPECT_EQ(strip->currentPage(), 3);
  EXPECT_EQ(container->anchoredPosition().x, -900.0f);
  EXPECT_FALSE(strip->isMoving());
  EXPECT_TRUE(changes.empty());
  // The pages lie side by side, one strip width apart; page 3 is the one in view.
  EXPECT_EQ(strip->pages()[3]->transform().localPosition().x, 900.0f);
  EXPECT_EQ(&ui().Raycast({540, 960})->sceneObject(), strip->pages()[3]);
}

TEST_F(PageSnapStripTest, GoToPageIgnoresPagesOutOfRange) {
  stripObject->SetActive(true);
  strip->GoToPage(2);
  for (int page : {-1, 5, 99}) strip->GoToPage(page);
  EXPECT_EQ(strip->currentPage(), 2);
  EXPECT_EQ(changes, (std::vector<int>{2}));
  EXPECT_TRUE(strip->isMoving());
  Settle();
  EXPECT_FALSE(strip->isMoving());
  EXPECT_EQ(container->anchoredPosition().x, -600.0f);
}

TEST_F(PageSnapStripTest, ASwipeTurnsOnePageAndAShortOneSnapsBack) {
  stripObject->SetActive(true);
  Drag({600, 960}, {500, 960});  // a third of a page to the left
  EXPECT_EQ(strip->currentPage(), 1);
  Settle();
  EXPECT_EQ(container->anchoredPosition().x, -300.0f);

  Drag({540, 960}, {560, 960});  // under the threshold
  EXPECT_EQ(strip->currentPage(), 1);
  Drag({540, 960}, {700, 960});  // back to the right
  EXPECT_EQ(strip->currentPage(), 0);
  Drag({540, 960}, {900, 960});  // no page before the first
  EXPECT_EQ(strip->currentPage(), 0);
  EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

TEST_F(PageSnapStripTest, RemoveAllPagesDetachesThemAndKeepsThemListed) {
  stripObject->SetActive(true);
  const std::vector<SceneObject*> before = strip->pages();
  strip->RemoveAllPages();
  EXPECT_EQ(container->transform().childCount(), 0);
  EXPECT_EQ(strip->pages(), before);
  for (SceneObject* page : before) EXPECT_EQ(page->parentObject(), nullptr);

  // Destroyed pages leave the list; a fresh page is taken the next time the strip is enabled.
  for (SceneObject* page : before) DestroyImmediate(*page);
  EXPECT_EQ(strip->pageCount(), 0);
  Panel("New", &container->sceneObject(), {0.5f, 0.5f}, {0, 0}, {200, 200});
  strip->SetEnabled(false);
  strip->SetEnabled(true);
  EXPECT_EQ(strip->pageCount(), 1);
  EXPECT_EQ(strip->currentPage(), 0);
}

TEST_F(PageSnapStripTest, TheCurrentPageGrowsByTheSelectedPageScale) {
  strip->selectedPageScale = 0.5f;
  stripObject->SetActive(true);
  EXPECT_EQ(strip->pages()[0]->transform().localScale().x, 1.5f);
  EXPECT_EQ(strip->pages()[1]->transform().localScale().x, 1.0f);
  strip->GoToPage(1);
  Settle();
  EXPECT_NEAR(strip->pages()[0]->transform().localScale().x, 1.0f, 1e-3f);
  EXPECT_NEAR(strip->pages()[1]->transform().localScale().x, 1.5f, 1e-3f);
}

TEST_F(PageSnapStripTest, EachNotchOfTheWheelTurnsAPageWithinTheStrip) {
  stripObject->SetActive(true);
  input->SetMousePosition({540, 960});
  const struct {
    Vec2 notches;
    int page;
  } turns[] = {
      {{0, -1}, 1},  // towards the player: the next page
      {{0, -2}, 3},  // two notches in one frame: two pages
      {{0, 1}, 2},   // away from the player: back one
      {{1, 0}, 3},   // a sideways wheel to the right: the next page
      {{0, -9}, 4},  // never past the last page
      {{0, 20}, 0},  // nor before the first
  };
  for (const auto& turn : turns) {
    input->ScrollMouse(turn.notches);
    engine.Step(kFrame);
    EXPECT_EQ(strip->currentPage(), turn.page) << turn.notches.x << "," << turn.notches.y;
  }
  Settle();
  EXPECT_EQ(container->anchoredPosition().x, 0.0f);
  // Away from the strip the wheel turns nothing.
  input->SetMousePosition({100, 100});
  input->ScrollMouse({0, -1});
  engine.Step(kFrame);
  EXPECT_EQ(strip->currentPage(), 0);
}
