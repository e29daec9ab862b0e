/*
 * Shows and hides its own scene object; the object's active flag is the only state, so switching
 * it elsewhere also changes what IsOpen reports.
 */
#include "game/menu/menu_popup.h"

#include "engine/core/scene_object.h"

void MenuPopup::Open() {
  sceneObject().SetActive(true);
}

void MenuPopup::Close() {
  sceneObject().SetActive(false);
}

bool MenuPopup::IsOpen() const {
  return sceneObject().activeSelf();
}

void MenuPopup::Reflect(engine::TypeBuilder<MenuPopup>& t) {
  t.Op("Open", &MenuPopup::Open).Op("Close", &MenuPopup::Close);
}

NIMBORA_REGISTER_COMPONENT(MenuPopup, "MenuPopup", engine::Component)
