#include "game/framework/file_saver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/app/application.h"
#include "engine/files/file_io.h"
#include "engine/files/file_write_queue.h"
#include "game/framework/save_file_error.h"

namespace RuraDARizoravor::Data {

std::string GetFinalSaveFilenameFor(const std::string& baseFilename) {
  return engine::Application::PersistentDataPath() + "/" + baseFilename;
}

void DeleteSaveFile(const std::string& path) {
  // A write still waiting would bring the file back.
  engine::FileWrites().FinishPath(path);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    throw engine::FileError("Cannot delete " + path + ": " + std::strerror(errno));
}

std::vector<uint8_t> ReadSaveFileBytes(const std::string& path, size_t maxBytes) {
  engine::FileWrites().FinishPath(path);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    throw engine::FileError("Cannot open " + path + ": " + std::strerror(errno));
  if (S_ISREG(info.st_mode) && static_cast<uintmax_t>(info.st_size) > maxBytes)
    throw SaveFileError("The save of " + std::to_string(info.st_size) + " bytes is larger than any save (" +
                        std::to_string(maxBytes) + " bytes)");
  return engine::ReadFileBytes(path, maxBytes);
}

}  // namespace RuraDARizoravor::Data
