#include "app/server/messages.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace server {
namespace {

using Json = nlohmann::json;

Json ParseObject(const std::string& body) {
  Json doc = Json::parse(body, nullptr, false);
  if (doc.is_discarded()) throw RequestError(400, "the request is not valid JSON");
  if (!doc.is_object()) throw RequestError(400, "the request must be a JSON object");
  return doc;
}

const Json& Field(const Json& doc, const char* key) {
  if (!doc.contains(key)) throw RequestError(400, std::string("the request has no \"") + key + "\"");
  return doc[key];
}

Json EntryJson(Board board, const BoardEntry& entry) {
  Json value = board == Board::Score ? Json(static_cast<int64_t>(entry.value)) : Json(entry.value);
  return {{"rank", entry.rank}, {"player", entry.player}, {"name", entry.name}, {"value", value}};
}

}  // namespace

const char* BoardName(Board board) {
  return board == Board::Score ? "score" : "distance";
}

Board ParseBoard(const std::string& name) {
  if (name == "score") return Board::Score;
  if (name == "distance") return Board::Distance;
  throw RequestError(404, "there is no board \"" + name + "\"; the boards are \"score\" and \"distance\"");
}

SignInRequest ParseSignIn(const std::string& body) {
  const Json doc = ParseObject(body);
  const Json& name = Field(doc, "name");
  if (!name.is_string()) throw RequestError(400, "\"name\" must be text");
  return {name.get<std::string>()};
}

ScoreClaim ParseScoreClaim(const std::string& body) {
  const Json doc = ParseObject(body);
  ScoreClaim claim;
  const Json& score = Field(doc, "score");
  if (!score.is_number_integer() || score.get<int64_t>() < 0)
    throw RequestError(400, "\"score\" must be a whole number of 0 or more");
  claim.score = score.get<int64_t>();
  const Json& distance = Field(doc, "distance");
  if (!distance.is_number() || !std::isfinite(distance.get<double>()) || distance.get<double>() < 0.0)
    throw RequestError(400, "\"distance\" must be a number of 0 or more");
  claim.distance = distance.get<double>();
  const Json& replay = Field(doc, "replay");
  if (!replay.is_string()) throw RequestError(400, "\"replay\" must be the replay file's text");
  claim.replay = replay.get<std::string>();
  return claim;
}

std::string ErrorJson(const std::string& reason) {
  // A reason may quote what the client sent, which need not be UTF-8.
  return Json{{"error", reason}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string SignedInJson(int64_t player, const std::string& name, const std::string& token) {
  return Json{{"player", player}, {"name", name}, {"token", token}}.dump();
}

std::string AcceptedJson(const RunResult& result, bool repeated, int64_t scoreRank, int64_t distanceRank) {
  return Json{{"accepted", true},          {"repeated", repeated},
              {"score", result.score},     {"distance", result.distance},
              {"seconds", result.seconds}, {"ranks", {{"score", scoreRank}, {"distance", distanceRank}}}}
      .dump();
}

std::string BoardJson(Board board, const std::vector<BoardEntry>& entries) {
  Json list = Json::array();
  for (const BoardEntry& entry : entries) list.push_back(EntryJson(board, entry));
  return Json{{"board", BoardName(board)}, {"entries", std::move(list)}}.dump();
}

std::string HealthJson(size_t waiting, int workers, int64_t verified, double cpuSeconds) {
  return Json{{"ok", true},
              {"waiting", waiting},
              {"workers", workers},
              {"verified", verified},
              {"verifyCpuSeconds", cpuSeconds}}
      .dump();
}

}  // namespace server
