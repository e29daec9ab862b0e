#pragma once
// The HTTP face of the server: which path does what, who may ask, and how often.
//   POST /v1/players                      sign in: {"name"} -> {"player", "name", "token"}
//   POST /v1/scores                       (Bearer token) {"score", "distance", "replay"} -> the run's ranks
//   GET  /v1/boards/{score|distance}/top?count=N
//   GET  /v1/boards/{score|distance}/around?count=N   (Bearer token) the entries around the player
//   GET  /v1/health

#include <string>

#include "app/server/rate_limiter.h"
#include "app/server/server_options.h"
#include "app/server/store.h"
#include "app/server/verification_pool.h"

namespace httplib {
class Server;
}

namespace server {

struct Services {
  Store& store;
  VerificationPool& verifiers;
  RateLimiter& perAddress;
  RateLimiter& perPlayer;
  const ServerLimits& limits;
  std::string contentHash;
};

void InstallRoutes(httplib::Server& http, Services& services);

}  // namespace server
