/*
 * Plays sequences of window changes into a FocusPause and compares the answer to each with the
 * expected one. True tells the game it has been left, false that it is back, and an empty optional
 * that there is nothing new to say. A minimised window that is restored still counts as left until
 * the focus returns.
 */
#include "app/desktop/focus_pause.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using app::FocusPause;

namespace {

enum class Change { Blur, Focus, Minimise, Restore, Background, Foreground };

std::optional<bool> Apply(FocusPause& window, Change change) {
  switch (change) {
    case Change::Blur:
      return window.FocusChanged(false);
    case Change::Focus:
      return window.FocusChanged(true);
    case Change::Minimise:
      return window.MinimisedChanged(true);
    case Change::Restore:
      return window.MinimisedChanged(false);
    case Change::Background:
      return window.BackgroundChanged(true);
    case Change::Foreground:
      return window.BackgroundChanged(false);
  }
  // Every Change returns above; this gives the function a value for anything outside the enum.
  return std::nullopt;
}

}  // namespace

TEST(FocusPause, TellsTheGameOnceWhenItIsLeftAndOnceWhenItIsBack) {
  using C = Change;
  const std::optional<bool> none;
  const struct {
    const char* what;
    std::vector<Change> changes;
    std::vector<std::optional<bool>> sent;
  } cases[] = {
      {"focus lost and back", {C::Blur, C::Focus}, {true, false}},
      {"minimised: the focus goes too",
       {C::Minimise, C::Blur, C::Restore, C::Focus},
       {true, none, none, false}},
      {"restored but not yet focused", {C::Blur, C::Minimise, C::Restore}, {true, none, none}},
      {"focus that it already has", {C::Focus, C::Focus}, {none, none}},
      {"sent to the background and back", {C::Background, C::Foreground}, {true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Answers depend on earlier changes, so each case needs a new object. It starts out focused,
    // which is why a first Focus sends nothing.
    FocusPause window;
    std::vector<std::optional<bool>> sent;
    for (Change change : c.changes) sent.push_back(Apply(window, change));
    EXPECT_EQ(sent, c.sent);
  }
}
