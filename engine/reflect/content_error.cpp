/*
 * Joins the place and the problem into one message, while the parts stay readable on their own.
 */
#include "engine/reflect/content_error.h"

namespace engine {
namespace {
std::string Describe(const std::string& file, const std::string& object, const std::string& field,
                     const std::string& problem) {
  std::string text = file.empty() ? std::string("(content)") : file;
  if (!object.empty()) text += ": object '" + object + "'";
  if (!field.empty()) text += ", field '" + field + "'";
  return text + ": " + problem;
}
}  // namespace

// The base is built before the members, so Describe reads the strings before they are moved from.
// An empty object or field is left out of the message.
ContentError::ContentError(std::string file, std::string objectPath, std::string field, std::string problem)
    : std::runtime_error(Describe(file, objectPath, field, problem)),
      m_file(std::move(file)),
      m_objectPath(std::move(objectPath)),
      m_field(std::move(field)),
      m_problem(std::move(problem)) {}

}  // namespace engine
