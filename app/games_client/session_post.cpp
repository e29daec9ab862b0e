#include "app/games_client/session_post.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/games_client/games_server_client.h"
#include "app/replay_file.h"

namespace app {

int PostSessionRun(const SessionPost& post, const std::string& replayFile) {
  std::ifstream in(replayFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  Replay replay;
  try {
    replay = DecodeReplay(text.str(), replayFile);
  } catch (const ReplayError& e) {
    std::fprintf(stderr, "nimbora: %s\n", e.what());
    return 1;
  }
  const nlohmann::json results = nlohmann::json::parse(replay.results, nullptr, false);
  if (!results.is_object() || !results.contains("runs") || !results["runs"].is_array() ||
      results["runs"].empty()) {
    std::fprintf(stderr, "nimbora: the session finished no run; nothing is posted to the games server\n");
    return 0;
  }
  const nlohmann::json& run = results["runs"].back();
  GamesServerClient client(post.server, post.dataFolder);
  std::string error;
  if (!client.SignIn(post.playerName, &error))
    std::fprintf(stderr, "nimbora: games server: %s\n", error.c_str());
  const SendOutcome outcome =
      client.Post({run.value("score", int64_t{0}), run.value("distance", 0.0), text.str()});
  for (const std::string& reason : outcome.reasons)
    std::fprintf(stderr, "nimbora: games server refused a score: %s\n", reason.c_str());
  std::fprintf(stderr, "nimbora: games server: %d scores accepted, %d refused, %d waiting to be posted\n",
               outcome.accepted, outcome.refused, outcome.waiting);
  return 0;
}

}  // namespace app
