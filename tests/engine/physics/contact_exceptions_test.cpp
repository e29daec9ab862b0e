// A contact callback that throws costs only itself: the other components still get the contact.

#include <gtest/gtest.h>

#include <stdexcept>

#include "contact_recorder.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/reflect/type_registry.h"

using namespace engine;
using namespace physics_test;

namespace {

// Throws on every trigger entry. The text "map::at" must turn up in the log line expected below.
class FaultyContact : public Component {
  NIMBORA_COMPONENT(FaultyContact)
 public:
  void OnTriggerEnter2D(Collider2D&) override { throw std::out_of_range("map::at"); }
};

}  // namespace

// The name given here is the one the log uses to identify the component.
NIMBORA_REGISTER_LOCAL_COMPONENT(FaultyContact, "test.FaultyContact", engine::Component)

TEST(ContactExceptionTest, OthersOnTheObjectStillGetTheContact) {
  Engine engine;
  LogCapture log;
  SceneObject* character = SceneObject::Create("character");
  character->AddComponent<Rigidbody2D>()->gravityScale = 0.0f;
  character->AddComponent<CircleCollider2D>();
  // Added before the recorder, on the same object: if the exception cut the delivery short after
  // this component, the recorder would miss its event.
  character->AddComponent<FaultyContact>();
  auto* recorder = character->AddComponent<ContactRecorder>();
  // Both objects stay at the origin and overlap from the first step.
  SceneObject* zone = SceneObject::Create("zone");
  zone->AddComponent<BoxCollider2D>()->isTrigger = true;
  auto* zoneRecorder = zone->AddComponent<ContactRecorder>();

  engine.Step(0.02f);
  EXPECT_EQ(recorder->Take(), (Events{"TriggerEnter zone"}));
  EXPECT_EQ(zoneRecorder->Take(), (Events{"TriggerEnter character"}));
  // The throw is logged once, naming the component type, the object and the exception text.
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{
                "Exception in a contact callback of test.FaultyContact on 'character': map::at"}));
}
