#pragma once
// PageSnapStrip: a horizontal strip of pages that snaps to one page at a time. The pages are the
// children of its page container, laid side by side one spacing apart; swiping turns to the
// next or previous page, and the container glides until the current page is centred. When the
// strip is enabled (or its panel shown) it takes the container's children as its pages and opens
// at its starting page. Every change of the current page runs the page-change event with the
// new page's index. Each notch of the mouse wheel turns a page: towards the player (or to the
// right) the next one, away from the player the previous one.

#include <vector>

#include "engine/core/event.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class PageSnapStrip : public Component, public PointerDragHandler, public PointerScrollHandler {
  NIMBORA_COMPONENT(PageSnapStrip)
 public:
  Ref<UiRect> pageContainer;
  int startingPage = 0;
  float pageSpacing = 0.0f;        // between page centres; 0: the strip's own width
  float transitionSpeed = 10.0f;   // how fast the container glides to a page, per second
  float swipeThreshold = 0.15f;    // part of a page a swipe must cover to turn the page
  float selectedPageScale = 0.0f;  // the current page is shown at 1 + this scale
  Event<int> onPageChanged;

  int currentPage() const { return m_currentPage; }
  int pageCount() const;
  // The pages still alive, in order. After RemoveAllPages they are still listed, detached.
  // Makes a list: the strip's own per-frame work walks its pages without one.
  std::vector<SceneObject*> pages() const;
  // Turns to the page; an index outside the pages is ignored.
  void GoToPage(int page);
  void NextPage() { GoToPage(m_currentPage + 1); }
  void PreviousPage() { GoToPage(m_currentPage - 1); }
  // Detaches every page from the container; they stay the strip's page list until it takes
  // pages again.
  void RemoveAllPages();
  // The container's current children become the pages.
  void TakePages();
  // The container has not yet come to rest at the current page.
  bool isMoving() const;

  void OnEnable() override;
  void OnDisable() override { m_dragging = false; }
  void LateUpdate() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnScroll(const PointerEvent& event) override;

  static void Reflect(TypeBuilder<PageSnapStrip>& t) {
    t.Field("pageContainer", &PageSnapStrip::pageContainer)
        .Field("startingPage", &PageSnapStrip::startingPage)
        .Field("pageSpacing", &PageSnapStrip::pageSpacing)
        .Field("transitionSpeed", &PageSnapStrip::transitionSpeed)
        .Field("swipeThreshold", &PageSnapStrip::swipeThreshold)
        .Field("selectedPageScale", &PageSnapStrip::selectedPageScale)
        .Field("onPageChanged", &PageSnapStrip::onPageChanged)
        .Op("GoToPage", &PageSnapStrip::GoToPage)
        .Op("NextPage", &PageSnapStrip::NextPage)
        .Op("PreviousPage", &PageSnapStrip::PreviousPage);
  }

 private:
  float Spacing() const;
  float PagePosition(int page) const { return -static_cast<float>(page) * Spacing(); }
  void SetPage(int page);
  void PlacePages(float dt);
  void SetContainerX(float x);

  std::vector<Ref<SceneObject>> m_pages;
  int m_currentPage = 0;
  bool m_dragging = false;
};

}  // namespace engine
