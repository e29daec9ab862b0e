#pragma once
// The care both player-data stores take of their save file: a file that was read but cannot be
// used is moved aside, never overwritten; a file that cannot be opened, read or moved is left
// where it is and saving stays blocked; a failed save is logged and the next one tries again.

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/files/file_write_queue.h"

class SaveFileGuard {
 public:
  // Allows saving again, as at the start of the program.
  void Reset() { m_blocked = false; }
  bool blocked() const { return m_blocked; }
  // Why the last save that finished did not write the file, in a few words for the player; empty
  // when it did, and before any save. A write finished in the background since the last call is
  // taken in here, and its failure logged.
  const std::string& lastFailure() const {
    TakeFinishedWrite();
    return m_lastFailure;
  }

  // The file was read but cannot be used: moves it to "<path>.<label>-<time>" with a warning.
  // When it cannot be moved it is kept, saving is blocked, and false is returned.
  bool SetAside(const std::string& path, const std::string& label, const std::string& reason);
  // The file cannot be opened or read, so it may well be good: it is left where it is and
  // saving is blocked until the guard is reset.
  void KeepUnreadable(const std::string& path, const std::string& reason);

  // Runs write() unless saving is blocked; write() hands path's new bytes to engine::FileWrites().
  // A failure, thrown or reported by the write queue, is logged. Returns false when the save
  // failed as far as is known now: with a background queue a failure of the disk shows later,
  // in lastFailure().
  template <class Write>
  bool Save(const std::string& path, Write&& write) {
    if (m_blocked) {
      engine::Log::Error("Not saving: the unreadable save file " + path + " would be overwritten.");
      m_lastFailure = "the save file cannot be read and is kept as it is";
      return false;
    }
    if (path != m_path) {
      m_path = path;
      m_outcome = {};
    }
    try {
      write();
    } catch (const std::exception& e) {
      Fail(e.what());
      return false;
    }
    return !TakeFinishedWrite();
  }

 private:
  // Takes the outcome of the newest finished write of the file; returns whether it failed.
  bool TakeFinishedWrite() const;
  void Fail(const std::string& message) const;
  // The system's own words at the end of a failure's message ("...: Read-only file system").
  static std::string ShortReason(const std::string& message);

  bool m_blocked = false;
  std::string m_path;
  mutable engine::FileWriteOutcome m_outcome;
  mutable std::string m_lastFailure;
};
