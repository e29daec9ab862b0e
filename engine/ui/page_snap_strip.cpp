#include "engine/ui/page_snap_strip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {

constexpr float kRestDistance = 0.01f;

// Share of the remaining distance to cover this frame: speed 10 and dt 0.016 give 0.16. The cap at
// 1 stops a long frame from overshooting.
float ApproachFactor(float speed, float dt) {
  return std::clamp(speed * dt, 0.0f, 1.0f);
}

}  // namespace

int PageSnapStrip::pageCount() const {
  int count = 0;
  // References whose object is gone are skipped, so the count can be lower than m_pages.size().
  for (const Ref<SceneObject>& page : m_pages)
    if (page.get()) ++count;
  return count;
}

std::vector<SceneObject*> PageSnapStrip::pages() const {
  std::vector<SceneObject*> out;
  out.reserve(m_pages.size());
  for (const Ref<SceneObject>& page : m_pages)
    if (SceneObject* o = page.get()) out.push_back(o);
  return out;
}

void PageSnapStrip::GoToPage(int page) {
  if (page < 0 || page >= pageCount()) return;
  SetPage(page);
}

void PageSnapStrip::SetPage(int page) {
  if (page == m_currentPage) return;
  // Stored before the event runs, so a listener that reads currentPage sees the new page.
  m_currentPage = page;
  onPageChanged.Invoke(page);
}

void PageSnapStrip::RemoveAllPages() {
  SceneObject* container = pageContainer ? &pageContainer->sceneObject() : nullptr;
  for (SceneObject* page : pages())
    if (page->parentObject() == container) page->transform().SetParent(nullptr, true);
}

void PageSnapStrip::TakePages() {
  m_pages.clear();
  if (!pageContainer) return;
  for (const auto& child : pageContainer->sceneObject().children()) m_pages.emplace_back(child.get());
}

bool PageSnapStrip::isMoving() const {
  return pageContainer &&
         std::abs(pageContainer->anchoredPosition().x - PagePosition(m_currentPage)) > kRestDistance;
}

void PageSnapStrip::OnEnable() {
  TakePages();
  // The inner max keeps the clamp's upper bound at 0 when there are no pages. The index is set
  // directly, so opening does not raise onPageChanged.
  m_currentPage = std::clamp(startingPage, 0, std::max(0, pageCount() - 1));
  // A zero dt puts page scales straight at their targets.
  PlacePages(0.0f);
  SetContainerX(PagePosition(m_currentPage));
}

void PageSnapStrip::LateUpdate() {
  const float dt = Time::UnscaledDeltaTime();
  PlacePages(dt);
  // Gliding during a drag would pull the container away from the pointer.
  if (m_dragging || !pageContainer) return;
  const float x = pageContainer->anchoredPosition().x;
  const float target = PagePosition(m_currentPage);
  const float next = x + (target - x) * ApproachFactor(transitionSpeed, dt);
  // A proportional approach only gets ever closer, so the last 0.01 is covered in one step.
  SetContainerX(std::abs(target - next) <= kRestDistance ? target : next);
}

void PageSnapStrip::OnBeginDrag(const PointerEvent&) {
  m_dragging = pageContainer && pageCount() > 0;
}

void PageSnapStrip::OnDrag(const PointerEvent& event) {
  if (!m_dragging || !pageContainer) return;
  const SceneObject* parent = pageContainer->sceneObject().parentObject();
  // The drag delta is in screen pixels; dividing by the parent's scale turns it into the
  // container's units.
  const float scale = parent ? PlacementOf(*parent).frame.scale.x : 1.0f;
  if (scale == 0.0f) return;
  // The strip may be pulled half a page past either end, no further.
  const float half = Spacing() * 0.5f;
  const float x = pageContainer->anchoredPosition().x + event.delta.x / scale;
  // Positions fall as the index rises, so the last page gives the lower bound: three pages 100
  // apart allow -250 to 50.
  SetContainerX(std::clamp(x, PagePosition(pageCount() - 1) - half, half));
}

void PageSnapStrip::OnEndDrag(const PointerEvent&) {
  if (!m_dragging) return;
  m_dragging = false;
  if (!pageContainer || pageCount() == 0) return;
  const float spacing = Spacing();
  const float x = pageContainer->anchoredPosition().x;
  const float moved = x - PagePosition(m_currentPage);
  int page = static_cast<int>(std::lround(-x / spacing));
  // A short swipe still turns the page. With spacing 100 and threshold 0.15, leaving page 1 (-100)
  // at -120 rounds back to 1, but the 20 moved exceeds 15, so page 2 is chosen. Moving left means
  // the next page.
  if (page == m_currentPage && std::abs(moved) > swipeThreshold * spacing) page += moved < 0.0f ? 1 : -1;
  SetPage(std::clamp(page, 0, pageCount() - 1));
}

void PageSnapStrip::OnScroll(const PointerEvent& event) {
  if (m_dragging || pageCount() == 0) return;
  const long pages = std::lround(std::clamp(event.delta.x - event.delta.y, -1000.0f, 1000.0f));
  if (pages == 0) return;
  SetPage(std::clamp(m_currentPage + static_cast<int>(pages), 0, pageCount() - 1));
}

// The result is always above zero, which the division in OnEndDrag relies on.
float PageSnapStrip::Spacing() const {
  if (pageSpacing > 0.0f) return pageSpacing;
  const auto* own = GetComponent<UiRect>();
  const float width = own ? own->size().x : 0.0f;
  return width > 0.0f ? width : 100.0f;
}

void PageSnapStrip::PlacePages(float dt) {
  if (!pageContainer) return;
  const SceneObject* container = &pageContainer->sceneObject();
  const float spacing = Spacing();
  int index = 0;
  for (const Ref<SceneObject>& ref : m_pages) {
    SceneObject* page = ref.get();
    // A dead or detached page takes no slot, so the pages after it close up.
    if (!page || page->parentObject() != container) continue;
    Transform& t = page->transform();
    const Vec3 p = t.localPosition();
    t.SetLocalPosition(Vec3(static_cast<float>(index) * spacing, p.y, p.z));
    // Zero leaves the pages' own scales untouched; 0.2 eases the current page to 1.2 and the
    // others to 1.
    if (selectedPageScale != 0.0f) {
      const float target = index == m_currentPage ? 1.0f + selectedPageScale : 1.0f;
      const float now = t.localScale().x;
      const float s = dt <= 0.0f ? target : now + (target - now) * ApproachFactor(transitionSpeed, dt);
      t.SetLocalScale(Vec3(s, s, t.localScale().z));
    }
    ++index;
  }
}

void PageSnapStrip::SetContainerX(float x) {
  if (!pageContainer) return;
  pageContainer->SetAnchoredPosition(Vec2(x, pageContainer->anchoredPosition().y));
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::PageSnapStrip, "PageSnapStrip", engine::Component)
