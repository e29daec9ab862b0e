// The replay file: everything a session and each of its frames hold comes back as it went in,
// and what no recording can hold is refused with the field named, before it costs memory.

#include "app/replay_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "app/session_limits.h"

namespace {

using engine::KeyCode;
using engine::Vec2;
using engine::Vec3;

app::ReplayFrame Frame(float seconds, engine::InputFrame input, std::vector<bool> pauses = {},
                       int width = 720, int height = 1280) {
  app::ReplayFrame frame;
  frame.seconds = seconds;
  frame.input = std::move(input);
  frame.pausesBefore = std::move(pauses);
  frame.screenWidth = width;
  frame.screenHeight = height;
  return frame;
}

// A session whose frames change each part of the input in turn, press and release keys, tap the
// back key and the power-up key, put fingers down, move and lift them, pause, resize and repeat.
app::Replay EveryField() {
  app::Replay replay;
  replay.seed = 4000000001u;
  replay.options.autopilot = true;
  replay.options.runs = 3;
  replay.options.invincible = true;
  replay.options.runSeconds = 12.5f;
  replay.options.secondChance = autopilot::SecondChance::Advert;
  replay.options.frameSeconds = 1.0f / 30.0f;
  replay.deviceId = "device-7";
  replay.contentHash = std::string(32, 'c') + std::string(32, '7');
  replay.files = {{"Nimbora.sav", {0, 1, 2, 255, 128}}, {"empty", {}}, {"one", {7}}, {"two", {8, 9}}};
  replay.tilt = {Vec3(0.25f, -0.5f, -0.75f), 0.2f, 1.5f};
  replay.results = "{\"runs\": []}";
  replay.resultsFrames = 9;
  replay.trace = 18446744073709551557ull;

  const float dt = replay.options.frameSeconds;
  engine::InputFrame in;
  replay.frames.push_back(Frame(dt, in));
  in.acceleration = Vec3(0.5f, -0.25f, -0.8f);
  replay.frames.push_back(Frame(dt, in));
  in.keysHeld = {KeyCode::LeftArrow};
  replay.frames.push_back(Frame(dt, in));
  in.keysHeld = {KeyCode::LeftArrow, KeyCode::RightArrow};
  replay.frames.push_back(Frame(dt, in));
  in.keysHeld = {KeyCode::RightArrow};
  replay.frames.push_back(Frame(dt, in));
  in.keysHeld.clear();
  replay.frames.push_back(Frame(dt, in));
  engine::InputFrame tapped = in;
  tapped.keysTapped = {KeyCode::Escape};
  replay.frames.push_back(Frame(dt, tapped));
  tapped.keysTapped = {KeyCode::Space, KeyCode::Escape};
  replay.frames.push_back(Frame(dt, tapped));
  replay.frames.push_back(Frame(dt, in));  // the taps are gone again
  in.buttonsHeld = {"Jump", "Fire1"};
  replay.frames.push_back(Frame(dt, in));
  in.buttonsHeld.clear();
  in.touches = {{0, Vec2(100.0f, 200.5f)}};
  replay.frames.push_back(Frame(dt, in));
  in.touches = {{0, Vec2(110.0f, 190.25f)}, {3, Vec2(5.0f, 6.0f)}};
  replay.frames.push_back(Frame(dt, in));
  in.touches = {{3, Vec2(5.0f, 6.0f)}};
  replay.frames.push_back(Frame(dt, in));
  in.touches.clear();
  replay.frames.push_back(Frame(dt, in));
  in.mousePosition = Vec2(33.0f, 44.5f);
  replay.frames.push_back(Frame(dt, in));
  in.tiltDevice = engine::TiltDevice::Mouse;
  replay.frames.push_back(Frame(dt, in));
  engine::InputFrame scrolled = in;
  scrolled.mouseScroll = Vec2(0.0f, -2.0f);
  replay.frames.push_back(Frame(dt, scrolled));
  replay.frames.push_back(Frame(dt, in));  // the wheel's turn is gone again
  in.tiltDevice = engine::TiltDevice::Gamepad;
  replay.frames.push_back(Frame(dt, in));
  replay.frames.push_back(Frame(dt, in, {true}));
  replay.frames.push_back(Frame(dt, in, {false, true, false}));
  replay.frames.push_back(Frame(dt, in, {}, 1080, 1920));
  replay.frames.push_back(Frame(0.05f, in, {}, 1080, 1920));
  // Alike frames, kept as one entry with a count.
  for (int i = 0; i < 4; ++i) replay.frames.push_back(Frame(dt, in, {}, 1080, 1920));
  replay.frames.push_back(Frame(dt, tapped, {}, 1080, 1920));
  replay.frames.push_back(Frame(dt, in, {}, 1080, 1920));
  return replay;
}

// Field by field, so that a field lost on the way is named (and an equality that forgot one
// cannot hide it).
void ExpectSameFrame(const app::ReplayFrame& got, const app::ReplayFrame& want, size_t at) {
  SCOPED_TRACE("frame " + std::to_string(at));
  EXPECT_EQ(got.seconds, want.seconds);
  EXPECT_EQ(got.input.acceleration, want.input.acceleration);
  EXPECT_EQ(got.input.keysHeld, want.input.keysHeld);
  EXPECT_EQ(got.input.keysTapped, want.input.keysTapped);
  EXPECT_EQ(got.input.buttonsHeld, want.input.buttonsHeld);
  ASSERT_EQ(got.input.touches.size(), want.input.touches.size());
  for (size_t i = 0; i < want.input.touches.size(); ++i) {
    EXPECT_EQ(got.input.touches[i].fingerId, want.input.touches[i].fingerId);
    EXPECT_EQ(got.input.touches[i].position, want.input.touches[i].position);
  }
  EXPECT_EQ(got.input.mousePosition, want.input.mousePosition);
  EXPECT_EQ(got.input.mouseScroll, want.input.mouseScroll);
  EXPECT_EQ(got.input.tiltDevice, want.input.tiltDevice);
  EXPECT_EQ(got.pausesBefore, want.pausesBefore);
  EXPECT_EQ(got.screenWidth, want.screenWidth);
  EXPECT_EQ(got.screenHeight, want.screenHeight);
}

using Json = nlohmann::ordered_json;

// The file's text with its record changed by `edit`, sealed again with a fresh checksum
// (FNV-1a over the compact record), so that the reader gets past its damage check.
template <typename Edit>
std::string Forged(const app::Replay& replay, Edit edit) {
  Json doc = Json::parse(app::EncodeReplay(replay));
  doc.erase("checksum");
  edit(doc);
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : doc.dump()) hash = (hash ^ c) * 1099511628211ull;
  char sum[17];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(hash));
  doc["checksum"] = sum;
  return doc.dump();
}

