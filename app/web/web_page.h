#pragma once
// What the game tells the page around it (app/web/shell.html): the game is on screen, a message
// to show, the data folder to copy to the browser's storage, and what the page saw of the player.

#include <string>

namespace app::page {

// The first picture is on the canvas: the loading screen goes.
void Started();
// Shows a message over the game, for what stops it.
void Fail(const std::string& message);
// Copies the data folder to the browser's persistent storage (asynchronously).
void KeepData();
// Whether the player has tapped or pressed a key on the page yet (browsers allow sound after).
bool Touched();
// Whether the browser's persistent storage opened (else progress lasts only as long as the page).
bool StorageKept();
// Shows a short notice at the foot of the page for a few seconds.
void Notice(const std::string& text);
// Whether this is a phone's or a tablet's page (its pointer is a finger).
bool Phone();

// The page's fullscreen: whether it is on, whether a request is still under way, and whether the
// browser refused the last one (told once).
struct FullscreenState {
  bool on = false;
  bool pending = false;
  bool refused = false;
};
FullscreenState Fullscreen();
// Asks the browser to enter (or leave) fullscreen; the outcome shows in Fullscreen() later.
void AskFullscreen(bool on);

// A whole-number option from the page's address (`?seed=7`), or `fallback`.
long long AddressNumber(const char* name, long long fallback);

}  // namespace app::page
