// Feeds arbitrary bytes to the level-part authoring tool as its XML file's text: loading must
// rebuild what it can or log why it stops, never crash or throw.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/game_types.h"
#include "game/run/parser_level_part.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RegisterGameTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);
  engine::Application::SetPersistentDataPath("/nonexistent/nimbora-fuzz-data");
  engine::Application::SetStreamingContentPath("/nonexistent/nimbora-fuzz-content");
  engine::Engine engine;
  auto* tool = engine::SceneObject::Create("PartA")->AddComponent<ParserLevelPart>();
  tool->xmlData.assign(reinterpret_cast<const char*>(data), size);
  tool->stringCount = static_cast<int>(size);
  tool->Load();
  return 0;
}