std::string RefusalOf(const std::string& text) {
  try {
    app::DecodeReplay(text, "forged.replay");
  } catch (const app::ReplayError& e) {
    return e.what();
  }
  return "(read without complaint)";
}

app::Replay Short() {
  app::Replay replay;
  replay.frames.assign(3, Frame(1.0f / 60.0f, {}));
  return replay;
}

}  // namespace

TEST(ReplayFileTest, EveryFieldOfTheSessionAndOfEachFrameComesBack) {
  const app::Replay written = EveryField();
  const app::Replay read = app::DecodeReplay(app::EncodeReplay(written), "every.replay");

  EXPECT_EQ(read.seed, written.seed);
  EXPECT_EQ(read.options.autopilot, written.options.autopilot);
  EXPECT_EQ(read.options.runs, written.options.runs);
  EXPECT_EQ(read.options.invincible, written.options.invincible);
  EXPECT_EQ(read.options.runSeconds, written.options.runSeconds);
  EXPECT_EQ(read.options.secondChance, written.options.secondChance);
  EXPECT_EQ(read.options.frameSeconds, written.options.frameSeconds);
  EXPECT_EQ(read.deviceId, written.deviceId);
  EXPECT_EQ(read.contentHash, written.contentHash);
  EXPECT_EQ(read.files, written.files);
  EXPECT_EQ(read.tilt.rest, written.tilt.rest);
  EXPECT_EQ(read.tilt.deadZone, written.tilt.deadZone);
  EXPECT_EQ(read.tilt.curve, written.tilt.curve);
  EXPECT_EQ(read.results, written.results);
  EXPECT_EQ(read.resultsFrames, written.resultsFrames);
  EXPECT_EQ(read.trace, written.trace);
  ASSERT_EQ(read.frames.size(), written.frames.size());
  for (size_t i = 0; i < written.frames.size(); ++i) ExpectSameFrame(read.frames[i], written.frames[i], i);
}

