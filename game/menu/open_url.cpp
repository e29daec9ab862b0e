#include "game/menu/open_url.h"

#include "engine/services/url_opener.h"

void OpenURL::OpenURLOnClick() {
  // The opener refuses other schemes and logs why.
  engine::OpenURL(websiteAddress);
}

void OpenURL::Reflect(engine::TypeBuilder<OpenURL>& t) {
  t.Field("websiteAddress", &OpenURL::websiteAddress).Op("OpenURLOnClick", &OpenURL::OpenURLOnClick);
}

NIMBORA_REGISTER_COMPONENT(OpenURL, "OpenURL", engine::Component)
