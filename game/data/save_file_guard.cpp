#include "game/data/save_file_guard.h"

#include "engine/files/file_io.h"

bool SaveFileGuard::SetAside(const std::string& path, const std::string& label, const std::string& reason) {
  try {
    const std::string aside = engine::MoveAside(path, label);
    engine::Log::Warning("The save file " + path + " cannot be read (" + reason + "); it was moved to " +
                         aside + " and a new save was started.");
    return true;
  } catch (const std::exception& e) {
    // The old file still occupies the path, so the next save would overwrite it. After a
    // successful move the path is free, which is why the branch above leaves saving allowed.
    m_blocked = true;
    engine::Log::Error("The save file " + path + " cannot be read (" + reason +
                       ") and cannot be moved aside (" + e.what() +
                       "); it is left untouched and this session's progress will not be saved.");
    return false;
  }
}

void SaveFileGuard::KeepUnreadable(const std::string& path, const std::string& reason) {
  m_blocked = true;
  engine::Log::Error("The save file " + path + " cannot be read (" + reason +
                     "); it is left where it is and this session's progress will not be saved.");
}

bool SaveFileGuard::TakeFinishedWrite() const {
  if (m_path.empty() || !engine::FileWrites().TakeOutcome(m_path, m_outcome)) return false;
  if (m_outcome.error.empty()) {
    m_lastFailure.clear();
    return false;
  }
  if (m_outcome.logged)
    m_lastFailure = ShortReason(m_outcome.error);
  else
    Fail(m_outcome.error);
  return true;
}

void SaveFileGuard::Fail(const std::string& message) const {
  engine::Log::Error("Could not save the progress to " + m_path + ": " + message);
  m_lastFailure = ShortReason(message);
}

std::string SaveFileGuard::ShortReason(const std::string& message) {
  const size_t colon = message.rfind(": ");
  const std::string reason = colon == std::string::npos ? message : message.substr(colon + 2);
  return reason.empty() ? std::string("the file could not be written") : reason;
}
