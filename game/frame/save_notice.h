#pragma once
// The notice that the progress cannot be saved: a small banner over every screen while the last
// save failed, saying why, gone once a save succeeds again. It lives for the whole process.

#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/text.h"

class SaveNotice : public engine::Component {
  NIMBORA_COMPONENT(SaveNotice)
 public:
  static inline const std::string k_Heading = "Progress cannot be saved: ";

  engine::Ref<engine::SceneObject> banner;
  engine::Ref<engine::Text> message;

  void Awake() override;
  void LateUpdate() override;

  static void Reflect(engine::TypeBuilder<SaveNotice>& t) {
    t.Field("banner", &SaveNotice::banner).Field("message", &SaveNotice::message);
  }

 private:
  std::string m_Shown;  // the failure on the banner now; empty while it is hidden
};
