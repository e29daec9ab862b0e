/*
 * Collects contact callbacks as short strings in order of arrival, so that a test can compare a
 * whole sequence at once.
 */
#pragma once
// Test component that writes every contact callback it receives as "<event> <other object>".

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"

namespace physics_test {

class ContactRecorder : public engine::Component {
 public:
  std::vector<std::string> events;
  // Copies of the entry contacts, kept for checks after the callback has returned. Exits are not
  // stored, and Take() leaves this list alone.
  std::vector<engine::Collision2D> collisions;

  void OnTriggerEnter2D(engine::Collider2D& other) override { Note("TriggerEnter", other.name()); }
  void OnTriggerExit2D(engine::Collider2D& other) override { Note("TriggerExit", other.name()); }
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    collisions.push_back(c);
    Note("CollisionEnter", c.collider->name());
  }
  void OnCollisionExit2D(const engine::Collision2D& c) override { Note("CollisionExit", c.collider->name()); }

  // Swapping with an empty list clears the log, so each call returns just the events since the
  // last one.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }

 private:
  void Note(const char* what, const std::string& other) { events.push_back(std::string(what) + " " + other); }
};

using Events = std::vector<std::string>;

}  // namespace physics_test
