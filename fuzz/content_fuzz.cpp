// Feeds arbitrary bytes to the content loader as a scene's objects: anything that is not valid
// content must end in a ContentError, never a crash.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/object_builder.h"
#include "engine/content/template_library.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/reflect/content_error.h"
#include "game/game_types.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RegisterGameTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);
  nlohmann::json document =
      nlohmann::json::parse(std::string(reinterpret_cast<const char*>(data), size), nullptr, false);
  if (document.is_discarded()) return 0;
  engine::Engine engine;
  try {
    engine::ObjectBuilder builder("fuzz.json", std::move(document), engine::TemplateLibrary::Get());
    const nlohmann::json& doc = builder.document();
    if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) {
      for (const nlohmann::json& desc : doc["objects"]) builder.CreateRoot(desc);
    } else {
      builder.CreateRoot(doc);
    }
    builder.LoadFields();
  } catch (const engine::ContentError&) {
  }
  return 0;
}
