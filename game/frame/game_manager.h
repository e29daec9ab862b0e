#pragma once
// GameManager: the state machine of the main scene. It registers every state under its name,
// keeps a stack of them (in practice one), ticks the top each frame and switches between them.

#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "game/frame/a_state.h"
#include "game/frame/game_state_name.h"
#include "game/powerups/consumable_database.h"

class GameManager : public engine::Component {
  NIMBORA_COMPONENT(GameManager)
 public:
  // The manager last enabled; null once it is destroyed.
  static GameManager* Instance() { return instance.get(); }

  // Every state of the game; element 0 is entered at start-up.
  std::vector<engine::Ref<AState>> states;
  ConsumableDatabase m_ConsumableDatabase;
  // When set, enabling also creates the global pool registry.
  bool theDive = false;

  // The top of the stack, or null when the stack is empty.
  AState* topState() const;
  AState* FindState(GameStateName stateName) const;
  void SwitchState(GameStateName newState);
  void PushState(GameStateName name);
  void PopState();

  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<GameManager>& t);

 private:
  // Registers states in array order; false (with an error logged) when one can't be registered.
  bool RegisterStates();
  void LogMissingState(GameStateName name) const;

  static inline engine::Ref<GameManager> instance;
  std::vector<engine::Ref<AState>> m_StateStack;
  std::map<GameStateName, engine::Ref<AState>> m_StateDict;
};
