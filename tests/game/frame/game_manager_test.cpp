/*
 * Drives the game manager's stack of states with fake states that write each call they get into
 * one shared journal. A test adds its states while the manager's object is inactive, then enables
 * it, which registers the states by name and enters the first. Comparing the whole journal checks
 * the order of the calls as well as their number, and the captured log shows the requests that
 * were turned down.
 */
#include "game/frame/game_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/frame/pool_manager.h"

using namespace engine;

namespace {

// A missing state reads as "null", so the very first entry shows up in the journal as Enter(null).
std::string NameOf(const AState* state) {
  return state ? std::string(ToString(state->GetName())) : "null";
}

// Writes every call the manager makes into a shared journal.
class JournalState : public AState {
  NIMBORA_COMPONENT(JournalState)
 public:
  GameStateName stateName = GameStateName::LOADOUT;
  // Must be set before the manager is enabled, since Note writes through it without a check.
  std::vector<std::string>* journal = nullptr;

  void Enter(AState* from) override { Note("Enter(" + NameOf(from) + ")"); }
  void Exit(AState* to) override { Note("Exit(" + NameOf(to) + ")"); }
  void Tick() override { Note("Tick"); }
  GameStateName GetName() const override { return stateName; }

 private:
  // Puts the state's own name first, so a switch from the loadout to the run reads
  // "LOADOUT.Exit(GAME)", then "GAME.Enter(LOADOUT)".
  void Note(const std::string& what) { journal->push_back(NameOf(this) + "." + what); }
};

}  // namespace

NIMBORA_REGISTER_LOCAL_COMPONENT(JournalState, "test.JournalState", AState)

class GameManagerTest : public ::testing::Test {
 protected:
  GameManagerTest() {
    managerObject = SceneObject::Create("GameManager");
    managerObject->SetActive(false);  // enabling starts the machine: set it up first
    manager = managerObject->AddComponent<GameManager>();
  }

  // The order of the calls matters: the state added first is the one the manager enters at
  // start-up. Each state gets an active object of its own, while the manager stays inactive.
  JournalState* AddState(GameStateName name) {
    auto* state = SceneObject::Create(std::string(ToString(name)))->AddComponent<JournalState>();
    state->stateName = name;
    state->journal = &journal;
    manager->states.push_back(state);
    return state;
  }

  // Enables the manager with the loadout first, then the run.
  void StartWithLoadoutAndGame() {
    loadout = AddState(GameStateName::LOADOUT);
    game = AddState(GameStateName::GAME);
    managerObject->SetActive(true);
    // Drops the start-up entry "LOADOUT.Enter(null)", so a test sees just the calls it causes
    // itself.
    journal.clear();
  }

  // Declared before the engine and so destroyed after it: the states keep a pointer to this list.
  std::vector<std::string> journal;
  Engine engine;
  LogCapture log;
  SceneObject* managerObject;
  GameManager* manager;
  JournalState* loadout = nullptr;
  JournalState* game = nullptr;
};

TEST_F(GameManagerTest, StartUpRegistersStatesAndEntersTheFirstWithNoPrevious) {
  loadout = AddState(GameStateName::LOADOUT);
  game = AddState(GameStateName::GAME);
  managerObject->SetActive(true);

  EXPECT_EQ(journal, (std::vector<std::string>{"LOADOUT.Enter(null)"}));
  EXPECT_EQ(GameManager::Instance(), manager);
  EXPECT_EQ(manager->topState(), loadout);
  EXPECT_EQ(loadout->manager.get(), manager);
  EXPECT_EQ(game->manager.get(), manager);
  EXPECT_EQ(manager->FindState(GameStateName::GAME), game);
  EXPECT_EQ(manager->FindState(GameStateName::GAMEOVER), nullptr);

  journal.clear();
  engine.Step(0.02f);
  // Both states are registered, but just the one on top of the stack is ticked.
  EXPECT_EQ(journal, (std::vector<std::string>{"LOADOUT.Tick"}));
}

TEST_F(GameManagerTest, NoStatesRegistersAndTicksNothing) {
  managerObject->SetActive(true);
  engine.Step(0.02f);
  EXPECT_EQ(GameManager::Instance(), manager);
  EXPECT_EQ(manager->topState(), nullptr);
  EXPECT_EQ(manager->FindState(GameStateName::LOADOUT), nullptr);
  EXPECT_TRUE(log.lines().empty());
}

