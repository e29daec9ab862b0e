#pragma once
// MenuPopup: a window of the menu that its buttons open and close: the quit question, the
// get-halos window, the no-connection notice, the character room's panel.

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

class MenuPopup : public engine::Component {
  NIMBORA_COMPONENT(MenuPopup)
 public:
  void Open();
  void Close();
  bool IsOpen() const;

  static void Reflect(engine::TypeBuilder<MenuPopup>& t);
};
