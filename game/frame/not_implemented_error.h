#pragma once
// Raised by a database asked for a way of loading that its kind does not have.

#include <stdexcept>
#include <string>

class NotImplementedError : public std::logic_error {
 public:
  explicit NotImplementedError(const std::string& message = "") : std::logic_error(message) {}
};
