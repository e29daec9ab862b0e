/*
 * Checks that a text label follows the current page of a snapping strip. The strip gets three
 * pages and is linked to the component, and the label is read after each engine step.
 */
#include "game/menu/h_scroll_rect_centred.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

TEST(HScrollRectCentredTest, TheLabelShowsTheStripsCurrentPageEachFrame) {
  Engine engine;
  SceneObject* strip = SceneObject::Create("Strip");
  strip->AddComponent<UiRect>();
  SceneObject* pages = SceneObject::Create("Pages");
  pages->transform().SetParent(&strip->transform(), false);
  auto* container = pages->AddComponent<UiRect>();
  for (int i = 0; i < 3; ++i) SceneObject::Create("Page")->transform().SetParent(&pages->transform(), false);
  // Switched off so that the page container is set before the strip's component wakes.
  strip->SetActive(false);
  auto* snap = strip->AddComponent<PageSnapStrip>();
  snap->pageContainer = container;
  strip->SetActive(true);

  SceneObject* diagnostic = SceneObject::Create("PageNumber");
  auto* centred = diagnostic->AddComponent<HScrollRectCentred>();
  centred->testText = diagnostic->AddComponent<Text>();
  centred->hScrollRectWithSnap = snap;
  engine.Step(0.02f);
  EXPECT_EQ(centred->testText->text, "0");
  // Pages count from 0, so this is the last of the three; the label follows in the next frame.
  snap->GoToPage(2);
  engine.Step(0.02f);
  EXPECT_EQ(centred->testText->text, "2");
}
