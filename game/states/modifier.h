#pragma once
// Modifier: changes the rules of one run. The in-run state calls it when a run starts, on each
// frame of the run and when the run has ended; this default changes nothing.

class GameStateDive;

class Modifier {
 public:
  virtual ~Modifier() = default;

  virtual void OnRunStart(GameStateDive& state);
  virtual void OnRunTick(GameStateDive& state);
  // Whether the normal end of the run (the second chance, then the game-over state) follows.
  virtual bool OnRunEnd(GameStateDive& state);
};
