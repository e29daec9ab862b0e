/*
 * Delivers each log line to two places: every live LogCapture stores a copy, then spdlog prints it
 * to stderr unless echo is off. A single LogState holds the logger, the list of live captures and
 * the echo flag. The level helpers all go through Write, while a LogCapture enters the list when
 * constructed and leaves it when destroyed.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/object.h"

namespace engine {
namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> logger;
  std::vector<LogCapture*> captures;
  bool echo = true;

  LogState() {
    logger =
        std::make_shared<spdlog::logger>("nimbora", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    logger->set_pattern("[%l] %v");
    logger->set_level(spdlog::level::info);
  }
};

// Built on the first call, so code that logs during static initialisation still finds a ready
// logger.
LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
  LogState& state = State();
  std::string contextName = context ? context->DisplayName() : std::string();
  // Captures are filled before the echo test, so a silenced line is still recorded.
  for (LogCapture* capture : state.captures)
    capture->m_lines.push_back({level, std::string(message), contextName});
  if (!state.echo) return;
  if (contextName.empty()) {
    state.logger->log(ToSpd(level), "{}", message);
  } else {
    state.logger->log(ToSpd(level), "{} (at {})", message, contextName);
  }
}

void Log::Info(std::string_view message, const Object* context) {
  Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, const Object* context) {
  Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const Object* context) {
  Write(LogLevel::Error, message, context);
}
void Log::SetEchoToStderr(bool echo) {
  State().echo = echo;
}

// The old flag is saved before the body overwrites it. Captures must end in reverse order of
// creation for the echo setting to unwind correctly.
LogCapture::LogCapture(bool echo) : m_previousEcho(State().echo) {
  State().captures.push_back(this);
  State().echo = echo;
}

LogCapture::~LogCapture() {
  auto& captures = State().captures;
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
  State().echo = m_previousEcho;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::vector<std::string> out;
  for (const LogLine& line : m_lines)
    if (line.level == level) out.push_back(line.message);
  return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
  // The whole text must match, not a part of it; the context is ignored.
  return std::any_of(m_lines.begin(), m_lines.end(),
                     [&](const LogLine& line) { return line.level == level && line.message == message; });
}

}  // namespace engine
