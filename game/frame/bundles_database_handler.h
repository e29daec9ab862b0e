#pragma once
// Loads the packaged characters and themes at start-up into the data manager's packaged-content
// databases; the start scene waits for assetLoadingIsDone before it opens the main scene.

#include "engine/core/routine.h"

class BundlesDatabaseHandler {
 public:
  static inline bool assetLoadingIsDone = false;

  // Starts AsyncLoad on the shared routine host.
  static void Load();
  static engine::Routine AsyncLoad();
};
