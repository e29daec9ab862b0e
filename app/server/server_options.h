#pragma once
// What nimbora-server is told on its command line: where its database is, where it listens, and
// the limits that keep one player or one flood from taking it over.

#include <cstddef>
#include <string>

namespace server {

struct ServerLimits {
  size_t maxBodyBytes = size_t{4} << 20;  // a request, replay included
  double maxReplaySeconds = 1800.0;       // game time a replay may ask to be played
  int workers = 0;                        // verifying processes; 0: one per core
  int queueLength = 64;                   // replays waiting for a worker before posts are turned away
  double verifySeconds = 30.0;            // wall time one replay may take to verify
  int postsPerPlayerMinute = 30;          // score posts; 0: no limit
  int requestsPerAddressMinute = 600;     // every request; 0: no limit
  int ioTimeoutSeconds = 10;              // reading a request, writing an answer
  // Connections served at once; 0: enough that posts waiting on verification (the queue and the
  // workers) never hold up a read of the boards.
  int httpThreads = 0;
};

struct ServerOptions {
  std::string database = "host=/var/run/postgresql dbname=nimbora";
  std::string host = "127.0.0.1";
  int port = 8471;
  std::string contentDir;
  std::string migrationsDir;
  int databaseConnections = 8;
  bool migrateOnly = false;
  ServerLimits limits;
};

}  // namespace server
