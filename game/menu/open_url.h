#pragma once
// OpenURL: a button's way to the game's web page. Only http and https addresses are opened.

#include <string>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

class OpenURL : public engine::Component {
  NIMBORA_COMPONENT(OpenURL)
 public:
  std::string websiteAddress;

  void OpenURLOnClick();

  static void Reflect(engine::TypeBuilder<OpenURL>& t);
};