// Covers both values in one test. Disabling and enabling the object makes the manager start anew,
// so each pass reads the flag again.
TEST_F(GameManagerTest, TheDiveFlagCreatesThePoolRegistry) {
  for (bool theDive : {false, true}) {
    // The registry is held statically and outlasts a pass, so it is cleared before each one and
    // once more after the loop.
    PoolManager::ResetForTests();
    managerObject->SetActive(false);
    manager->theDive = theDive;
    managerObject->SetActive(true);
    EXPECT_EQ(PoolManager::Instance() != nullptr, theDive) << "theDive " << theDive;
  }
  PoolManager::ResetForTests();
}

TEST_F(GameManagerTest, SwitchStateExitsTheTopAndEntersTheNewOneInItsPlace) {
  StartWithLoadoutAndGame();
  manager->SwitchState(GameStateName::GAME);
  EXPECT_EQ(journal, (std::vector<std::string>{"LOADOUT.Exit(GAME)", "GAME.Enter(LOADOUT)"}));
  EXPECT_EQ(manager->topState(), game);

  journal.clear();
  engine.Step(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"GAME.Tick"}));
}

TEST_F(GameManagerTest, SwitchStateToTheTopItselfExitsAndReentersIt) {
  StartWithLoadoutAndGame();
  // The top state gets no special treatment: it is left and entered again, with itself as both the
  // next and the previous state.
  manager->SwitchState(GameStateName::LOADOUT);
  EXPECT_EQ(journal, (std::vector<std::string>{"LOADOUT.Exit(LOADOUT)", "LOADOUT.Enter(LOADOUT)"}));
  EXPECT_EQ(manager->topState(), loadout);
  // Still a single state on the stack: there is nothing to pop.
  manager->PopState();
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{"Can't pop states, only one in stack."}));
}

TEST_F(GameManagerTest, UnregisteredNamesLogAndChangeNothing) {
  loadout = AddState(GameStateName::LOADOUT);
  managerObject->SetActive(true);
  journal.clear();

  manager->SwitchState(GameStateName::GAME);
  manager->PushState(GameStateName::GAMEOVER);
  EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"Can't find the state named GAME",
                                                                     "Can't find the state named GAMEOVER"}));
  // The name is looked up before anything is left. Otherwise the loadout would have been exited
  // with no state to follow it.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(manager->topState(), loadout);
  engine.Step(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"LOADOUT.Tick"}));
}

TEST_F(GameManagerTest, PushAndPopGoOneLevelUpAndBack) {
  StartWithLoadoutAndGame();
  manager->PushState(GameStateName::GAME);
  EXPECT_EQ(manager->topState(), game);
  manager->PopState();
  // Pushing exits the covered state and popping enters it again, so a state sees the same calls as
  // in a switch; the difference lies in what stays on the stack.
  EXPECT_EQ(journal, (std::vector<std::string>{"LOADOUT.Exit(GAME)", "GAME.Enter(LOADOUT)",
                                               "GAME.Exit(LOADOUT)", "LOADOUT.Enter(GAME)"}));
  EXPECT_EQ(manager->topState(), loadout);
  EXPECT_TRUE(log.lines().empty());
}

// Registration ends at the second LOADOUT. GAMEOVER comes after it and so is not found, and no
// state is entered, not even the first LOADOUT, which leaves the stack empty.
TEST_F(GameManagerTest, DuplicateNameStopsRegistrationAndEntersNothing) {
  AddState(GameStateName::LOADOUT);
  AddState(GameStateName::LOADOUT);
  AddState(GameStateName::GAMEOVER);
  managerObject->SetActive(true);

  EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"Two states are named LOADOUT"}));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(manager->topState(), nullptr);
  EXPECT_EQ(manager->FindState(GameStateName::GAMEOVER), nullptr);
}

// Enabling starts over from the first state. The run was on top before, yet it gets no Exit, so a
// state cannot count on Exit to clean up when the manager is disabled.
TEST_F(GameManagerTest, EnablingAgainRestartsWithTheFirstStateWithoutExits) {
  StartWithLoadoutAndGame();
  manager->SwitchState(GameStateName::GAME);
  journal.clear();

  managerObject->SetActive(false);
  managerObject->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"LOADOUT.Enter(null)"}));
  EXPECT_EQ(manager->topState(), loadout);
}

TEST_F(GameManagerTest, DestroyingTheManagerClearsInstance) {
  managerObject->SetActive(true);
  // Destroyed at once and not at the end of a step, so Instance() can be checked on the next line.
  DestroyImmediate(*managerObject);
  EXPECT_EQ(GameManager::Instance(), nullptr);
}
