// "nimbora content validate": checks every scene and template of the content folder and lists
// the faults, wiring gaps included. "nimbora content check": loads every theme and lists what breaks the
// run's invariants. "nimbora content dump SCENE": prints a scene as built, with every field.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "app/cli/command.h"
#include "app/cli/content_group.h"
#include "engine/app/application.h"
#include "engine/content/content_validator.h"
#include "engine/content/inspector.h"
#include "engine/content/scene_build.h"
#include "engine/core/engine.h"
#include "engine/reflect/content_error.h"
#include "game/frame/content_wiring.h"
#include "game/frame/loader.h"
#include "game/menu/load_out_state_dive.h"
#include "game/run/content_check.h"

namespace app {
namespace {

int Validate(const AppOptions& options) {
  // The scenes the game opens by name: the start scene's loader opens the main scene, which
  // adds the shop over itself.
  const engine::ContentReport report = engine::ValidateContent(
      options.contentDir, {Loader::k_MainSceneName, LoadOutStateDive::k_ShopSceneName});
  // Content that loads can still leave the game mute or dead to a tap; its wiring is judged once
  // all of it loads.
  std::vector<std::string> faults = report.faults;
  if (faults.empty()) faults = CheckContentWiring(options.contentDir);
  for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
  std::printf("content: %d scenes, %d templates, %zu fault%s\n", report.scenes, report.templates,
              faults.size(), faults.size() == 1 ? "" : "s");
  return faults.empty() ? 0 : 1;
}

// Bound to --content by reference when the command is set up and written during parsing, so it
// needs storage that outlives the setup function. Empty means the option was not given, and Check
// falls back to the program's content folder.
std::string g_checkContent;

int Check(const AppOptions& options) {
  // Not used by name again, but it has to be made before the content is loaded and stays alive
  // until the function returns.
  engine::Engine engine;
  const RunContentReport report =
      CheckRunContent(g_checkContent.empty() ? options.contentDir : g_checkContent);
  for (const ContentFault& fault : report.faults) std::fprintf(stderr, "%s\n", fault.Text().c_str());
  std::printf("content check: %d theme%s, %d level parts, %zu fault%s\n", report.themes,
              report.themes == 1 ? "" : "s", report.parts, report.faults.size(),
              report.faults.size() == 1 ? "" : "s");
  return report.faults.empty() ? 0 : 1;
}

std::string g_dumpScene;

// Prints the scene as one JSON object, with its root objects in the order Roots() gives them. The
// text is written only after every root has been dumped, so a ContentError leaves stdout empty and
// gives status 1; exceptions of other types pass through to the caller.
int Dump(const AppOptions&) {
  engine::Engine engine;
  try {
    engine::SceneBuild build(g_dumpScene);
    build.Finish();
    nlohmann::ordered_json out;
    out["name"] = g_dumpScene;
    // Set before the loop so that a scene without roots still prints an empty array.
    out["objects"] = nlohmann::ordered_json::array();
    for (engine::SceneObject* root : build.Roots()) out["objects"].push_back(engine::DumpObject(*root));
    std::printf("%s\n", out.dump(2).c_str());
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace

// Registration happens during static initialisation; the setup function runs later, when it is
// handed the parser. Each of the three setups asks ContentGroup for the parent, so they work in
// whatever order they are called.
NIMBORA_CLI_COMMAND({[](CLI::App& program) {
                       return ContentGroup(program)->add_subcommand(
                           "validate", "Load every scene and template and list what is wrong");
                     },
                     Validate});

NIMBORA_CLI_COMMAND({[](CLI::App& program) {
                       CLI::App* check = ContentGroup(program)->add_subcommand(
                           "check", "Load every theme and list what breaks the run's content rules");
                       // A path that is not an existing folder is rejected during parsing.
                       check->add_option("--content", g_checkContent, "Folder of the game content")
                           ->check(CLI::ExistingDirectory);
                       return check;
                     },
                     Check});

NIMBORA_CLI_COMMAND({[](CLI::App& program) {
                       CLI::App* dump = ContentGroup(program)->add_subcommand(
                           "dump", "Print a scene with every field, as built");
                       // Parsing fails without a scene name, so Dump needs no default.
                       dump->add_option("scene", g_dumpScene, "Name of the scene")->required();
                       return dump;
                     },
                     Dump});

}  // namespace app
