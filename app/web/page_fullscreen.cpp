#include "app/web/page_fullscreen.h"

#include "app/web/web_page.h"
#include "game/services/player_settings.h"

namespace app {
namespace {

constexpr const char* kRefusedText = "This browser does not allow fullscreen for this page.";

void SetSwitch(PlayerSettingsData& settings, bool on) {
  if (settings.fullscreen == on) return;
  settings.fullscreen = on;
  PlayerSettings::Save();
}

}  // namespace

void PageFullscreen::Follow(PlayerSettingsData& settings) {
  const page::FullscreenState page = page::Fullscreen();
  if (page.pending) return;
  if (page.refused) {
    m_pageOn = page.on;
    SetSwitch(settings, page.on);
    if (!m_quiet) page::Notice(kRefusedText);
    m_quiet = false;
    return;
  }
  if (page.on != m_pageOn) {
    m_pageOn = page.on;
    m_quiet = false;
    SetSwitch(settings, page.on);
    return;
  }
  // Only after the player's first tap or key: before it, a request would be refused for want of
  // one, and a switch left on from an earlier visit would be turned off for nothing.
  if (settings.fullscreen != page.on && page::Touched()) page::AskFullscreen(settings.fullscreen);
}

}  // namespace app
