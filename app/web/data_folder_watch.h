#pragma once
// Notices when the files of the player's data folder change (the save, the settings, the
// leaderboards), so the page copies them to the browser's storage right after each write. It
// compares each file's name, inode, size and change time with what it saw last.

#include <string>
#include <vector>

namespace app {

class DataFolderWatch {
 public:
  explicit DataFolderWatch(std::string folder);
  // True when the folder's files differ from the last call (or from construction).
  bool Changed();

 private:
  std::vector<std::string> Look() const;

  std::string m_folder;
  std::vector<std::string> m_seen;
};

}  // namespace app
