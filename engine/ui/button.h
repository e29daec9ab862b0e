#pragma once
// Button: runs its click handlers when pressed and released on it while interactable, or when
// code clicks it. Replacing the handlers is RemoveAllListeners followed by AddListener; click
// listeners can also be set in content.

#include <functional>

#include "engine/core/event.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
  NIMBORA_COMPONENT(Button)
 public:
  Event<> onClick;

  // The image that shows the button's state (its target graphic).
  Image* image() const;
  // Runs the click handlers, as a tap on the button would, but whether or not it is
  // interactable: code that clicks a button has decided so itself.
  void Click();

  // Told of every click of any button (a tap or code standing in for one), before the button's
  // own handlers: what every press shares, such as a click sound, listens here once instead of
  // on each button. The observer belongs to owner and is dropped once owner is destroyed.
  using ClickObserver = std::function<void(Button&)>;
  static ListenerId AddClickObserver(const Object* owner, ClickObserver observer);
  static void RemoveClickObserver(ListenerId id);

  void OnPointerClick(const PointerEvent& event) override;

  static void Reflect(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick).Op("Click", &Button::Click);
  }
};

}  // namespace engine
