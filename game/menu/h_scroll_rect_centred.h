#pragma once
// HScrollRectCentred: a diagnostic label that shows the current page of a page-snapping strip.

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/page_snap_strip.h"
#include "engine/ui/text.h"

class HScrollRectCentred : public engine::Component {
  NIMBORA_COMPONENT(HScrollRectCentred)
 public:
  engine::Ref<engine::Text> testText;
  engine::Ref<engine::PageSnapStrip> hScrollRectWithSnap;

  void Update() override;

  static void Reflect(engine::TypeBuilder<HScrollRectCentred>& t);
};
