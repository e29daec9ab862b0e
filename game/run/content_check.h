#pragma once
// Checks the run's content of a content folder: every theme file under themes/ is loaded and
// checked, and every scene's run manager must hold six trolleys. Needs a current engine (the
// themes' templates load into it).

#include <string>
#include <vector>

#include "game/run/theme_check.h"

struct RunContentReport {
  int themes = 0;
  int parts = 0;
  std::vector<ContentFault> faults;
};

RunContentReport CheckRunContent(const std::string& contentDir);
