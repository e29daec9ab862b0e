#include "game/frame/save_notice.h"

#include "engine/core/engine.h"
#include "game/data/player_data_dive.h"

void SaveNotice::Awake() {
  engine::Engine::Get().KeepAcrossLoads(sceneObject());
  if (engine::SceneObject* b = banner.get()) b->SetActive(false);
}

void SaveNotice::LateUpdate() {
  const PlayerDataDive* player = PlayerDataDive::Instance();
  const std::string& failure = player ? player->saveFailure() : m_Shown;
  if (failure == m_Shown) return;
  m_Shown = failure;
  if (engine::Text* text = message.get(); text && !failure.empty()) text->text = k_Heading + failure + ".";
  if (engine::SceneObject* b = banner.get()) b->SetActive(!failure.empty());
}

NIMBORA_REGISTER_COMPONENT(SaveNotice, "SaveNotice", engine::Component)
