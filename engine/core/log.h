#pragma once
// The engine log: information, warning and error lines, each with an optional context object.
// Lines go through spdlog to stderr; a LogCapture records them so tests can assert exact text.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string message;
  std::string context;  // name of the context object, empty when none was given

  bool operator==(const LogLine&) const = default;
};

class Log {
 public:
  static void Info(std::string_view message, const Object* context = nullptr);
  static void Warning(std::string_view message, const Object* context = nullptr);
  static void Error(std::string_view message, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

  // Silences the stderr output (the headless runner's quiet mode, test captures).
  static void SetEchoToStderr(bool echo);
};

// Records every line written while it lives. Captures nest; the innermost one also sees the
// lines of the outer ones' lifetime only while it is alive.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return m_lines; }
  std::vector<std::string> Messages(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view message) const;
  void Clear() { m_lines.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> m_lines;
  bool m_previousEcho;
};

}  // namespace engine
