#include "app/server/player_names.h"

namespace server {
namespace {

bool Allowed(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
         c == '_' || c == '.';
}

}  // namespace

std::string NameProblem(const std::string& name) {
  if (name.size() < kMinNameLength || name.size() > kMaxNameLength)
    return "the name must be " + std::to_string(kMinNameLength) + " to " + std::to_string(kMaxNameLength) +
           " characters long";
  for (char c : name)
    if (!Allowed(c)) return "the name may hold only letters, digits, spaces, '-', '_' and '.'";
  if (name.front() == ' ' || name.back() == ' ' || name.find("  ") != std::string::npos)
    return "the name may not begin or end with a space, or hold two in a row";
  return "";
}

}  // namespace server
