#pragma once
// The settings' fullscreen switch on a page. A browser grants fullscreen only soon after the
// player's tap or key, and may refuse it or lack it altogether: the page is asked on the frame
// after the switch changed, and a refusal turns the switch back off and says so on the page. When
// the browser leaves fullscreen by itself (Esc, a back gesture), the switch follows it, so the
// switch always shows what the page is.

struct PlayerSettingsData;

namespace app {

class PageFullscreen {
 public:
  // With `askQuietly`, the first request is the page's own (a phone's page fills the screen
  // unless its player chose otherwise): a refusal of it turns the switch off without a word.
  explicit PageFullscreen(bool askQuietly) : m_quiet(askQuietly) {}

  // Once a frame: asks the page for what the switch says, or moves the switch to what the page is.
  void Follow(PlayerSettingsData& settings);

 private:
  bool m_pageOn = false;  // the page's fullscreen as last seen
  bool m_quiet;
};

}  // namespace app
