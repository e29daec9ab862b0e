#pragma once
// Poser: the menu's ragdoll pastime. Each frame it reads the ragdoll's hinge angles, compares
// them with nine stored poses and names the pose the limbs are held in on its label.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/text.h"

class Poser : public engine::Component {
  NIMBORA_COMPONENT(Poser)
 public:
  static constexpr int k_PoseCount = 9;
  static constexpr int k_JointCount = 9;

  int8_t deviation = 20;  // degrees, exclusive on both sides
  std::vector<engine::Ref<engine::HingeJoint2D>> jointList;
  std::array<int8_t, k_JointCount> jointsAngle{};
  engine::Ref<engine::Text> poseText;
  float timer = 0.0f;
  float timerDelay = 1.0f;
  // 0 clears the label, 1 to 9 names a recognised pose.
  engine::Event<int> CarentPose;

  // The caption of pose 1 to 9, the empty text for 0, null for any other number.
  static const char* PoseCaption(int pose);
  // The angle as the poser stores it: truncated to whole degrees, wrapped into 8 signed bits.
  static int8_t StoredAngle(float degrees);

  void Messenger(int i);
  void PoseComparer();

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<Poser>& t);

 private:
  bool Matches(int pose) const;
};
