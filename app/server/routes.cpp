#include "app/server/routes.h"

#include <httplib.h>

#include <cstdio>
#include <functional>

#include "app/replay_file.h"
#include "app/server/messages.h"
#include "app/server/player_names.h"
#include "app/server/replay_rules.h"
#include "app/server/tokens.h"

namespace server {
namespace {

constexpr const char* kJson = "application/json";
constexpr int kMaxTopCount = 100;
constexpr int kMaxAroundCount = 50;

void Answer(httplib::Response& res, int status, const std::string& body) {
  res.status = status;
  res.set_content(body, kJson);
}

// Runs a route, turning what it throws into an answer with a reason.
void Guarded(httplib::Response& res, const std::function<void()>& route) {
  try {
    route();
  } catch (const RequestError& e) {
    Answer(res, e.status(), ErrorJson(e.what()));
  } catch (const StoreError& e) {
    std::fprintf(stderr, "nimbora-server: %s\n", e.what());
    Answer(res, 503, ErrorJson("the leaderboards are unavailable; try again later"));
  }
}

Player SignedIn(const httplib::Request& req, Store& store) {
  const std::string header = req.get_header_value("Authorization");
  const std::string prefix = "Bearer ";
  if (header.compare(0, prefix.size(), prefix) != 0)
    throw RequestError(401, "sign in first: the request carries no token");
  const std::optional<Player> player = store.PlayerByTokenHash(TokenHash(header.substr(prefix.size())));
  if (!player) throw RequestError(401, "the token is not known; sign in again");
  return *player;
}

int Count(const httplib::Request& req, int fallback, int most) {
  if (!req.has_param("count")) return fallback;
  const std::string text = req.get_param_value("count");
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(text) > most)
    throw RequestError(400, "\"count\" must be a whole number from 0 to " + std::to_string(most));
  return std::stoi(text);
}

std::string Accepted(Store& store, int64_t player, const RunResult& result, bool repeated) {
  return AcceptedJson(result, repeated, store.Rank(Board::Score, player),
                      store.Rank(Board::Distance, player));
}

// A replay already stored counts once: its player hears the same answer again, anyone else is
// turned away (it is another player's game).
std::string Repeated(Store& store, const Player& player, const ScoreClaim& claim, const StoredRun& stored) {
  if (stored.player != player.id) throw RequestError(409, "this replay was posted by another player");
  if (const std::string problem = ClaimProblem(claim, stored.result); !problem.empty())
    throw RequestError(422, problem);
  return Accepted(store, player.id, stored.result, true);
}

void PostScore(const httplib::Request& req, httplib::Response& res, Services& services) {
  const Player player = SignedIn(req, services.store);
  if (!services.perPlayer.Allow(std::to_string(player.id)))
    throw RequestError(429, "too many scores posted; wait a minute");
  const ScoreClaim claim = ParseScoreClaim(req.body);
  app::Replay replay;
  try {
    replay = app::DecodeReplay(claim.replay, "(posted)");
  } catch (const app::ReplayError& e) {
    throw RequestError(422, e.what());
  }
  if (const std::string problem =
          ReplayProblem(replay, services.contentHash, services.limits.maxReplaySeconds);
      !problem.empty())
    throw RequestError(422, problem);
  // The same game written out another way is the same game.
  const std::string replayHash = TextHash(app::EncodeReplay(replay));
  if (const std::optional<StoredRun> stored = services.store.RunByReplay(replayHash))
    return Answer(res, 200, Repeated(services.store, player, claim, *stored));

  std::optional<std::future<Verdict>> pending = services.verifiers.Submit(claim.replay);
  if (!pending) {
    res.set_header("Retry-After", "30");
    throw RequestError(503, "the server is busy verifying other runs; try again in a minute");
  }
  const Verdict verdict = pending->get();
  if (!verdict.accepted) throw RequestError(422, verdict.reason);
  if (const std::string problem = ClaimProblem(claim, verdict.result); !problem.empty())
    throw RequestError(422, problem);
  const std::optional<int64_t> run =
      services.store.RecordRun(player.id, verdict.result, replay.contentHash, replayHash, claim.replay);
  if (!run) {
    // Posted twice at once: the other post stored it first.
    const std::optional<StoredRun> stored = services.store.RunByReplay(replayHash);
    if (!stored) throw StoreError("a replay stored by another request is not there");
    return Answer(res, 200, Repeated(services.store, player, claim, *stored));
  }
  Answer(res, 200, Accepted(services.store, player.id, verdict.result, false));
}

}  // namespace

void InstallRoutes(httplib::Server& http, Services& services) {
  http.set_pre_routing_handler([&services](const httplib::Request& req, httplib::Response& res) {
    if (services.perAddress.Allow(req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
    Answer(res, 429, ErrorJson("too many requests from this address; wait a minute"));
    return httplib::Server::HandlerResponse::Handled;
  });
  // What the library answers itself (an unknown path, a body over the cap) gets a reason too.
  http.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    if (!res.body.empty()) return;
    // The library takes form bodies only up to a few kilobytes.
    const bool form = req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0;
    const std::string reason = res.status == 413 && form ? "send the request as application/json"
                               : res.status == 413       ? "the request is larger than the server takes"
                               : res.status == 404       ? "there is no such path"
                                                         : "the request cannot be served";
    res.set_content(ErrorJson(reason), kJson);
  });

  http.Post("/v1/players", [&services](const httplib::Request& req, httplib::Response& res) {
    Guarded(res, [&] {
      const SignInRequest request = ParseSignIn(req.body);
      if (const std::string problem = NameProblem(request.name); !problem.empty())
        throw RequestError(400, problem);
      const std::string token = NewToken();
      const int64_t player = services.store.AddPlayer(request.name, TokenHash(token));
      Answer(res, 201, SignedInJson(player, request.name, token));
    });
  });
  http.Post("/v1/scores", [&services](const httplib::Request& req, httplib::Response& res) {
    Guarded(res, [&] { PostScore(req, res, services); });
  });
  http.Get(R"(/v1/boards/([^/]+)/top)", [&services](const httplib::Request& req, httplib::Response& res) {
    Guarded(res, [&] {
      const Board board = ParseBoard(req.matches[1]);
      Answer(res, 200, BoardJson(board, services.store.Top(board, Count(req, 10, kMaxTopCount))));
    });
  });
  http.Get(R"(/v1/boards/([^/]+)/around)", [&services](const httplib::Request& req, httplib::Response& res) {
    Guarded(res, [&] {
      const Board board = ParseBoard(req.matches[1]);
      const Player player = SignedIn(req, services.store);
      Answer(res, 200,
             BoardJson(board, services.store.Around(board, player.id, Count(req, 5, kMaxAroundCount))));
    });
  });
  http.Get("/v1/health", [&services](const httplib::Request&, httplib::Response& res) {
    Answer(res, 200,
           HealthJson(services.verifiers.waiting(), services.verifiers.workers(),
                      services.verifiers.totals().verified, services.verifiers.totals().cpuSeconds));
  });
}

}  // namespace server
