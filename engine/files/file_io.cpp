/*
 * Wraps POSIX file calls and turns failures of stat, open, read and rename into a FileError with
 * the path and the system's text. Reading collects chunks until the end of the file without asking
 * for its size first. MoveAside takes its name from UtcTimestamp and uses FileExists to find a
 * free one.
 */
#include "engine/files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

FileError SystemError(const std::string& what, const std::string& path, int error) {
  return FileError(what + " " + path + ": " + std::strerror(error));
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return true;
  // ENOTDIR means a parent in the path is not a folder, so nothing can exist below it.
  if (errno == ENOENT || errno == ENOTDIR) return false;
  throw SystemError("Cannot check", path, errno);
}

std::vector<uint8_t> ReadFileBytes(const std::string& path, size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw SystemError("Cannot open", path, errno);
  std::vector<uint8_t> bytes;
  uint8_t buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      // A signal interrupted the read before any data arrived, so it is simply tried again.
      if (errno == EINTR) continue;
      // Saved first, because close may overwrite errno.
      const int error = errno;
      ::close(fd);
      throw SystemError("Cannot read", path, error);
    }
    if (n == 0) break;
    // Checked before the chunk is added, so the result never outgrows maxBytes; a file of exactly
    // maxBytes passes.
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      throw FileError("File " + path + " is larger than " + std::to_string(maxBytes) + " bytes");
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

std::string UtcTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::string MoveAside(const std::string& path, const std::string& label) {
  const std::string base = path + "." + label + "-" + UtcTimestamp();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
    // rename would replace an existing file, so taken names are skipped: base, then base-1, up to
    // base-999.
    if (FileExists(target)) continue;
    if (::rename(path.c_str(), target.c_str()) != 0) throw SystemError("Cannot move aside", path, errno);
    return target;
  }
  throw FileError("Cannot move aside " + path + ": no free name beside it");
}

}  // namespace engine
