#include "app/web/data_folder_watch.h"

#include <sys/stat.h>
#include <algorithm>

#include <filesystem>

namespace app {

DataFolderWatch::DataFolderWatch(std::string folder) : m_folder(std::move(folder)), m_seen(Look()) {}

std::vector<std::string> DataFolderWatch::Look() const {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(m_folder, error)) {
    struct stat info {};
    if (::stat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // Every write renames a new file into place: its inode changes even when its size and
    // (second-grained) time do not.
    files.push_back(entry.path().filename().string() + ":" + std::to_string(info.st_ino) + ":" +
                    std::to_string(info.st_size) + ":" + std::to_string(info.st_mtime));
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool DataFolderWatch::Changed() {
  std::vector<std::string> now = Look();
  if (now == m_seen) return false;
  m_seen = std::move(now);
  return true;
}

}  // namespace app
