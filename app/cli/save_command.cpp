// "nimbora save new" writes a fresh save as a first start does; "nimbora save inspect" prints
// the record of the save file as indented JSON, or says why it cannot be read.

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/cli/command.h"
#include "engine/files/file_io.h"
#include "game/data/player_data_dive.h"
#include "game/framework/encrypted_json_saver.h"

namespace {

// The two pointers are borrowed from the parser, which owns its subcommands. They are set during
// registration and later tell which subcommand was given.
struct SaveCommand {
  CLI::App* newSave = nullptr;
  CLI::App* inspect = nullptr;
  bool replace = false;
};

SaveCommand& State() {
  static SaveCommand state;
  return state;
}

int RunNew() {
  const std::string path = RuraDARizoravor::Data::GetFinalSaveFilenameFor(PlayerDataDive::s_Filename);
  // The old save gets its second name before the new one is written and keeps it once the new
  // one has taken its place: whenever the new save cannot be written, the old one is current.
  std::string aside;
  try {
    if (engine::FileExists(path)) {
      if (!State().replace) {
        std::cerr << "A save file already exists at " << path
                  << "; use --replace to set it aside and start anew.\n";
        return 1;
      }
      aside = engine::LinkAside(path, "replaced");
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  if (!PlayerDataDive::CreateNew()) {
    std::cerr << "Could not write a new save to " << path << "\n";
    if (!aside.empty()) {
      try {
        engine::RemoveFile(aside);
      } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
      }
    }
    return 1;
  }
  if (!aside.empty()) std::cout << "Moved the old save to " << aside << "\n";
  std::cout << "Wrote a new save to " << path << "\n";
  return 0;
}

int RunInspect() {
  RuraDARizoravor::Data::EncryptedJsonSaver<DataStoreDive> saver(PlayerDataDive::s_Filename);
  std::optional<DataStoreDive> record;
  try {
    // There are two ways to fail: false means there is no file, an exception means there is one
    // that cannot be read. Each gets its own message, and both exit with 1.
    if (!saver.Load(record)) {
      std::cerr << "No save file at " << saver.filename() << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "Cannot read the save file " << saver.filename() << ": " << e.what() << "\n";
    return 1;
  }
  // The record is filled once Load has returned true. Standard output gets nothing but this JSON.
  std::cout << ToJson(*record).dump(2) << "\n";
  return 0;
}

}  // namespace

NIMBORA_CLI_COMMAND(app::CliCommand{
    [](CLI::App& program) {
      CLI::App* save = program.add_subcommand("save", "Make or inspect the save file")->fallthrough();
      // Exactly one subcommand must be given, which lets the handler take inspect whenever new was
      // not parsed.
      save->require_subcommand(1);
      State().newSave =
          save->add_subcommand("new", "Write a fresh save, as a first start does")->fallthrough();
      State().newSave->add_flag("--replace", State().replace, "Set an existing save aside first");
      State().inspect =
          save->add_subcommand("inspect", "Print the save file's record as JSON")->fallthrough();
      return save;
    },
    [](const app::AppOptions&) { return State().newSave->parsed() ? RunNew() : RunInspect(); }});
