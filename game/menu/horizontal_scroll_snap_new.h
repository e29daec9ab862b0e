#pragma once
// HorizontalScrollSnapNew: a horizontal list of panels made from one template at start. It
// snaps the scroll view's content to the panel nearest the middle once the user lets go, and
// shows the panels larger the nearer they are to it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_rect.h"

class HorizontalScrollSnapNew : public engine::Component {
  NIMBORA_COMPONENT(HorizontalScrollSnapNew)
 public:
  // Above this horizontal speed the content is flung on; below it, it snaps.
  static constexpr float k_SnapSpeedLimit = 400.0f;

  int panCount = 0;
  int panOffset = 0;  // gap between two panels
  float snapSpeed = 0.0f;
  float scaleOffset = 0.0f;
  float scaleSpeed = 0.0f;
  engine::Ref<engine::SceneObject> panTemplate;
  engine::Ref<engine::ScrollView> scrollRect;
  std::vector<engine::Ref<engine::SceneObject>> instPans;
  std::vector<engine::Vec2> pansPos;  // where the content stands when panel i is centred
  std::vector<engine::Vec2> pansScale;
  engine::Ref<engine::UiRect> contentRect;
  engine::Vec2 contentVector{0.0f};  // the content's last snapped position; y stays 0
  int selectedPanID = 0;
  bool isScrolling = false;

  // Told by the scene's input events whether the user is dragging the list.
  void Scrolling(bool scroll);

  void Start() override;
  void FixedUpdate() override;

  static void Reflect(engine::TypeBuilder<HorizontalScrollSnapNew>& t);

 private:
  void SetInertia(bool on);
};
