/*
 * Runs the game states as a stack over the list set on the component. Enabling fills the name
 * lookup from that list and enters its first state; after that Update ticks the top alone.
 * Switching, pushing and popping call Exit on the old state, then Enter on the new one, each
 * handed the other. The stack changes only after those calls, so during them topState() still
 * gives the old state.
 */
#include "game/frame/game_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/reflect/content_error.h"
#include "game/frame/pool_manager.h"

AState* GameManager::topState() const {
  return m_StateStack.empty() ? nullptr : m_StateStack.back().get();
}

AState* GameManager::FindState(GameStateName stateName) const {
  auto it = m_StateDict.find(stateName);
  return it == m_StateDict.end() ? nullptr : it->second.get();
}

void GameManager::LogMissingState(GameStateName name) const {
  engine::Log::Error("Can't find the state named " + std::string(ToString(name)), this);
}

void GameManager::OnEnable() {
  // The pool registry is made before the first state is entered below, so it already exists when
  // that state's Enter runs.
  if (theDive) PoolManager::Create();
  instance = this;
  try {
    m_ConsumableDatabase.Load();
  } catch (const engine::ContentError& e) {
    // The game goes on without power-ups rather than without its states.
    engine::Log::Error(e.what(), this);
  }
  // Names left from an earlier enable would make RegisterStates report them as duplicates.
  m_StateDict.clear();
  if (states.empty()) return;
  if (!RegisterStates()) return;
  // A restart begins afresh: the states still on the stack are not told.
  m_StateStack.clear();
  PushState(states.front()->GetName());
}

bool GameManager::RegisterStates() {
  for (size_t i = 0; i < states.size(); ++i) {
    AState* state = states[i].get();
    if (!state) {
      engine::Log::Error("State " + std::to_string(i) + " of the game manager is not set", this);
      return false;
    }
    // No state is entered until the whole list has registered, so every state knows its manager
    // before its first Enter.
    state->manager = this;
    const GameStateName name = state->GetName();
    if (m_StateDict.contains(name)) {
      engine::Log::Error("Two states are named " + std::string(ToString(name)), state);
      return false;
    }
    m_StateDict.emplace(name, state);
  }
  return true;
}

void GameManager::Update() {
  if (AState* top = topState()) top->Tick();
}

void GameManager::OnDestroy() {
  // A manager that has been replaced leaves the pointer alone: if B was enabled after A,
  // destroying A keeps B as the instance.
  if (instance == this) instance.reset();
}

void GameManager::PushState(GameStateName name) {
  AState* found = FindState(name);
  if (!found) {
    LogMissingState(name);
    return;
  }
  if (m_StateStack.empty()) {
    found->Enter(nullptr);
  } else {
    AState* previous = topState();
    if (previous) previous->Exit(found);
    found->Enter(previous);
  }
  m_StateStack.push_back(found);
}

void GameManager::SwitchState(GameStateName newState) {
  AState* found = FindState(newState);
  if (!found) {
    LogMissingState(newState);
    return;
  }
  AState* previous = topState();
  if (previous) previous->Exit(found);
  found->Enter(previous);
  // The new state takes the place of the top only: [LOADOUT, GAME] switched to GAMEOVER becomes
  // [LOADOUT, GAMEOVER]. On an empty stack it is simply pushed.
  if (!m_StateStack.empty()) m_StateStack.pop_back();
  m_StateStack.push_back(found);
}

void GameManager::PopState() {
  // The bottom entry can't be popped, so at least one entry stays on the stack after a pop.
  if (m_StateStack.size() < 2) {
    engine::Log::Error("Can't pop states, only one in stack.", this);
    return;
  }
  AState* top = m_StateStack.back().get();
  AState* beneath = m_StateStack[m_StateStack.size() - 2].get();
  if (top) top->Exit(beneath);
  if (beneath) beneath->Enter(top);
  m_StateStack.pop_back();
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
  t.Field("states", &GameManager::states)
      .Field("m_ConsumableDatabase", &GameManager::m_ConsumableDatabase)
      .Field("theDive", &GameManager::theDive);
}

NIMBORA_REGISTER_COMPONENT(GameManager, "GameManager", engine::Component)
