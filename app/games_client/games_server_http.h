#pragma once
// The games server's requests go out through a module of their own (libnimbora_games_http.so,
// on cpp-httplib), loaded at the first request: a game that never talks to a server never loads
// the HTTP, TLS and compression libraries, nor their start-up work.

#include <string>

namespace app {

struct HttpRequest {
  std::string url;     // http://host:port
  std::string method;  // GET or POST (with a JSON body)
  std::string path;
  std::string token;  // sent as the bearer token when not empty
  std::string body;
};

struct HttpAnswer {
  int status = -1;  // -1: no answer
  std::string body;
};

struct GamesHttpModule {
  // Raised whenever the table or the types above change.
  static constexpr int kVersion = 1;
  int version = kVersion;
  HttpAnswer (*send)(const HttpRequest&) = nullptr;
};

inline constexpr const char* kGamesHttpModuleFile = "libnimbora_games_http.so";
inline constexpr const char* kGamesHttpModuleEntry = "nimbora_games_http_module";

// Sends the request and waits for the answer, loading the module first; throws
// ProgramModuleError when it cannot be loaded.
HttpAnswer SendToGamesServer(const HttpRequest& request);

}  // namespace app
