#pragma once
// The power-up catalogue: one power-up per type, shared by the whole process once loaded.
// (The catalogue's content comes with the power-ups; loading an empty one is already safe.)

class ConsumableDatabase {
 public:
  // Builds the process-wide map from the catalogue, once.
  void Load();
  static bool IsLoaded() { return s_loaded; }

 private:
  static inline bool s_loaded = false;
};
