/*
 * Saves a file by writing a temporary beside it and renaming that over the target. The constructor
 * opens the temporary, Write appends to it, and Commit runs flush, sync, close, rename and folder
 * sync in that order. The hook is called ahead of each step, so a throw from it stops the write
 * there. Until the rename succeeds the destructor removes the temporary through Abandon;
 * afterwards it leaves the result alone.
 */
#include "engine/files/atomic_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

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
  // The temporary sits beside the target because rename cannot cross file systems; mkostemp
  // overwrites the X's with the name it used.
  std::string pattern = m_path + ".tmp-XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) throw StepError(FileWriteStep::CreateTemporary, m_path, errno);
  m_temporaryPath = pattern;
  m_file = ::fdopen(fd, "wb");
  if (!m_file) {
    // close and unlink may change errno, so it is kept first. Cleanup is done by hand because the
    // destructor does not run after a constructor throws.
    const int error = errno;
    ::close(fd);
    ::unlink(m_temporaryPath.c_str());
    throw StepError(FileWriteStep::CreateTemporary, m_path, error);
  }
}

AtomicFileWriter::~AtomicFileWriter() {
  if (!m_committed) Abandon();
}

void AtomicFileWriter::Abandon() noexcept {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
  if (!m_temporaryPath.empty()) ::unlink(m_temporaryPath.c_str());
  m_temporaryPath.clear();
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
  // Must follow the flush, which only moves the bytes to the kernel, and precede the rename, or a
  // crash could leave the target's name on incomplete data.
  if (::fsync(::fileno(m_file)) != 0) throw StepError(FileWriteStep::Sync, m_path, errno);
  Before(FileWriteStep::Close);
  std::FILE* file = m_file;
  // fclose ends the stream even when it fails, so the pointer is cleared first to stop Abandon
  // closing it twice.
  m_file = nullptr;
  if (std::fclose(file) != 0) throw StepError(FileWriteStep::Close, m_path, errno);
  Before(FileWriteStep::Rename);
  if (::rename(m_temporaryPath.c_str(), m_path.c_str()) != 0)
    throw StepError(FileWriteStep::Rename, m_path, errno);
  // From here the destructor has nothing to remove, even if the folder sync below throws.
  m_temporaryPath.clear();
  m_committed = true;
  // The rename is only durable once the folder's entry is on disk. The new file is already in
  // place, so a failure here is reported but the save itself stands.
  Before(FileWriteStep::SyncFolder);
  const int folder = ::open(FolderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) throw StepError(FileWriteStep::SyncFolder, m_path, errno);
  const int synced = ::fsync(folder);
  // Kept before close can change errno.
  const int error = errno;
  ::close(folder);
  if (synced != 0) throw StepError(FileWriteStep::SyncFolder, m_path, error);
}

}  // namespace engine
