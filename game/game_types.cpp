#include "game/game_types.h"

#include "engine/engine_types.h"
#include "game/character/character.h"
#include "game/character/character_accessories.h"
#include "game/character/character_controller_dive.h"
#include "game/frame/a_state.h"
#include "game/frame/game_manager.h"
#include "game/frame/pool.h"
#include "game/framework/camera_settings.h"
#include "game/framework/framework_pool_manager.h"
#include "game/framework/poolable.h"
#include "game/framework/settings.h"
#include "game/framework/settings_manager.h"
#include "game/run/level_manager_dive.h"

void RegisterGameTypes() {
  engine::RegisterEngineTypes();
  engine::RegisterTypes<AState, GameManager, Pool>();
  engine::RegisterTypes<Character, CharacterAccessories, CharacterControllerDive>();
  engine::RegisterTypes<LevelManagerDive>();
  engine::RegisterTypes<RuraDARizoravor::Experemental::Utilities::Poolable,
                        RuraDARizoravor::Utilities::PoolManager, RuraDARizoravor::System::Settings,
                        RuraDARizoravor::System::SettingsManager, RuraDARizoravor::System::CameraSettings>();
  engine::TypeRegistry::MarkComplete();
}
