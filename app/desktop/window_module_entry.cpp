// The window module's one exported function: the table of its entry points.

#include "app/desktop/desktop_runner.h"
#include "app/desktop/part_picture.h"
#include "app/desktop/window_module.h"

extern "C" __attribute__((visibility("default"))) const app::WindowModule* nimbora_window_module() {
  static const app::WindowModule table{
      .runDesktop = &app::RunDesktop,
      .renderPartPicture = &app::RenderPartPicture,
      .renderPartSheet = &app::RenderPartSheet,
  };
  return &table;
}
