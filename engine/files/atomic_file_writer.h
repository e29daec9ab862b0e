#pragma once
// Writes a file so that it is never seen half-written: the bytes go to a temporary file in the
// same folder ("<target>.tmp-" and six letters or digits), which is flushed, synced and then
// renamed over the target. Until Commit the old file is untouched; a writer dropped without
// Commit removes its temporary file. Only a process killed while writing leaves one behind,
// and RemoveAbandonedTemporaryFiles clears those at the next start.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The steps of a write, in order, as a fault hook sees them.
enum class FileWriteStep { CreateTemporary, Write, Flush, Sync, Close, Rename, SyncFolder };
const char* ToString(FileWriteStep step);

class AtomicFileWriter {
 public:
  // Creates the temporary file beside path (creating missing folders); throws FileError.
  explicit AtomicFileWriter(std::string path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::span<const uint8_t> bytes);
  void Write(std::string_view text);
  // Flushes, syncs, closes and renames the temporary file over the target; throws FileError.
  void Commit();

  const std::string& path() const { return m_path; }

  // Removes the temporary files that writers of path killed before Commit left beside it, and
  // returns how many (and logs it when any). A temporary file that a writer alive in any process is still
  // writing is kept, as is anything else in the folder.
  static int RemoveAbandonedTemporaryFiles(const std::string& path);

  // Test seam: called before every step of every write in the process. A hook that throws
  // makes that step fail as a full disk or an I/O error would; an empty hook removes it.
  using StepHook = std::function<void(FileWriteStep)>;
  static void SetStepHook(StepHook hook);

 private:
  void Abandon() noexcept;
  void ReleaseLock() noexcept;

  std::string m_path;
  std::string m_temporaryPath;
  std::FILE* m_file = nullptr;
  int m_lock = -1;  // holds the temporary file's lock while it is written
  bool m_committed = false;
};

}  // namespace engine
