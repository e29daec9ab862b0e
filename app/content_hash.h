#pragma once
// The identity of a content folder: a SHA-256 over every file the game reads from it (the path
// relative to the folder and the bytes), in path order. Two folders with the same hash play the
// same game; the authors' notes (*.md) are left out, as an installed copy leaves them out.

#include <string>

namespace app {

// Lowercase hex of 64 digits. Throws std::runtime_error naming a file that cannot be read.
std::string ContentHash(const std::string& folder);

// ContentHash of the folder the game streams its content from, worked out once a process.
const std::string& RunningContentHash();

}  // namespace app
