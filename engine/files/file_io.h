#pragma once
// Small, careful file operations for player data: whole-file reads with a size limit, existence
// checks that do not mistake an error for absence, and setting a damaged or replaced file aside.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A file-system operation failed; the message names the path and the system's reason.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True when something exists at path, false when nothing does; throws FileError when the
// system cannot tell (for example a folder on the way that may not be searched).
bool FileExists(const std::string& path);

// The whole content of the file; throws FileError when it cannot be read, is larger than
// maxBytes (a save file is small: anything huge is not one), or is not a regular file (a named
// pipe, a folder, a device: refused without waiting on it, naming what it is).
std::vector<uint8_t> ReadFileBytes(const std::string& path, size_t maxBytes);

// Renames the file to "<path>.<label>-<UTC time>" (with a counter if that name is taken) beside it
// and returns the new path; throws FileError when it cannot be moved.
std::string MoveAside(const std::string& path, const std::string& label);

// Gives the file a second name "<path>.<label>-<UTC time>" (with a counter if that name is
// taken) beside it, leaving it where it is, and returns the new name: once path is replaced,
// the old file lives on under that name. Throws FileError when no such name can be made.
std::string LinkAside(const std::string& path, const std::string& label);

// Removes the file; nothing to remove is not an error. Throws FileError otherwise.
void RemoveFile(const std::string& path);

// The current UTC time as a compact ISO 8601 text, for example "20261223T103247Z".
std::string UtcTimestamp();

}  // namespace engine
