// "nimbora content render-part THEME PART --out FILE.png" draws one level part as the game
// draws it, with its length and pickup point marked; "nimbora content sheet THEME --out
// FILE.png" draws every part of a theme on one sheet, a row per stage. The drawing is the window
// module's, loaded for it.

#include <CLI/CLI.hpp>

#include "app/cli/command.h"
#include "app/cli/content_group.h"
#include "app/desktop/part_picture.h"
#include "app/desktop/window_module.h"

namespace app {
namespace {

PartPictureRequest& Request() {
  static PartPictureRequest request;
  return request;
}

}  // namespace

NIMBORA_CLI_COMMAND(
    {[](CLI::App& program) {
       CLI::App* render = ContentGroup(program)->add_subcommand(
           "render-part", "Draw one level part, with its length and pickup point marked");
       render->add_option("theme", Request().theme, "Name of the theme")->required();
       render->add_option("part", Request().part, "The part's file, or its name without .json")->required();
       render->add_option("--out", Request().out, "PNG file to write")->required();
       return render;
     },
     [](const AppOptions& options) { return LoadWindowModule().renderPartPicture(options, Request()); }});

NIMBORA_CLI_COMMAND({[](CLI::App& program) {
                       CLI::App* sheet = ContentGroup(program)->add_subcommand(
                           "sheet", "Draw every part of a theme on one sheet, a row per stage");
                       sheet->add_option("theme", Request().theme, "Name of the theme")->required();
                       sheet->add_option("--out", Request().out, "PNG file to write")->required();
                       return sheet;
                     },
                     [](const AppOptions& options) {
                       return LoadWindowModule().renderPartSheet(options, Request());
                     }});

}  // namespace app
