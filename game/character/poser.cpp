/*
 * Each frame the hinge angles are read into jointsAngle, the label is cleared if its time is up,
 * and the stored angles are compared with the pose table. A match travels as a pose number through
 * the CarentPose event to Messenger, which writes the caption. Start has to run first, since it
 * finds the label and adds that listener.
 */
#include "game/character/poser.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace {

// Lies outside the 8-bit range of stored angles, so it can't be mistaken for a real target.
constexpr int kFree = INT_MIN;  // the joint is not compared in this pose
constexpr int _ = kFree;

struct Pose {
  const char* caption;
  int target[Poser::k_JointCount];
};

// Joint 0 is never compared.
constexpr Pose kPoses[Poser::k_PoseCount] = {
    {"MY HEART!!!", {_, _, 122, _, -14, _, _, _, _}},
    {"HAND AND HEART!!!", {_, 108, 122, -7, -14, 117, 11, -104, -120}},
    {"KARATE!!!", {_, 27, 122, 83, -14, 122, 20, -68, -1}},
    {"RUNNER!!!", {_, 30, 16, 53, -14, 53, -7, -74, -58}},
    {"DOG!!!", {_, 76, 56, 62, 107, 120, 117, -104, -120}},
    {"ZOMBIE!!!", {_, -96, -14, -14, -70, 120, 3, 2, -120}},
    {"STRETCHING!!!", {_, -100, -14, -14, -72, -6, -7, -2, -10}},
    {"DANCER!!!", {_, 40, 40, 77, -14, 4, 100, -110, -20}},
    {"HELLO!!!", {_, 114, -14, -4, 20, -4, 6, 1, 2}},
};

}  // namespace

const char* Poser::PoseCaption(int pose) {
  if (pose == 0) return "";
  if (pose < 1 || pose > k_PoseCount) return nullptr;
  return kPoses[pose - 1].caption;
}

int8_t Poser::StoredAngle(float degrees) {
  // Converting NaN or infinity to an integer is undefined, so such an angle is stored as 0.
  if (!std::isfinite(degrees)) return 0;
  // fmod keeps the whole degrees exact and in range before the 8-bit wrap, however far the limb
  // has been turned.
  const auto whole = static_cast<int64_t>(std::fmod(std::trunc(static_cast<double>(degrees)), 256.0));
  // Keeps the low 8 bits: 200.7 is cut to 200 and stored as -56, and -190.5 is cut to -190 and
  // stored as 66.
  return static_cast<int8_t>(static_cast<uint8_t>(whole & 0xFF));
}

void Poser::Awake() {
  if (jointList.size() > static_cast<size_t>(k_JointCount)) {
    engine::Log::Error("Poser compares at most " + std::to_string(k_JointCount) + " joints; the " +
                           std::to_string(jointList.size() - k_JointCount) + " after them are ignored",
                       this);
  }
}

void Poser::Start() {
  // Replaces any label set through reflection with the one on this object.
  poseText = GetComponent<engine::Text>();
  if (!poseText) engine::Log::Error("Poser needs a text label on its object to name the poses", this);
  CarentPose.AddListener([this](int pose) { Messenger(pose); });
}

void Poser::Update() {
  const size_t joints = std::min(jointList.size(), static_cast<size_t>(k_JointCount));
  for (size_t k = 0; k < joints; ++k) {
    // A joint that is gone or not yet built keeps the last angle read.
    if (const engine::HingeJoint2D* joint = jointList[k].get(); joint && joint->isBuilt())
      jointsAngle[k] = StoredAngle(joint->jointAngle());
  }

  timer += engine::Time::DeltaTime();
  // Clearing comes before the comparison, so a pose still held gets its caption back in the same
  // frame. A caption whose pose was let go stays until the next clearing, at most about timerDelay
  // seconds.
  if (timer >= timerDelay) {
    CarentPose.Invoke(0);
    timer = 0.0f;
  }

  PoseComparer();
}

void Poser::Messenger(int i) {
  const char* caption = PoseCaption(i);
  if (caption && poseText) poseText->text = caption;
}

// Takes poses 1 to 9 only, as pose - 1 indexes the table unchecked. With a deviation of 20, a
// target of 27 accepts 8 to 46.
bool Poser::Matches(int pose) const {
  const int dev = deviation;
  for (int k = 1; k < k_JointCount; ++k) {
    const int target = kPoses[pose - 1].target[k];
    if (target == kFree) continue;
    const int angle = jointsAngle[k];
    // The equality test lets an exact hit pass even at deviation 0, where the open interval is
    // empty.
    if (angle != target && !(target - dev < angle && angle < target + dev)) return false;
  }
  return true;
}

// Every matching pose is announced in ascending order, so the highest number keeps the label.
// Poses 1 and 2 share the targets 122 and -14 for joints 2 and 4, the only ones pose 1 compares;
// limbs that match pose 2 therefore raise both events and end on its caption.
void Poser::PoseComparer() {
  for (int pose = 1; pose <= k_PoseCount; ++pose)
    if (Matches(pose)) CarentPose.Invoke(pose);
}

void Poser::Reflect(engine::TypeBuilder<Poser>& t) {
  t.Field("deviation", &Poser::deviation)
      .Field("jointList", &Poser::jointList)
      .Field("poseText", &Poser::poseText)
      .Field("timer", &Poser::timer)
      .Field("timerDelay", &Poser::timerDelay)
      .Field("CarentPose", &Poser::CarentPose)
      .Op("Messenger", &Poser::Messenger)
      .Op("PoseComparer", &Poser::PoseComparer);
}

NIMBORA_REGISTER_COMPONENT(Poser, "Poser", engine::Component)
