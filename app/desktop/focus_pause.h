#pragma once
// Whether the game counts as paused as far as the window goes: it is while the window has lost
// the focus or is minimised (or, on a phone, while the app is in the background). The runner
// tells the game each time that flips, never twice the same.

#include <optional>

namespace app {

class FocusPause {
 public:
  // Each returns the pause flag to send when the change flips it, and nothing otherwise.
  std::optional<bool> FocusChanged(bool focused);
  std::optional<bool> MinimisedChanged(bool minimised);
  std::optional<bool> BackgroundChanged(bool background);

  bool paused() const { return m_paused; }

 private:
  std::optional<bool> Reevaluate();

  bool m_focused = true;  // a window that never hears of its focus is taken to have it
  bool m_minimised = false;
  bool m_background = false;
  bool m_paused = false;
};

}  // namespace app
