#include "game/data/save_file_guard.h"

#include "engine/files/file_io.h"

bool SaveFileGuard::SetAside(const std::string& path, const std::string& label, const std::string& reason) {
  try {
    const std::string aside = engine::MoveAside(path, label);
    engine::Log::Warning("The save file " + path + " cannot be read (" + reason + "); it was moved to " +
                         aside + " and a new save was started.");
    return true;
  } catch (const std::exception& e) {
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

std::string SaveFileGuard::ShortReason(const std::string& message) {
  const size_t colon = message.rfind(": ");
  const std::string reason = colon == std::string::npos ? message : message.substr(colon + 2);
  return reason.empty() ? std::string("the file could not be written") : reason;
}
