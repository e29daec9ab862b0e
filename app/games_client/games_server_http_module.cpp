// The games server's HTTP module: one request, sent with cpp-httplib, and its answer.

#include <httplib.h>

#include "app/games_client/games_server_http.h"

namespace {

// A post waits for the server to play its replay.
constexpr int kConnectSeconds = 3;
constexpr int kAnswerSeconds = 120;

app::HttpAnswer Send(const app::HttpRequest& request) {
  httplib::Client client(request.url);
  client.set_connection_timeout(kConnectSeconds, 0);
  client.set_read_timeout(kAnswerSeconds, 0);
  client.set_write_timeout(kAnswerSeconds, 0);
  httplib::Headers headers;
  if (!request.token.empty()) headers.emplace("Authorization", "Bearer " + request.token);
  const httplib::Result res = request.method == "GET"
                                  ? client.Get(request.path, headers)
                                  : client.Post(request.path, headers, request.body, "application/json");
  if (!res) return {};
  return {res->status, res->body};
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const app::GamesHttpModule* nimbora_games_http_module() {
  static const app::GamesHttpModule table{.send = &Send};
  return &table;
}
