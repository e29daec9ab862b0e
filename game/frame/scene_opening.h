#pragma once
// Opening a scene at once from a button: a scene that cannot be read is logged and the open
// scenes stay, so a broken scene file never takes the game down with it.

#include <string_view>

// Loads the scene in place of the open ones; false (with the content error logged) when it
// cannot be read.
bool OpenSceneNow(std::string_view name);
