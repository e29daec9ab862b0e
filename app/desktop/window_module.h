#pragma once
// The window front end (SDL and the sixty-odd libraries it brings) is a module of its own, loaded
// only when something needs a window or the window's renderer. A headless game and the other
// commands never load it, so their start is the program's own work.
//
// The module takes the engine, the game and the session code from the program itself, so there
// is one copy of each and of every singleton in them. It hands back a table of its entry points,
// checked against the program's own idea of the table and of the types passed through it.

#include <cstddef>

#include "app/cli/options.h"
#include "app/desktop/desktop_options.h"
#include "app/desktop/desktop_runner.h"
#include "app/desktop/part_picture.h"

namespace app {

struct WindowModule {
  // Raised whenever the table changes shape, so that a module of another build is refused, not
  // called.
  static constexpr int kVersion = 1;
  // The sizes of what crosses between the two: a type changed in one build and not the other is
  // caught here rather than in the middle of a game.
  struct Layout {
    std::size_t appOptions = sizeof(AppOptions);
    std::size_t desktopOptions = sizeof(DesktopOptions);
    std::size_t windowSession = sizeof(WindowSession);
    std::size_t sessionOutcome = sizeof(SessionOutcome);
    std::size_t partPictureRequest = sizeof(PartPictureRequest);
    bool operator==(const Layout&) const = default;
  };
  int version = kVersion;
  Layout layout;
  int (*runDesktop)(const AppOptions&, const DesktopOptions&, const WindowSession&,
                    SessionOutcome*) = nullptr;
  int (*renderPartPicture)(const AppOptions&, const PartPictureRequest&) = nullptr;
  int (*renderPartSheet)(const AppOptions&, const PartPictureRequest&) = nullptr;
};

// The module's file name, and the function it exports that gives its table.
inline constexpr const char* kWindowModuleFile = "libnimbora_window.so";
inline constexpr const char* kWindowModuleEntry = "nimbora_window_module";

// Loads the module on first use (see LoadProgramModule); throws ProgramModuleError naming each
// file it tried and why it could not use it.
const WindowModule& LoadWindowModule();

}  // namespace app