TEST(ReplayFileTest, WhatNoRecordingHoldsIsRefusedNamingTheField) {
  const app::Replay good = Short();
  ASSERT_EQ(RefusalOf(Forged(good, [](Json&) {})), "(read without complaint)");
  auto frameEntry = [](Json delta) { return [delta](Json& doc) { doc["frames"][0] = delta; }; };
  const std::string twentyOneFingers = [] {
    Json touches = Json::array();
    for (int finger = 0; finger < 21; ++finger) touches.push_back({finger, 1.0, 2.0});
    return touches.dump();
  }();
  const struct {
    const char* why;
    std::string text;
    const char* error;
  } cases[] = {
      {"a frame count out of proportion to the file",
       Forged(good,
              [](Json& doc) {
                doc["frameCount"] = 100000000;
                doc["frames"] = Json::array({Json{{"n", 100000000}}});
              }),
       "\"frameCount\" of 100000000 is more than a replay holds (at most 1728000)"},
      {"a repeat beyond any replay, whatever the count says", Forged(good, frameEntry({{"n", 2000000000}})),
       "frame entry 1 \"n\" must be from 1 to 1728000, found 2000000000"},
      {"a frame of no time", Forged(good, frameEntry({{"dt", 0}})),
       "frame entry 1 \"dt\" must be from 0.00416667 to 10 seconds, found 0"},
      {"a frame of negative time", Forged(good, frameEntry({{"dt", -0.5}})),
       "frame entry 1 \"dt\" must be from 0.00416667 to 10 seconds, found -0.5"},
      {"a frame too long", Forged(good, frameEntry({{"dt", 1e30}})),
       "frame entry 1 \"dt\" must be from 0.00416667 to 10 seconds, found 1e+30"},
      {"a frame time beyond a float", Forged(good, frameEntry({{"dt", 1e300}})),
       "frame entry 1 \"dt\" must be finite"},
      {"a session frame time of 0", Forged(good, [](Json& doc) { doc["options"]["frameSeconds"] = 0; }),
       "option \"frameSeconds\" must be from 0.00416667 to 10 seconds, found 0"},
      {"negative run seconds", Forged(good, [](Json& doc) { doc["options"]["runSeconds"] = -1; }),
       "option \"runSeconds\" must be from 0 to 86400 seconds, found -1"},
      {"huge run seconds", Forged(good, [](Json& doc) { doc["options"]["runSeconds"] = 1e20; }),
       "option \"runSeconds\" must be from 0 to 86400 seconds, found 1e+20"},
      {"run seconds beyond a float", Forged(good, [](Json& doc) { doc["options"]["runSeconds"] = 1e300; }),
       "option \"runSeconds\" must be finite"},
      {"a dead zone past its end", Forged(good, [](Json& doc) { doc["tilt"]["deadZone"] = 0.95; }),
       "\"tilt\" \"deadZone\" must be from 0 to 0.9, found 0.95"},
      {"a negative dead zone", Forged(good, [](Json& doc) { doc["tilt"]["deadZone"] = -0.1; }),
       "\"tilt\" \"deadZone\" must be from 0 to 0.9, found -0.1"},
      {"a curve too flat", Forged(good, [](Json& doc) { doc["tilt"]["curve"] = 0.1; }),
       "\"tilt\" \"curve\" must be from 0.25 to 4, found 0.1"},
      {"a curve too steep", Forged(good, [](Json& doc) { doc["tilt"]["curve"] = 5; }),
       "\"tilt\" \"curve\" must be from 0.25 to 4, found 5"},
      {"a screen of no width", Forged(good, frameEntry({{"s", {0, 960}}})),
       "frame entry 1 \"s\" must be from 1 to 16384, found 0"},
      {"a screen larger than any", Forged(good, frameEntry({{"s", {540, 4294967360}}})),
       "frame entry 1 \"s\" must be from 1 to 16384, found 4294967360"},
      {"more fingers than a hand has", Forged(good, frameEntry({{"t", Json::parse(twentyOneFingers)}})),
       "frame entry 1 \"t\" holds 21 touches; a frame holds at most 20"},
      {"a steering device no front end names", Forged(good, frameEntry({{"d", 4}})),
       "frame entry 1 \"d\" must be from 0 to 3, found 4"},
      {"a wheel turned by a word", Forged(good, frameEntry({{"w", {0, "up"}}})),
       "frame entry 1 \"w\" must be a number, found \"up\""},
      {"a content hash that is no hash", Forged(good, [](Json& doc) { doc["contentHash"] = "ABC"; }),
       "\"contentHash\" must be 64 lowercase hex digits"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RefusalOf(c.text), std::string("replay forged.replay: ") + c.error) << c.why;
}

// Files recorded before replays named their content still read, and say they name none.
TEST(ReplayFileTest, AFileFromBeforeTheContentHashReadsWithNone) {
  app::Replay named = Short();
  named.contentHash = std::string(64, 'a');
  const app::Replay old =
      app::DecodeReplay(Forged(named, [](Json& doc) { doc.erase("contentHash"); }), "old");
  EXPECT_EQ(old.contentHash, "");
  EXPECT_EQ(old.frames.size(), 3u);
}

TEST(ReplayFileTest, TheLimitsLetThroughWhatTheProgramRecords) {
  app::Replay replay = Short();
  replay.options.runSeconds = app::kMaxRunSeconds;
  replay.tilt = {Vec3(0.0f, 0.0f, -1.0f), engine::TiltShaping::kMaxDeadZone, engine::TiltShaping::kMinCurve};
  replay.frames[0] = Frame(app::kMinFrameSeconds, {}, {}, app::kMaxScreenPixels, 1);
  replay.frames[1] = Frame(app::kMaxFrameSeconds, {}, {}, 1, app::kMaxScreenPixels);
  for (int finger = 0; finger < app::kMaxTouchesPerFrame; ++finger)
    replay.frames[2].input.touches.push_back({finger, Vec2(1.0f, 2.0f)});
  const app::Replay read = app::DecodeReplay(app::EncodeReplay(replay), "edges.replay");
  ASSERT_EQ(read.frames.size(), 3u);
  for (size_t i = 0; i < 3; ++i) ExpectSameFrame(read.frames[i], replay.frames[i], i);
}
