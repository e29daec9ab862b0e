#pragma once
// Score posts waiting on disk for a server to take them: one file each in a folder beside the
// save, written whole before it counts (a post is never half there), taken in the order made.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScorePost {
  int64_t score = 0;
  double distance = 0.0;
  std::string replay;  // the replay file's text
};

class PostQueue {
 public:
  explicit PostQueue(std::string folder) : m_folder(std::move(folder)) {}

  // False when the post could not be written.
  bool Add(const ScorePost& post);
  // The waiting posts' files, oldest first.
  std::vector<std::string> Waiting() const;
  // Empty for a file that is no post (left by something else, or damaged): it is set aside.
  std::optional<ScorePost> Read(const std::string& file) const;
  void Remove(const std::string& file) const;
  const std::string& folder() const { return m_folder; }

 private:
  std::string m_folder;
};

}  // namespace app
