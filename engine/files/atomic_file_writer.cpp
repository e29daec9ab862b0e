#include "engine/files/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/files/file_io.h"

namespace engine {
namespace {

AtomicFileWriter::StepHook& Hook() {
  static AtomicFileWriter::StepHook hook;
  return hook;
}

void Before(FileWriteStep step) {
  if (Hook()) Hook()(step);
}

FileError StepError(FileWriteStep step, const std::string& path, int error) {
  return FileError(std::string("Saving ") + path + " failed at " + ToString(step) + ": " +
                   std::strerror(error));
}

std::string FolderOf(const std::string& path) {
  // A bare name has no parent path: "save.dat" gives ".", while "a/b.dat" gives "a".
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr size_t kTemporaryUniqueChars = 6;  // the XXXXXX that mkostemp fills in

// The name mkostemp makes for a temporary file of target: the mark, then six letters or digits.
bool IsTemporaryNameOf(std::string_view name, std::string_view target) {
  if (name.size() != target.size() + kTemporaryMark.size() + kTemporaryUniqueChars) return false;
  if (!name.starts_with(target) || name.substr(target.size(), kTemporaryMark.size()) != kTemporaryMark)
    return false;
  for (const char c : name.substr(name.size() - kTemporaryUniqueChars))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Removes the temporary file unless a live writer holds its lock. Only a regular file is
// removed, and only while this holds the lock, so a writer that just made it sees it gone.
bool RemoveIfAbandoned(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool removed = false;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
    removed = ::unlink(path.c_str()) == 0;
  ::close(fd);
  return removed;
}

// Makes the temporary file for target, locked for as long as its descriptor is open: the lock
// tells a program starting meanwhile (see RemoveAbandonedTemporaryFiles) that it is no
// leftover. Between making and locking it, such a program may take it for one and remove it;
// then another is made.
int CreateLockedTemporary(const std::string& target, std::string& temporaryPath) {
  for (;;) {
    std::string pattern = target + std::string(kTemporaryMark) + std::string(kTemporaryUniqueChars, 'X');
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) throw StepError(FileWriteStep::CreateTemporary, target, errno);
    struct stat info {};
    if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &info) != 0) {
      const int error = errno;
      ::close(fd);
      ::unlink(pattern.c_str());
      throw StepError(FileWriteStep::CreateTemporary, target, error);
    }
    if (info.st_nlink > 0) {
      temporaryPath = std::move(pattern);
      return fd;
    }
    ::close(fd);
  }
}

}  // namespace

const char* ToString(FileWriteStep step) {
  switch (step) {
    case FileWriteStep::CreateTemporary:
      return "creating the temporary file";
    case FileWriteStep::Write:
      return "writing";
    case FileWriteStep::Flush:
      return "flushing";
    case FileWriteStep::Sync:
      return "syncing";
    case FileWriteStep::Close:
      return "closing";
    case FileWriteStep::Rename:
      return "renaming over the old file";
    case FileWriteStep::SyncFolder:
      return "syncing the folder";
  }
  return "an unknown step";
}

void AtomicFileWriter::SetStepHook(StepHook hook) {
  Hook() = std::move(hook);
}

AtomicFileWriter::AtomicFileWriter(std::string path) : m_path(std::move(path)) {
  const std::string folder = FolderOf(m_path);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw FileError("Cannot create the folder " + folder + ": " + ec.message());

  Before(FileWriteStep::CreateTemporary);
  const int fd = CreateLockedTemporary(m_path, m_temporaryPath);
  // A second descriptor of the same open file keeps the lock once the stream is closed, until
  // the temporary file has been renamed or removed.
  m_lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  m_file = m_lock < 0 ? nullptr : ::fdopen(fd, "wb");
  if (!m_file) {
    const int error = errno;
    ::close(fd);
    Abandon();
    throw StepError(FileWriteStep::CreateTemporary, m_path, error);
  }
}

int AtomicFileWriter::RemoveAbandonedTemporaryFiles(const std::string& path) {
  const std::string targetName = std::filesystem::path(path).filename().string();
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator entry(FolderOf(path), ec), end; !ec && entry != end;
       entry.increment(ec)) {
    if (IsTemporaryNameOf(entry->path().filename().string(), targetName) &&
        RemoveIfAbandoned(entry->path().string()))
      ++removed;
  }
  if (removed > 0)
    Log::Info("Removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
              " left beside " + path + " by saves that were cut short");
  return removed;
}

AtomicFileWriter::~AtomicFileWriter() {
  if (!m_committed) Abandon();
}

void AtomicFileWriter::Abandon() noexcept {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
  if (!m_temporaryPath.empty()) ::unlink(m_temporaryPath.c_str());
  m_temporaryPath.clear();
  ReleaseLock();
}

void AtomicFileWriter::ReleaseLock() noexcept {
  if (m_lock >= 0) ::close(m_lock);
  m_lock = -1;
}

void AtomicFileWriter::Write(std::span<const uint8_t> bytes) {
  if (!m_file) throw FileError("Saving " + m_path + ": the writer is closed");
  Before(FileWriteStep::Write);
  // fwrite goes through a buffer, so a full disk may only show up at the flush in Commit.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
    throw StepError(FileWriteStep::Write, m_path, errno);
}

void AtomicFileWriter::Write(std::string_view text) {
  Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void AtomicFileWriter::Commit() {
  if (!m_file) throw FileError("Saving " + m_path + ": the writer is closed");
  Before(FileWriteStep::Flush);
  if (std::fflush(m_file) != 0) throw StepError(FileWriteStep::Flush, m_path, errno);
  Before(FileWriteStep::Sync);
  if (::fsync(::fileno(m_file)) != 0) throw StepError(FileWriteStep::Sync, m_path, errno);
  Before(FileWriteStep::Close);
  std::FILE* file = m_file;
  m_file = nullptr;
  if (std::fclose(file) != 0) throw StepError(FileWriteStep::Close, m_path, errno);
  Before(FileWriteStep::Rename);
  if (::rename(m_temporaryPath.c_str(), m_path.c_str()) != 0)
    throw StepError(FileWriteStep::Rename, m_path, errno);
  m_temporaryPath.clear();
  m_committed = true;
  ReleaseLock();
  // The rename is only durable once the folder's entry is on disk. The new file is already in
  // place, so a failure here is reported but the save itself stands.
  Before(FileWriteStep::SyncFolder);
  const int folder = ::open(FolderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) throw StepError(FileWriteStep::SyncFolder, m_path, errno);
  const int synced = ::fsync(folder);
  const int error = errno;
  ::close(folder);
  if (synced != 0) throw StepError(FileWriteStep::SyncFolder, m_path, error);
}

}  // namespace engine
