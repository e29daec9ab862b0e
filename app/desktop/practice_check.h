#pragma once
// Checks the window's --practice choice against the content before the window opens, so that a
// theme or part that does not exist is a clear error naming what does.

#include <string>

#include "game/run/practice_run.h"

namespace app {

// Empty when the content's themes hold the choice; otherwise the error, listing the themes or
// the theme's parts. Reads the theme files of the current content folder into the current engine.
std::string CheckPracticeChoice(const PracticeChoice& choice);

}  // namespace app
