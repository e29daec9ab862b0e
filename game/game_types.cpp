#include "game/game_types.h"

#include "engine/engine_types.h"
#include "game/audio/assign_output_channel.h"
#include "game/audio/countdown_sound.h"
#include "game/audio/sound_manager.h"
#include "game/character/background.h"
#include "game/character/camera_animator.h"
#include "game/character/character.h"
#include "game/character/character_accessories.h"
#include "game/character/character_collider.h"
#include "game/character/character_controller_dive.h"
#include "game/character/character_fx_container.h"
#include "game/character/runner_camera.h"
#include "game/character/time_manager.h"
#include "game/frame/a_state.h"
#include "game/frame/data_manager.h"
#include "game/frame/game_manager.h"
#include "game/frame/pool.h"
#include "game/framework/camera_settings.h"
#include "game/framework/framework_pool_manager.h"
#include "game/framework/poolable.h"
#include "game/framework/settings.h"
#include "game/framework/settings_manager.h"
#include "game/obstacles/coin.h"
#include "game/obstacles/coin_folded.h"
#include "game/obstacles/growing_line.h"
#include "game/obstacles/obstacle.h"
#include "game/obstacles/obstacle_bird.h"
#include "game/obstacles/obstacle_dynamic.h"
#include "game/obstacles/obstacle_growing.h"
#include "game/obstacles/obstacle_rock.h"
#include "game/obstacles/obstacle_rock_snake.h"
#include "game/obstacles/trigger_for_obstacle.h"
#include "game/powerups/coin_magnet_2d.h"
#include "game/powerups/consumable.h"
#include "game/powerups/extra_life.h"
#include "game/powerups/invincibility.h"
#include "game/powerups/score2_multiplier.h"
#include "game/powerups/zoom.h"
#include "game/run/fill_array.h"
#include "game/run/json_level_parser.h"
#include "game/run/level_manager_dive.h"
#include "game/run/level_part.h"
#include "game/run/parser_level_part.h"
#include "game/run/spawn_script.h"
#include "game/run/spawn_system.h"
#include "game/run/spawner.h"
#include "game/services/ads_handler.h"
#include "game/services/google_initializer.h"
#include "game/services/highscore_ui.h"
#include "game/services/leaderboard_dive.h"

// Every component type of the game, by folder. A type missing here stops a debug build on its
// first use, so that content can never name a type the program does not know.
void RegisterGameTypes() {
  engine::RegisterEngineTypes();
  engine::RegisterTypes<AssignOutputChannel, CountdownSound, SoundManager>();
  engine::RegisterTypes<Background, RuraDARizoravor::CameraAnimator, Character, CharacterAccessories,
                        CharacterCollider, CharacterControllerDive, CharacterFxContainer, RunnerCamera,
                        TimeManager>();
  engine::RegisterTypes<AState, RuraDARizoravor::Data::DataManager, GameManager, Pool>();
  engine::RegisterTypes<RuraDARizoravor::System::CameraSettings, RuraDARizoravor::Utilities::PoolManager,
                        RuraDARizoravor::Experemental::Utilities::Poolable, RuraDARizoravor::System::Settings,
                        RuraDARizoravor::System::SettingsManager>();
  engine::RegisterTypes<Coin, Coin_Folded, GrowingLine, Obstacle, ObstacleBird, ObstacleDynamic,
                        ObstacleGrowing, ObstacleRock, ObstacleRockSnake, TriggerForObstacle>();
  engine::RegisterTypes<CoinMagnet2D, Consumable, ExtraLife, Invincibility, Score2Multiplier, Zoom>();
  engine::RegisterTypes<FillArray, JsonLevelParser, LevelManagerDive, LevelPart, ParserLevelPart, SpawnScript,
                        SpawnSystem, Spawner>();
  engine::RegisterTypes<AdsHandler, GoogleInitializer, HighscoreUI, LeaderboardDive>();
  engine::TypeRegistry::MarkComplete();
}
