#pragma once
// Pictures of level parts drawn offscreen as the game draws them, with the window's software
// renderer: "nimbora content render-part" and "nimbora content sheet" (the window module's).

#include <string>

#include "app/cli/options.h"

namespace app {

struct PartPictureRequest {
  std::string theme;  // the theme's name
  std::string part;   // the part's file, or its name without .json (one part only)
  std::string out;    // the PNG file to write
};

// One part with its length and pickup point marked; every part of the theme on one sheet, a row
// per stage. 0 when the picture was written; otherwise 1, with the reason on stderr.
int RenderPartPicture(const AppOptions& options, const PartPictureRequest& request);
int RenderPartSheet(const AppOptions& options, const PartPictureRequest& request);

}  // namespace app
