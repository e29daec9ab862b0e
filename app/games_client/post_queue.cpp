#include "app/games_client/post_queue.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace app {
namespace fs = std::filesystem;

bool PostQueue::Add(const ScorePost& post) {
  std::error_code error;
  fs::create_directories(m_folder, error);
  // Named by the time it was made, so that the names sort in the order of the posts.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  char name[40];
  std::snprintf(name, sizeof name, "%020lld",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  const fs::path file = fs::path(m_folder) / (std::string(name) + ".post");
  const fs::path partial = fs::path(m_folder) / (std::string(name) + ".partial");
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << nlohmann::json{{"score", post.score}, {"distance", post.distance}, {"replay", post.replay}}.dump();
    if (!out.flush()) return false;
  }
  fs::rename(partial, file, error);
  return !error;
}

std::vector<std::string> PostQueue::Waiting() const {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(m_folder, error))
    if (entry.path().extension() == ".post") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<ScorePost> PostQueue::Read(const std::string& file) const {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  const bool isPost = doc.is_object() && doc.contains("score") && doc["score"].is_number_integer() &&
                      doc.contains("distance") && doc["distance"].is_number() && doc.contains("replay") &&
                      doc["replay"].is_string();
  if (!isPost) {
    std::error_code error;
    fs::rename(file, file + ".damaged", error);
    return std::nullopt;
  }
  return ScorePost{doc["score"].get<int64_t>(), doc["distance"].get<double>(),
                   doc["replay"].get<std::string>()};
}

void PostQueue::Remove(const std::string& file) const {
  std::error_code error;
  fs::remove(file, error);
}

}  // namespace app
