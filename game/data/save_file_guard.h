#pragma once
// The care both player-data stores take of their save file: a file that was read but cannot be
// used is moved aside, never overwritten; a file that cannot be opened, read or moved is left
// where it is and saving stays blocked; a failed save is logged and the next one tries again.

#include <exception>
#include <string>

#include "engine/core/log.h"

class SaveFileGuard {
 public:
  // Allows saving again, as at the start of the program.
  void Reset() { m_blocked = false; }
  bool blocked() const { return m_blocked; }
  // Why the last save did not write the file, in a few words for the player; empty when it
  // did, and before any save.
  const std::string& lastFailure() const { return m_lastFailure; }

  // The file was read but cannot be used: moves it to "<path>.<label>-<time>" with a warning.
  // When it cannot be moved it is kept, saving is blocked, and false is returned.
  bool SetAside(const std::string& path, const std::string& label, const std::string& reason);
  // The file cannot be opened or read, so it may well be good: it is left where it is and
  // saving is blocked until the guard is reset.
  void KeepUnreadable(const std::string& path, const std::string& reason);

  // Runs write() to path unless saving is blocked; an exception from it is logged. Returns whether the
  // file was written.
  template <class Write>
  bool Save(const std::string& path, Write&& write) {
    if (m_blocked) {
      engine::Log::Error("Not saving: the unreadable save file " + path + " would be overwritten.");
      m_lastFailure = "the save file cannot be read and is kept as it is";
      return false;
    }
    try {
      write();
      m_lastFailure.clear();
      return true;
    } catch (const std::exception& e) {
      engine::Log::Error("Could not save the progress to " + path + ": " + e.what());
      m_lastFailure = ShortReason(e.what());
      return false;
    }
  }

 private:
  // The system's own words at the end of a failure's message ("...: Read-only file system").
  static std::string ShortReason(const std::string& message);

  bool m_blocked = false;
  std::string m_lastFailure;
};
