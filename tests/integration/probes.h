#pragma once
// Components that integration scenes place through content to watch what the engine does to
// them: contact callbacks received, operations called by content-bound events, routines that
// keep counting.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/reflect/type_registry.h"

namespace integration {

// Writes each trigger callback as "<event> <other collider's object>".
class TriggerProbe : public engine::Component {
  NIMBORA_COMPONENT(TriggerProbe)
 public:
  std::vector<std::string> events;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  int Count(const std::string& event) const;

  static void Reflect(engine::TypeBuilder<TriggerProbe>&) {}
};

// Counts calls of its operations, as bound by content (button listeners, animation events).
class OperationProbe : public engine::Component {
  NIMBORA_COMPONENT(OperationProbe)
 public:
  int bumps = 0;
  int total = 0;
  void Bump() { ++bumps; }
  void Add(int amount) { total += amount; }

  static void Reflect(engine::TypeBuilder<OperationProbe>& t) {
    t.Op("Bump", &OperationProbe::Bump).Op("Add", &OperationProbe::Add);
  }
};

// Keeps its object across scene loads on Start and counts frames both in a routine of its own
// and in one it runs on the shared routine host.
class KeptCounter : public engine::Component {
  NIMBORA_COMPONENT(KeptCounter)
 public:
  int ownFrames = 0;
  int hostFrames = 0;
  void Start() override;

  static void Reflect(engine::TypeBuilder<KeptCounter>&) {}
};

}  // namespace integration
