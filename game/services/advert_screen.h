#pragma once
// AdvertScreen: the rewarded-advert service's own screen, drawn by the game. While an advert
// plays it covers everything, so that nothing under it takes a tap, and counts down the seconds
// until the reward; its close button and the back key end the advert early, as skipped.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/text.h"

class AdvertScreen : public engine::Component {
  NIMBORA_COMPONENT(AdvertScreen)
 public:
  engine::Ref<engine::SceneObject> panel;  // shown exactly while an advert plays
  engine::Ref<engine::Text> secondsText;   // the whole seconds left

  void Update() override;
  // Bound to the screen's close button.
  void Close();

  static void Reflect(engine::TypeBuilder<AdvertScreen>& t);

 private:
  int m_ShownSeconds = -1;
};
