/*
 * Turns the stack of pushed field names into the location text that content errors carry.
 */
#include "engine/reflect/load_context.h"

namespace engine {

std::string LoadContext::FieldPathText() const {
  std::string text;
  for (const std::string& part : fieldPath) {
    // A part starting with '[' joins without a dot: "rect", "x" gives "rect.x", but "positions",
    // "[2]" gives "positions[2]".
    if (!text.empty() && !part.empty() && part.front() != '[') text += '.';
    text += part;
  }
  return text;
}

void LoadContext::Fail(const std::string& problem) const {
  throw ContentError(file, objectPath, FieldPathText(), problem);
}

}  // namespace engine
