#include "app/games_client/games_server_client.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/cli/program_module.h"
#include "app/games_client/games_server_http.h"

namespace app {
namespace {

using Json = nlohmann::json;

struct Reply {
  int status = -1;  // -1: no answer
  Json body;
  std::string failure;  // why no request could be sent at all
  std::string Error() const {
    if (!failure.empty()) return failure;
    if (status < 0) return "the games server cannot be reached";
    return body.is_object() && body.contains("error") && body["error"].is_string()
               ? body["error"].get<std::string>()
               : "the games server refused";
  }
};

Reply Send(const std::string& url, const std::string& method, const std::string& path,
           const std::string& token, const std::string& body = "") {
  try {
    const HttpAnswer answer = SendToGamesServer({url, method, path, token, body});
    if (answer.status < 0) return {};
    return {answer.status, Json::parse(answer.body, nullptr, false)};
  } catch (const ProgramModuleError& e) {
    return {-1, nullptr, e.what()};
  }
}

ServerBoard Board(const Reply& reply) {
  ServerBoard board;
  if (reply.status != 200 || !reply.body.is_object() || !reply.body.contains("entries")) {
    board.error = reply.Error();
    return board;
  }
  board.online = true;
  for (const Json& e : reply.body["entries"])
    board.entries.push_back({e.value("rank", int64_t{0}), e.value("player", int64_t{0}), e.value("name", ""),
                             e.value("value", 0.0)});
  return board;
}

}  // namespace

GamesServerClient::GamesServerClient(std::string url, std::string dataFolder)
    : m_url(std::move(url)),
      m_accountFile((std::filesystem::path(dataFolder) / kFolder / "account.json").string()),
      m_queue((std::filesystem::path(dataFolder) / kFolder / "queue").string()) {
  // A token kept for this server signs the player in without asking it.
  std::ifstream in(m_accountFile);
  std::stringstream text;
  text << in.rdbuf();
  const Json account = Json::parse(text.str(), nullptr, false);
  if (account.is_object() && account.value("server", "") == m_url && account.contains("token") &&
      account["token"].is_string()) {
    m_token = account["token"].get<std::string>();
    m_player = account.value("player", int64_t{0});
  }
}

bool GamesServerClient::SignIn(const std::string& name, std::string* error) {
  if (signedIn()) return true;
  const Reply reply = Send(m_url, "POST", "/v1/players", "", Json{{"name", name}}.dump());
  if (reply.status != 201 || !reply.body.contains("token") || !reply.body["token"].is_string()) {
    if (error) *error = reply.Error();
    return false;
  }
  m_token = reply.body["token"].get<std::string>();
  m_player = reply.body.value("player", int64_t{0});
  const std::string partial = m_accountFile + ".partial";
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(m_accountFile).parent_path(), ignored);
  {
    std::ofstream out(partial, std::ios::trunc);
    out << Json{{"server", m_url}, {"player", m_player}, {"name", name}, {"token", m_token}}.dump();
  }
  std::filesystem::rename(partial, m_accountFile, ignored);
  return true;
}

SendOutcome GamesServerClient::Post(const ScorePost& post) {
  if (!m_queue.Add(post)) {
    SendOutcome outcome = SendWaiting();
    outcome.reasons.push_back("the score could not be kept for posting");
    return outcome;
  }
  return SendWaiting();
}

SendOutcome GamesServerClient::SendWaiting() {
  SendOutcome outcome;
  const std::vector<std::string> files = m_queue.Waiting();
  for (size_t i = 0; i < files.size(); ++i) {
    const std::optional<ScorePost> post = m_queue.Read(files[i]);
    if (!post) continue;
    const Reply reply =
        signedIn()
            ? Send(
                  m_url, "POST", "/v1/scores", m_token,
                  Json{{"score", post->score}, {"distance", post->distance}, {"replay", post->replay}}.dump())
            : Reply{};
    // Unreachable, busy or asking to slow down: this post and those after it wait for later.
    if (reply.status < 0 || reply.status == 429 || reply.status >= 500) {
      outcome.waiting = static_cast<int>(files.size() - i);
      break;
    }
    if (reply.status == 200) {
      ++outcome.accepted;
    } else {
      ++outcome.refused;
      outcome.reasons.push_back(reply.Error());
    }
    m_queue.Remove(files[i]);
  }
  return outcome;
}

ServerBoard GamesServerClient::Top(const std::string& board, int count) {
  return Board(Send(m_url, "GET", "/v1/boards/" + board + "/top?count=" + std::to_string(count), ""));
}

ServerBoard GamesServerClient::AroundMe(const std::string& board, int count) {
  if (!signedIn()) return {false, "sign in first", {}};
  return Board(Send(m_url, "GET", "/v1/boards/" + board + "/around?count=" + std::to_string(count), m_token));
}

}  // namespace app
