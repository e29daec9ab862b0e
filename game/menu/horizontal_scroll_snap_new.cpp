/*
 * Builds a row of panels from a template, then on each physics step scales them by their distance
 * from the content's position and eases the content towards the nearest one. Start gives instPans,
 * pansPos and pansScale one entry per panel, and FixedUpdate indexes all three alike, so their
 * sizes must stay equal. Scrolling marks a drag and turns inertia on; FixedUpdate turns it off
 * again when the undragged content is slow or has reached an end.
 */
#include "game/menu/horizontal_scroll_snap_new.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace {

// Eases from `from` to `to` as t goes from 0 to 1 (t is clamped), slow at both ends.
float SmoothStep(float from, float to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The cubic is flat at 0 and 1: t = 0.2 gives 0.104, so a small step closes even less of the gap
  // than t says.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

}  // namespace

void HorizontalScrollSnapNew::Start() {
  contentRect = GetComponent<engine::UiRect>();
  if (!contentRect) {
    engine::Log::Error("HorizontalScrollSnapNew needs a rectangle on its object: it is the list's content",
                       this);
    return;
  }
  if (!scrollRect) engine::Log::Error("HorizontalScrollSnapNew has no scroll view to snap", this);
  // With no panels pansPos stays empty, which is what makes FixedUpdate return early.
  if (panCount <= 0) return;
  if (!panTemplate) {
    engine::Log::Error("HorizontalScrollSnapNew has no panel template: no panels are made", this);
    return;
  }
  const engine::UiRect* templateRect = panTemplate->GetComponent<engine::UiRect>();
  const float panWidth = templateRect ? templateRect->rect().width() : 0.0f;

  instPans.assign(panCount, {});
  pansPos.assign(panCount, engine::Vec2(0.0f));
  pansScale.assign(panCount, engine::Vec2(0.0f));
  for (int i = 0; i < panCount; ++i) {
    engine::SceneObject* pan = engine::Instantiate(*panTemplate, &transform(), false);
    instPans[i] = pan;
    if (i == 0) continue;
    engine::Transform& t = pan->transform();
    // With panWidth 300, panOffset 20 and the first panel at 0, the next ones stand at 320 and
    // 640. Their pansPos entries are -320 and -640, because the content moves left to bring a
    // panel on its right to the middle.
    const float x = instPans[i - 1]->transform().localPosition().x + panWidth + static_cast<float>(panOffset);
    t.SetLocalPosition(engine::Vec3(x, t.localPosition().y, 0.0f));
    pansPos[i] = -engine::Vec2(t.localPosition().x, t.localPosition().y);
  }
}

void HorizontalScrollSnapNew::FixedUpdate() {
  if (!contentRect || pansPos.empty()) return;
  const float contentX = contentRect->anchoredPosition().x;
  const float dt = engine::Time::FixedDeltaTime();

  if (!isScrolling && (contentX >= pansPos.front().x || contentX <= pansPos.back().x)) SetInertia(false);

  float nearest = std::numeric_limits<float>::max();
  for (size_t i = 0; i < instPans.size(); ++i) {
    const float d = std::abs(contentX - pansPos[i].x);
    // On a tie the panel with the lower index stays selected.
    if (d < nearest) {
      nearest = d;
      selectedPanID = static_cast<int>(i);
    }
    // At the panel's own place the ratio grows without bound: the clamp's top applies.
    const float ratio = d > 0.0f ? scaleOffset * static_cast<float>(panOffset) / d : 1.0f;
    // The target scale lies between 0.8 and 1.3. With scaleOffset 1 and panOffset 100, a distance
    // of 125 gives 0.8 + 0.3 = 1.1, while 400 gives 0.25, which is raised to 0.5 and ends at 0.8.
    const float s = std::clamp(ratio, 0.5f, 1.0f) + 0.3f;
    engine::SceneObject* pan = instPans[i].get();
    if (!pan) continue;
    const engine::Vec3 current = pan->transform().localScale();
    const engine::Vec2 scale(SmoothStep(current.x, s, scaleSpeed * dt),
                             SmoothStep(current.y, s, scaleSpeed * dt));
    pansScale[i] = scale;
    pan->transform().SetLocalScale(engine::Vec3(scale.x, scale.y, 0.0f));
  }

  const float v = scrollRect ? std::abs(scrollRect->velocity.x) : 0.0f;
  if (v < k_SnapSpeedLimit && !isScrolling) SetInertia(false);
  if (v > k_SnapSpeedLimit || isScrolling) return;

  const float x = SmoothStep(contentX, pansPos[selectedPanID].x, snapSpeed * dt);
  contentRect->SetAnchoredPosition(engine::Vec2(x, contentVector.y));
  contentVector.x = x;
}

void HorizontalScrollSnapNew::Scrolling(bool scroll) {
  isScrolling = scroll;
  if (scroll) SetInertia(true);
}

void HorizontalScrollSnapNew::SetInertia(bool on) {
  if (scrollRect) scrollRect->inertia = on;
}

void HorizontalScrollSnapNew::Reflect(engine::TypeBuilder<HorizontalScrollSnapNew>& t) {
  t.Field("panCount", &HorizontalScrollSnapNew::panCount)
      .Field("panOffset", &HorizontalScrollSnapNew::panOffset)
      .Field("snapSpeed", &HorizontalScrollSnapNew::snapSpeed)
      .Field("scaleOffset", &HorizontalScrollSnapNew::scaleOffset)
      .Field("scaleSpeed", &HorizontalScrollSnapNew::scaleSpeed)
      .Field("panTemplate", &HorizontalScrollSnapNew::panTemplate)
      .Field("scrollRect", &HorizontalScrollSnapNew::scrollRect)
      .Field("contentVector", &HorizontalScrollSnapNew::contentVector)
      .Op("Scrolling", &HorizontalScrollSnapNew::Scrolling);
}

NIMBORA_REGISTER_COMPONENT(HorizontalScrollSnapNew, "HorizontalScrollSnapNew", engine::Component)
