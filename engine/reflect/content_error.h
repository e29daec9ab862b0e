#pragma once
// The one error that content loading raises: it names the file, the object path and the field.

#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string objectPath, std::string field, std::string problem);

  const std::string& file() const { return m_file; }
  const std::string& objectPath() const { return m_objectPath; }
  const std::string& field() const { return m_field; }
  const std::string& problem() const { return m_problem; }

 private:
  std::string m_file, m_objectPath, m_field, m_problem;
};

}  // namespace engine
