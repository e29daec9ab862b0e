/*
 * Folds three window conditions into one pause flag: each notification stores its own input, then
 * Reevaluate compares the combined result with the last one reported and answers only on a change.
 */
#include "app/desktop/focus_pause.h"

namespace app {

std::optional<bool> FocusPause::FocusChanged(bool focused) {
  m_focused = focused;
  return Reevaluate();
}

std::optional<bool> FocusPause::MinimisedChanged(bool minimised) {
  m_minimised = minimised;
  return Reevaluate();
}

std::optional<bool> FocusPause::BackgroundChanged(bool background) {
  m_background = background;
  return Reevaluate();
}

std::optional<bool> FocusPause::Reevaluate() {
  const bool paused = !m_focused || m_minimised || m_background;
  if (paused == m_paused) return std::nullopt;
  m_paused = paused;
  return paused;
}

}  // namespace app
