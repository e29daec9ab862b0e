#include "engine/render/sprite.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/load_context.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromContent(const nlohmann::json& reference, LoadContext& ctx) {
  if (!reference.is_string()) ctx.Fail("expected a sprite name, found " + reference.dump());
  auto sprite = std::make_shared<Sprite>();
  sprite->name = reference.get<std::string>();
  return sprite;
}

}  // namespace engine
