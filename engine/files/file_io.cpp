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

std::string KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something other than a file";
}

// Tries place(name) on "<path>.<label>-<UTC time>", then on that name with a counter, until it
// returns true (done) rather than false (the name is taken).
template <class Place>
std::string PlaceAside(const std::string& path, const std::string& label, const std::string& failure,
                       Place&& place) {
  const std::string base = path + "." + label + "-" + UtcTimestamp();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
    if (place(target)) return target;
  }
  throw FileError(failure + " " + path + ": no free name beside it");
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
  // Opening a named pipe for reading waits for a writer, and a device can yield bytes without
  // end: the file is opened without waiting and refused unread unless it is a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw SystemError("Cannot open", path, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    throw SystemError("Cannot read", path, error);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    throw FileError("Cannot read " + path + ": it is " + KindOf(info.st_mode) + ", not a regular file");
  }
  const auto tooLarge = [&] {
    ::close(fd);
    return FileError("File " + path + " is larger than " + std::to_string(maxBytes) + " bytes");
  };
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) throw tooLarge();
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  uint8_t buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      throw SystemError("Cannot read", path, error);
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) throw tooLarge();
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
  return PlaceAside(path, label, "Cannot move aside", [&](const std::string& target) {
    if (FileExists(target)) return false;
    if (::rename(path.c_str(), target.c_str()) != 0) throw SystemError("Cannot move aside", path, errno);
    return true;
  });
}

std::string LinkAside(const std::string& path, const std::string& label) {
  return PlaceAside(path, label, "Cannot keep a copy of", [&](const std::string& target) {
    if (::link(path.c_str(), target.c_str()) == 0) return true;
    if (errno == EEXIST) return false;
    throw SystemError("Cannot keep a copy of", path, errno);
  });
}

void RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw SystemError("Cannot remove", path, errno);
}

}  // namespace engine
