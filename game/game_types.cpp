#include "game/game_types.h"

#include "engine/engine_types.h"
#include "game/audio/assign_output_channel.h"
#include "game/audio/countdown_sound.h"
#include "game/audio/interface_sounds.h"
#include "game/audio/sound_manager.h"
#include "game/challenges/ads_for_challenge.h"
#include "game/challenges/challenge_entry.h"
#include "game/challenges/challenge_ui.h"
#include "game/character/background.h"
#include "game/character/camera_animator.h"
#include "game/character/character.h"
#include "game/character/character_accessories.h"
#include "game/character/character_collider.h"
#include "game/character/character_controller_dive.h"
#include "game/character/character_fx_container.h"
#include "game/character/hit_flash.h"
#include "game/character/poser.h"
#include "game/character/runner_camera.h"
#include "game/character/speed_streaks.h"
#include "game/character/time_manager.h"
#include "game/frame/a_state.h"
#include "game/frame/data_manager.h"
#include "game/frame/game_manager.h"
#include "game/frame/level_loader.h"
#include "game/frame/loader.h"
#include "game/frame/pool.h"
#include "game/frame/save_notice.h"
#include "game/frame/scene_loader.h"
#include "game/frame/start_button.h"
#include "game/framework/camera_settings.h"
#include "game/framework/framework_pool_manager.h"
#include "game/framework/poolable.h"
#include "game/framework/settings.h"
#include "game/framework/settings_manager.h"
#include "game/menu/camera_animator_ui.h"
#include "game/menu/h_scroll_rect_centred.h"
#include "game/menu/horizontal_scroll_snap_new.h"
#include "game/menu/leaderboard_screen.h"
#include "game/menu/limb_dragger.h"
#include "game/menu/load_out_state_dive.h"
#include "game/menu/menu_popup.h"
#include "game/menu/open_url.h"
#include "game/menu/random_animation.h"
#include "game/menu/reminder.h"
#include "game/menu/restart_running.h"
#include "game/menu/selector_icon.h"
#include "game/menu/set_particle_sorting_layer.h"
#include "game/menu/shop_character_selector.h"
#include "game/menu/targeted_particles.h"
#include "game/obstacles/coin.h"
#include "game/obstacles/coin_folded.h"
#include "game/obstacles/growing_line.h"
#include "game/obstacles/magnet_character.h"
#include "game/obstacles/moved_objects.h"
#include "game/obstacles/mover.h"
#include "game/obstacles/obstacle.h"
#include "game/obstacles/obstacle_bird.h"
#include "game/obstacles/obstacle_dynamic.h"
#include "game/obstacles/obstacle_growing.h"
#include "game/obstacles/obstacle_rock.h"
#include "game/obstacles/obstacle_rock_snake.h"
#include "game/obstacles/on_screen_sound.h"
#include "game/obstacles/orbo_gravity.h"
#include "game/obstacles/player_f_attraction.h"
#include "game/obstacles/rotator.h"
#include "game/obstacles/trigger_for_obstacle.h"
#include "game/obstacles/zt_spawner.h"
#include "game/powerups/coin_magnet_2d.h"
#include "game/powerups/consumable.h"
#include "game/powerups/consumable_icon.h"
#include "game/powerups/countdown_slider.h"
#include "game/powerups/extra_life.h"
#include "game/powerups/invincibility.h"
#include "game/powerups/powerup_icon.h"
#include "game/powerups/score2_multiplier.h"
#include "game/powerups/select_power_ups.h"
#include "game/powerups/zoom.h"
#include "game/run/fill_array.h"
#include "game/run/json_level_parser.h"
#include "game/run/level_manager_dive.h"
#include "game/run/level_part.h"
#include "game/run/parallax_layer.h"
#include "game/run/parser_level_part.h"
#include "game/run/spawn_script.h"
#include "game/run/spawn_system.h"
#include "game/run/spawner.h"
#include "game/run/theme_sky.h"
#include "game/services/ads_handler.h"
#include "game/services/ads_initializer.h"
#include "game/services/advert_screen.h"
#include "game/services/data_delete_confirmation_dive.h"
#include "game/services/google_initializer.h"
#include "game/services/highscore_ui.h"
#include "game/services/leaderboard_dive.h"
#include "game/services/player_settings_panel.h"
#include "game/services/setting_popup_dive.h"
#include "game/services/steering_hint.h"
#include "game/shop/shop.h"
#include "game/shop/shop_accessories_list_dive.h"
#include "game/shop/shop_button.h"
#include "game/shop/shop_character_list_dive.h"
#include "game/shop/shop_item_list_dive.h"
#include "game/shop/shop_item_list_item.h"
#include "game/shop/shop_list.h"
#include "game/shop/shop_notice.h"
#include "game/shop/shop_theme_list_dive.h"
#include "game/shop/shop_ui_dive.h"
#include "game/shop/shortfall_text.h"
#include "game/states/game_over_state_dive.h"
#include "game/states/game_state_dive.h"
#include "game/states/theme_title_card.h"

