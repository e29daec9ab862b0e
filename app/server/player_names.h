#pragma once
// The display names players choose: short, readable on a board, and plain text.

#include <string>

namespace server {

constexpr size_t kMinNameLength = 3;
constexpr size_t kMaxNameLength = 20;

// Empty when the name may be used; otherwise what is wrong with it, for the player to read.
std::string NameProblem(const std::string& name);

}  // namespace server
