// --games-server: at the end of a session its last run goes to a games server, with the recording
// made for it.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/cli/program_part.h"
#include "app/games_client/session_post.h"
#include "engine/app/application.h"

namespace {

struct GamesServerOptions {
  std::string server;
  std::string playerName = "Player";
};

GamesServerOptions& State() {
  static GamesServerOptions state;
  return state;
}

void AddOptions(CLI::App& program, CLI::Option* headless) {
  CLI::Option* server =
      program
          .add_option(
              "--games-server", State().server,
              "With --headless: at the end post the session's last run, with its replay, to this games "
              "server (http://host:port); a post that cannot reach it waits beside the save for the next")
          ->needs(headless);
  program
      .add_option("--player-name", State().playerName,
                  "With --games-server: the name to sign in with the first time")
      ->needs(server);
}

// The session is recorded (to a scratch file unless --record names one), then posted.
int PlayAndPost(const app::HeadlessOptions& asked, const app::PlaySession& play) {
  app::HeadlessOptions session = asked;
  std::string scratch;
  if (session.record.empty()) {
    scratch = (std::filesystem::temp_directory_path() /
               ("nimbora-session-" + std::to_string(::getpid()) + ".replay"))
                  .string();
    session.record = scratch;
  }
  int status = play(session);
  if (status == 0)
    status = app::PostSessionRun(
        {State().server, State().playerName, engine::Application::PersistentDataPath()}, session.record);
  if (!scratch.empty()) std::remove(scratch.c_str());
  return status;
}

}  // namespace

NIMBORA_PROGRAM_PART(app::ProgramPart{
    .addOptions = AddOptions,
    .around = [](const app::AppOptions&, const app::HeadlessOptions& session, const app::PlaySession& play) {
      return State().server.empty() ? play(session) : PlayAndPost(session, play);
    }});