// Every component type of the game, by folder. A type missing here stops a debug build on its
// first use, so that content can never name a type the program does not know.
void RegisterGameTypes() {
  engine::RegisterEngineTypes();
  engine::RegisterTypes<AssignOutputChannel, CountdownSound, InterfaceSounds, SoundManager>();
  engine::RegisterTypes<AdsForChallenge, ChallengeEntry, ChallengeUI>();
  engine::RegisterTypes<Background, RuraDARizoravor::CameraAnimator, Character, CharacterAccessories,
                        CharacterCollider, CharacterControllerDive, CharacterFxContainer, HitFlash, Poser,
                        RunnerCamera, SpeedStreaks, TimeManager>();
  engine::RegisterTypes<AState, RuraDARizoravor::Data::DataManager, GameManager, LevelLoader, Loader, Pool,
                        SaveNotice, SceneLoader, StartButton>();
  engine::RegisterTypes<RuraDARizoravor::System::CameraSettings, RuraDARizoravor::Utilities::PoolManager,
                        RuraDARizoravor::Experemental::Utilities::Poolable, RuraDARizoravor::System::Settings,
                        RuraDARizoravor::System::SettingsManager>();
  engine::RegisterTypes<RuraDARizoravor::CameraAnimatorUI, HScrollRectCentred, HorizontalScrollSnapNew,
                        LeaderboardScreen, LimbDragger, LoadOutStateDive, MenuPopup, OpenURL, Reminder,
                        SelectorIcon, SetParticleSortingLayer, ShopCharacterSelector, TargetedParticles>();
  engine::RegisterTypes<Coin, Coin_Folded, GrowingLine, MagnetCharacter, MovedObjects, Mover, Obstacle,
                        ObstacleBird, ObstacleDynamic, ObstacleGrowing, ObstacleRock, ObstacleRockSnake,
                        OnScreenSound, Orbo_Gravity, PlayerFAttraction, Rotator, TriggerForObstacle,
                        ZtSpawner>();
  engine::RegisterTypes<CoinMagnet2D, Consumable, ConsumableIcon, CountdownSlider, ExtraLife, Invincibility,
                        PowerupIcon, Score2Multiplier, SelectPowerUps, Zoom>();
  engine::RegisterTypes<FillArray, JsonLevelParser, LevelManagerDive, LevelPart, ParallaxLayer,
                        ParserLevelPart, SpawnScript, SpawnSystem, Spawner, ThemeSky>();
  engine::RegisterTypes<AdsHandler, AdsInitializer, AdvertScreen, DataDeleteConfirmationDive,
                        GoogleInitializer, HighscoreUI, LeaderboardDive, PlayerSettingsPanel,
                        SettingPopupDive, SteeringHint>();
  engine::RegisterTypes<Shop, ShopAccessoriesListDive, ShopButton, ShopCharacterListDive, ShopItemListDive,
                        ShopItemListItem, ShopList, ShopNotice, ShopThemeListDive, ShopUIDive,
                        ShortfallText>();
  engine::RegisterTypes<GameOverStateDive, GameStateDive, ThemeTitleCard>();
  // State behaviours of animator controllers, by the names content uses.
  engine::StateBehaviourRegistry::Register<RandomAnimation>("RandomAnimation");
  engine::StateBehaviourRegistry::Register<RestartRunning>("RestartRunning");
  engine::TypeRegistry::MarkComplete();
}
