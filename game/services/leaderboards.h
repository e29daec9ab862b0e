#pragma once
// The game's use of the online leaderboards outside the start-up sign-in: reporting the best
// values after a run and opening the service's board screen, each only as far as the player is
// signed in. The states of the run and the menu call these.

#include <functional>

namespace Leaderboards {

// Reports the stored best score and best distance to their boards when the player is signed
// in, ignoring the results; otherwise logs "Authentification filed".
void ReportBestValues();

// Shows the service's board screen; when the player is not signed in, asks for sign-in first
// and shows the screen on success, or runs onNoConnection on failure.
void Open(std::function<void()> onNoConnection);

}  // namespace Leaderboards
