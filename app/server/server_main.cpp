// nimbora-server: the games service's leaderboards over HTTP, on PostgreSQL. A score counts only
// once the server has played its replay on the same game and content and reached it.

#include <httplib.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <thread>

#include "app/cli/content_location.h"
#include "app/cli/program_main.h"
#include "app/content_hash.h"
#include "app/server/routes.h"
#include "app/server/server_options.h"
#include "app/server/store.h"
#include "app/server/tokens.h"
#include "app/server/verification_pool.h"
#include "app/server/verify_worker.h"

namespace {

void AddOptions(CLI::App& program, server::ServerOptions& o) {
  server::ServerLimits& l = o.limits;
  program.add_option("--db", o.database, "The PostgreSQL database, as a libpq connection string or URL")
      ->capture_default_str();
  program.add_option("--host", o.host, "The address to listen on")->capture_default_str();
  program.add_option("--port", o.port, "The port to listen on")
      ->check(CLI::Range(1, 65535))
      ->capture_default_str();
  program.add_option("--content", o.contentDir, "The game content replays are played on")
      ->check(CLI::ExistingDirectory);
  program.add_option("--migrations", o.migrationsDir, "The folder of the schema's migrations")
      ->check(CLI::ExistingDirectory)
      ->capture_default_str();
  program.add_flag("--migrate-only", o.migrateOnly, "Migrate the schema and stop");
  program.add_option("--db-connections", o.databaseConnections, "Database connections held open at most")
      ->check(CLI::Range(1, 256))
      ->capture_default_str();
  program.add_option("--max-body-bytes", l.maxBodyBytes, "Largest request taken, replay included")
      ->check(CLI::Range(size_t{1024}, size_t{1} << 30))
      ->capture_default_str();
  program
      .add_option("--max-replay-seconds", l.maxReplaySeconds, "Most game time a replay may ask to be played")
      ->check(CLI::Range(1.0, 86400.0))
      ->capture_default_str();
  program.add_option("--workers", l.workers, "Verifying processes (0: one per core)")
      ->check(CLI::Range(0, 1024))
      ->capture_default_str();
  program.add_option("--queue", l.queueLength, "Replays waiting for a worker before posts are turned away")
      ->check(CLI::Range(1, 100000))
      ->capture_default_str();
  program.add_option("--verify-seconds", l.verifySeconds, "Wall time one replay may take to verify")
      ->check(CLI::Range(0.1, 3600.0))
      ->capture_default_str();
  program
      .add_option("--posts-per-minute", l.postsPerPlayerMinute, "Score posts a player may make (0: no limit)")
      ->check(CLI::Range(0, 1000000))
      ->capture_default_str();
  program
      .add_option("--requests-per-minute", l.requestsPerAddressMinute,
                  "Requests an address may make (0: no limit)")
      ->check(CLI::Range(0, 100000000))
      ->capture_default_str();
  program.add_option("--io-timeout", l.ioTimeoutSeconds, "Seconds to read a request or write an answer")
      ->check(CLI::Range(1, 600))
      ->capture_default_str();
  program
      .add_option("--http-threads", l.httpThreads,
                  "Connections served at once (0: the queue, the workers and 16 more)")
      ->check(CLI::Range(0, 4096))
      ->capture_default_str();
}

std::vector<std::string> WorkerCommand(const std::string& contentDir) {
  return {app::RunningExecutable().string(), "--worker", "--content", contentDir};
}

int Serve(const server::ServerOptions& options) {
  if (!server::StartCrypto()) {
    std::fprintf(stderr, "nimbora-server: libsodium cannot start\n");
    return 1;
  }
  server::Store store(options.database, options.databaseConnections);
  try {
    store.Migrate(options.migrationsDir);
  } catch (const server::StoreError& e) {
    std::fprintf(stderr, "nimbora-server: %s\n", e.what());
    return 1;
  }
  if (options.migrateOnly) {
    std::printf("nimbora-server: the schema is up to date\n");
    return 0;
  }
  const std::string contentHash = app::ContentHash(options.contentDir);
  const int workers = options.limits.workers > 0 ? options.limits.workers
                                                 : static_cast<int>(std::thread::hardware_concurrency());

  // The signals that end the server are taken by a thread of its own, not by whichever thread
  // they land on; every thread started from here on inherits the mask.
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  signal(SIGPIPE, SIG_IGN);

  server::VerificationPool verifiers(WorkerCommand(options.contentDir), workers, options.limits.queueLength,
                                     options.limits.verifySeconds);
  server::RateLimiter perAddress(options.limits.requestsPerAddressMinute);
  server::RateLimiter perPlayer(options.limits.postsPerPlayerMinute);
  server::Services services{store, verifiers, perAddress, perPlayer, options.limits, contentHash};

  httplib::Server http;
  const int threads =
      options.limits.httpThreads > 0 ? options.limits.httpThreads : options.limits.queueLength + workers + 16;
  http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  http.set_payload_max_length(options.limits.maxBodyBytes);
  http.set_read_timeout(options.limits.ioTimeoutSeconds, 0);
  http.set_write_timeout(options.limits.ioTimeoutSeconds, 0);
  http.set_keep_alive_timeout(options.limits.ioTimeoutSeconds);
  server::InstallRoutes(http, services);
  if (!http.bind_to_port(options.host, options.port)) {
    std::fprintf(stderr, "nimbora-server: cannot listen on %s:%d\n", options.host.c_str(), options.port);
    return 1;
  }
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&ending, &signal);
    http.stop();
  });
  std::printf("nimbora-server: listening on http://%s:%d with %d workers (content %.12s)\n",
              options.host.c_str(), options.port, workers, contentHash.c_str());
  std::fflush(stdout);
  const bool served = http.listen_after_bind();
  // The stopper waits for a signal; one of its own lets it end when the server stopped by itself.
  if (!served) pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  server::ServerOptions options;
  options.migrationsDir = NIMBORA_SERVER_MIGRATIONS;
  CLI::App program{"nimbora-server: leaderboards that count a score only once its replay reaches it."};
  AddOptions(program, options);
  bool worker = false;
  program.add_flag("--worker", worker, "Verify replays from standard input (the server starts these itself)")
      ->group("");
  return app::RunParsed("nimbora-server", program, argc, argv, [&] {
    options.contentDir = app::ContentFolder(options.contentDir);
    if (worker) return server::RunVerifyWorker(options.contentDir);
    return Serve(options);
  });
}
