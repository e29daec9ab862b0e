/*
 * Answers the game's time queries from the TimeState reached through Engine::Get(), fetched afresh
 * on each call, so nothing is cached here. The two setters limit what can be stored: a fixed step
 * must be above zero, and a negative scale becomes zero.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine {
namespace {
TimeState& T() {
  return Engine::Get().time();
}
}  // namespace

float Time::DeltaTime() {
  return T().deltaTime;
}
float Time::UnscaledDeltaTime() {
  return T().unscaledDeltaTime;
}
float Time::SmoothDeltaTime() {
  return T().smoothDeltaTime;
}
float Time::FixedDeltaTime() {
  return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
  // Zero, a negative value or NaN keeps the previous step.
  T().fixedDeltaTime = seconds > 0 ? seconds : T().fixedDeltaTime;
}
float Time::TimeScale() {
  return T().timeScale;
}
void Time::SetTimeScale(float scale) {
  T().timeScale = scale < 0 ? 0 : scale;
}
double Time::TimeSinceStart() {
  return T().time;
}
double Time::UnscaledTimeSinceStart() {
  return T().unscaledTime;
}
double Time::RealtimeSinceStartup() {
  return T().unscaledTime;
}
int64_t Time::FrameCount() {
  return T().frameCount;
}
bool Time::InPhysicsStep() {
  return T().inPhysicsStep;
}

}  // namespace engine
