// --games-server: the game's leaderboards on a games server. In the window each game over posts its
// run; a headless session's last run goes there at its end, with the recording made for it.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/cli/program_part.h"
#include "app/games_client/online_window.h"
#include "app/games_client/session_post.h"
#include "engine/app/application.h"

namespace {

struct GamesServerOptions {
  std::string server;
  std::string playerName = "Player";
  CLI::Option* playerNameOption = nullptr;  // whether the name was given, or left to the settings
};

GamesServerOptions& State() {
  static GamesServerOptions state;
  return state;
}

void AddOptions(CLI::App& program, CLI::Option*) {
  CLI::Option* server = program.add_option(
      "--games-server", State().server,
      "Use this games server's leaderboards (http://host:port; default: the settings' gamesServer.url): "
      "in the window each game over posts its run with its replay; with --headless the session's last run "
      "is posted at the end. A post that cannot reach the server waits beside the save for the next");
  State().playerNameOption = program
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

// A window's session on the games server of --games-server or of the settings: its games services
// answer from the server, and each game over posts its run. With no server, the local boards.
int PlayOnline(const app::AppOptions& options, const app::HeadlessOptions& asked,
               const app::PlaySession& play) {
  const std::unique_ptr<app::OnlineWindow> online = app::OnlineWindow::Configure(
      State().server, State().playerNameOption->count() ? State().playerName : "");
  if (!online) return play(asked);
  app::HeadlessOptions session = asked;
  session.aroundWindowScript = [&](const app::SessionOptions& sessionOptions, app::FrameScript* inner) {
    return online->Record(options.seed, sessionOptions, inner);
  };
  return play(session);
}

}  // namespace

NIMBORA_PROGRAM_PART(app::ProgramPart{
    .addOptions = AddOptions,
    .around = [](const app::AppOptions& options, const app::HeadlessOptions& session,
                 const app::PlaySession& play) {
      if (!options.headless) return PlayOnline(options, session, play);
      return State().server.empty() ? play(session) : PlayAndPost(session, play);
    }});
