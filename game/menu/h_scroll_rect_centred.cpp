/*
 * Copies the strip's current page number into a text label on each frame, and leaves the label
 * alone while either reference is empty.
 */
#include "game/menu/h_scroll_rect_centred.h"

#include <string>

void HScrollRectCentred::Update() {
  if (testText && hScrollRectWithSnap) testText->text = std::to_string(hScrollRectWithSnap->currentPage());
}

void HScrollRectCentred::Reflect(engine::TypeBuilder<HScrollRectCentred>& t) {
  t.Field("testText", &HScrollRectCentred::testText)
      .Field("hScrollRectWithSnap", &HScrollRectCentred::hScrollRectWithSnap);
}

NIMBORA_REGISTER_COMPONENT(HScrollRectCentred, "HScrollRectCentred", engine::Component)
