#include "app/replay_file.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/session_limits.h"
#include "engine/files/file_io.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFormat = "nimbora-replay";
constexpr size_t kMaxFileBytes = size_t{256} << 20;

// A device reports a handful of named buttons.
constexpr size_t kMaxButtonsPerFrame = 32;

std::string Shown(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes at a time into 24 bits and cuts them into four 6-bit digits. A short last
// group is filled with zero bits and marked with '=': the bytes 1, 2 give "AQI=".
std::string ToBase64(const std::vector<uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t n = (uint32_t{bytes[i]} << 16) | (i + 1 < bytes.size() ? uint32_t{bytes[i + 1]} << 8 : 0) |
                       (i + 2 < bytes.size() ? uint32_t{bytes[i + 2]} : 0);
    out += kBase64[(n >> 18) & 63];
    out += kBase64[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kBase64[n & 63] : '=';
  }
  return out;
}

// Strict: no line breaks or missing padding are accepted, and on false the output may hold part of
// the text. Empty text is valid and gives no bytes.
bool FromBase64(const std::string& text, std::vector<uint8_t>& bytes) {
  if (text.size() % 4 != 0) return false;
  bytes.clear();
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t n = 0;
    int pad = 0;
    for (size_t j = 0; j < 4; ++j) {
      const char c = text[i + j];
      const char* at = c == '=' ? nullptr : std::strchr(kBase64, c);
      if (c == '=') {
        // Padding may stand only in the last group, and there only as its third and fourth
        // characters, since one byte already needs two digits.
        if (i + 4 != text.size() || j < 2) return false;
        ++pad;
      } else if (!at || c == '\0' || pad) {
        // strchr also finds the string's closing zero, so a zero character has to be refused by
        // name. A digit after '=' is refused as well.
        return false;
      }
      n = (n << 6) | (at ? static_cast<uint32_t>(at - kBase64) : 0);
    }
    bytes.push_back(static_cast<uint8_t>(n >> 16));
    // Each '=' takes one byte off the group: "AQI=" gives two bytes, "AQ==" gives one.
    if (pad < 2) bytes.push_back(static_cast<uint8_t>(n >> 8));
    if (pad < 1) bytes.push_back(static_cast<uint8_t>(n));
  }
  return true;
}

// FNV-1a over the whole record's compact text: a changed, lost or added byte shows as damage.
std::string Checksum(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  // The bytes are taken as unsigned so that those above 127 hash alike whether or not char is
  // signed; the product wraps at 64 bits, as FNV-1a expects.
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
  return out;
}

bool SameInput(const engine::InputFrame& a, const engine::InputFrame& b) {
  auto sameTouches = [](const std::vector<engine::TouchPoint>& x, const std::vector<engine::TouchPoint>& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
      if (x[i].fingerId != y[i].fingerId || x[i].position != y[i].position) return false;
    return true;
  };
  return a.acceleration == b.acceleration && a.keysHeld == b.keysHeld && a.keysTapped == b.keysTapped &&
         a.buttonsHeld == b.buttonsHeld && sameTouches(a.touches, b.touches) &&
         a.mousePosition == b.mousePosition && a.mouseScroll == b.mouseScroll && a.tiltDevice == b.tiltDevice;
}

Json Keys(const std::vector<engine::KeyCode>& keys) {
  Json out = Json::array();
  for (engine::KeyCode key : keys) out.push_back(static_cast<int>(key));
  return out;
}

Json Touches(const std::vector<engine::TouchPoint>& touches) {
  Json out = Json::array();
  for (const engine::TouchPoint& t : touches) out.push_back({t.fingerId, t.position.x, t.position.y});
  return out;
}

// The frame as the changes from the one before; the events of a frame are never carried over.
Json FrameDelta(const ReplayFrame& f, const ReplayFrame& previous) {
  Json d = Json::object();
  if (f.seconds != previous.seconds) d["dt"] = f.seconds;
  const engine::InputFrame& in = f.input;
  const engine::InputFrame& was = previous.input;
  if (in.acceleration != was.acceleration) d["a"] = {in.acceleration.x, in.acceleration.y, in.acceleration.z};
  if (in.mousePosition != was.mousePosition) d["m"] = {in.mousePosition.x, in.mousePosition.y};
  if (in.keysHeld != was.keysHeld) d["k"] = Keys(in.keysHeld);
  if (!in.keysTapped.empty()) d["tap"] = Keys(in.keysTapped);
  if (in.mouseScroll != engine::Vec2(0.0f)) d["w"] = {in.mouseScroll.x, in.mouseScroll.y};
  if (in.tiltDevice != was.tiltDevice) d["d"] = static_cast<int>(in.tiltDevice);
  if (in.buttonsHeld != was.buttonsHeld) d["b"] = in.buttonsHeld;
  if (!SameInput(engine::InputFrame{.touches = in.touches}, engine::InputFrame{.touches = was.touches}))
    d["t"] = Touches(in.touches);
  if (f.screenWidth != previous.screenWidth || f.screenHeight != previous.screenHeight)
    d["s"] = {f.screenWidth, f.screenHeight};
  if (!f.pausesBefore.empty()) d["p"] = f.pausesBefore;
  return d;
}

class Reader {
 public:
  explicit Reader(std::string name) : m_name(std::move(name)) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw ReplayError("replay " + m_name + ": " + what);
  }

  const Json& Field(const Json& object, const char* key, const char* where) const {
    // Reading a missing key of a const object is undefined in the JSON library, so its presence is
    // checked first. The result points into the object and lasts only as long as that is
    // unchanged.
    if (!object.is_object() || !object.contains(key)) Fail(std::string(where) + " has no \"" + key + "\"");
    return object[key];
  }

  float Number(const Json& value, const std::string& what) const {
    if (!value.is_number()) Fail(what + " must be a number, found " + value.dump());
    const double v = value.get<double>();
    // A double beyond a float's range would read as an infinity.
    if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) Fail(what + " must be finite");
    return static_cast<float>(v);
  }

  float Number(const Json& value, const std::string& what, float low, float high, const char* unit) const {
    const float v = Number(value, what);
    if (v < low || v > high)
      Fail(what + " must be from " + Shown(low) + " to " + Shown(high) + unit + ", found " + Shown(v));
    return v;
  }

  float FrameSeconds(const Json& value, const std::string& what) const {
    return Number(value, what, kMinFrameSeconds, kMaxFrameSeconds, " seconds");
  }

  // Whole numbers up to `high`, which is never above an int's range.
  int Integer(const Json& value, const std::string& what, int64_t low, int64_t high) const {
    if (!value.is_number_integer()) Fail(what + " must be a whole number, found " + value.dump());
    const bool tooLarge = value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(high);
    if (tooLarge || value.get<int64_t>() < low || value.get<int64_t>() > high)
      Fail(what + " must be from " + std::to_string(low) + " to " + std::to_string(high) + ", found " +
           value.dump());
    return static_cast<int>(value.get<int64_t>());
  }

  std::vector<engine::KeyCode> KeyList(const Json& value, const std::string& what) const {
    if (!value.is_array()) Fail(what + " must be a list of key codes");
    if (value.size() > engine::kKeyCodeCount)
      Fail(what + " lists " + std::to_string(value.size()) + " keys; there are " +
           std::to_string(engine::kKeyCodeCount) + " keys in all");
    std::vector<engine::KeyCode> keys;
    for (const Json& k : value) {
      const auto key = static_cast<engine::KeyCode>(Integer(k, what, 1, engine::kKeyCodeCount - 1));
      keys.push_back(key);
    }
    return keys;
  }

  void ApplyDelta(const Json& d, ReplayFrame& f, const std::string& what) const {
    if (!d.is_object()) Fail(what + " must be an object");
    for (const auto& [key, value] : d.items()) {
      const std::string at = what + " \"" + key + "\"";
      if (key == "n") {
        Integer(value, at, 1, kMaxReplayFrames);
      } else if (key == "dt") {
        f.seconds = FrameSeconds(value, at);
      } else if (key == "a") {
        if (!value.is_array() || value.size() != 3) Fail(at + " must be three numbers");
        f.input.acceleration = {Number(value[0], at), Number(value[1], at), Number(value[2], at)};
      } else if (key == "m") {
        if (!value.is_array() || value.size() != 2) Fail(at + " must be two numbers");
        f.input.mousePosition = {Number(value[0], at), Number(value[1], at)};
      } else if (key == "w") {
        if (!value.is_array() || value.size() != 2) Fail(at + " must be two numbers");
        f.input.mouseScroll = {Number(value[0], at), Number(value[1], at)};
      } else if (key == "d") {
        f.input.tiltDevice = static_cast<engine::TiltDevice>(
            Integer(value, at, 0, static_cast<int>(engine::TiltDevice::Gamepad)));
      } else if (key == "k") {
        f.input.keysHeld = KeyList(value, at);
      } else if (key == "tap") {
        f.input.keysTapped = KeyList(value, at);
      } else if (key == "b") {
        if (!value.is_array()) Fail(at + " must be a list of names");
        if (value.size() > kMaxButtonsPerFrame)
          Fail(at + " holds " + std::to_string(value.size()) + " buttons; a frame holds at most " +
               std::to_string(kMaxButtonsPerFrame));
        f.input.buttonsHeld.clear();
        for (const Json& name : value) {
          if (!name.is_string()) Fail(at + " must be a list of names");
          f.input.buttonsHeld.push_back(name.get<std::string>());
        }
      } else if (key == "t") {
        if (!value.is_array()) Fail(at + " must be a list of touches");
        if (value.size() > kMaxTouchesPerFrame)
          Fail(at + " holds " + std::to_string(value.size()) + " touches; a frame holds at most " +
               std::to_string(kMaxTouchesPerFrame));
        f.input.touches.clear();
        for (const Json& t : value) {
          if (!t.is_array() || t.size() != 3) Fail(at + " must hold [finger, x, y] touches");
          f.input.touches.push_back(
              {Integer(t[0], at, 0, 1 << 20), engine::Vec2(Number(t[1], at), Number(t[2], at))});
        }
      } else if (key == "s") {
        if (!value.is_array() || value.size() != 2) Fail(at + " must be a width and a height");
        f.screenWidth = Integer(value[0], at, 1, kMaxScreenPixels);
        f.screenHeight = Integer(value[1], at, 1, kMaxScreenPixels);
      } else if (key == "p") {
        if (!value.is_array()) Fail(at + " must be a list of pause (true) and resume (false) events");
        for (const Json& p : value) {
          if (!p.is_boolean()) Fail(at + " must be a list of pause (true) and resume (false) events");
          f.pausesBefore.push_back(p.get<bool>());
        }
      } else {
        Fail(what + " has an unknown key \"" + key + "\"");
      }
    }
  }

 private:
  std::string m_name;
};

}  // namespace

bool ReplayFrame::operator==(const ReplayFrame& other) const {
  return seconds == other.seconds && SameInput(input, other.input) && pausesBefore == other.pausesBefore &&
         screenWidth == other.screenWidth && screenHeight == other.screenHeight;
}

std::string EncodeReplay(const Replay& replay) {
  Json frames = Json::array();
  ReplayFrame previous;
  previous.seconds = replay.options.frameSeconds;
  for (const ReplayFrame& frame : replay.frames) {
    Json delta = FrameDelta(frame, previous);
    // A frame like the one before, with no events, adds to the count of the entry before it.
    if (delta.empty() && !frames.empty()) {
      Json& last = frames.back();
      last["n"] = last.value("n", 1) + 1;
    } else {
      frames.push_back(std::move(delta));
    }
    previous = frame;
    previous.pausesBefore.clear();
    previous.input.keysTapped.clear();
    previous.input.mouseScroll = engine::Vec2(0.0f);
  }
  Json files = Json::object();
  for (const auto& [name, bytes] : replay.files) files[name] = ToBase64(bytes);
  const SessionOptions& o = replay.options;
  Json doc = {
      {"format", kFormat},
      {"version", Replay::kVersion},
      {"seed", replay.seed},
      {"options",
       {{"autopilot", o.autopilot},
        {"runs", o.runs},
        {"invincible", o.invincible},
        {"runSeconds", o.runSeconds},
        {"secondChance", autopilot::ToString(o.secondChance)},
        {"frameSeconds", o.frameSeconds}}},
      {"deviceId", replay.deviceId},
      {"files", std::move(files)},
      {"tilt",
       {{"rest", {replay.tilt.rest.x, replay.tilt.rest.y, replay.tilt.rest.z}},
        {"deadZone", replay.tilt.deadZone},
        {"curve", replay.tilt.curve}}},
      {"results", replay.results},
      {"resultsFrames", replay.resultsFrames},
      {"trace", replay.trace},
      {"frameCount", replay.frames.size()},
  };
  // Files recorded before the hash was kept have no field, and their checksum covers none.
  if (!replay.contentHash.empty()) doc["contentHash"] = replay.contentHash;
  doc["frames"] = frames;
  const std::string sum = Checksum(doc.dump());
  doc.erase("frames");
  doc["checksum"] = sum;
  // The frames come last, one entry a line, so that the head of a file reads at a glance.
  std::string text = doc.dump(1);
  text.resize(text.size() - 2);  // the closing line break and brace
  text += ",\n \"frames\": [";
  for (size_t i = 0; i < frames.size(); ++i) text += (i ? ",\n  " : "\n  ") + frames[i].dump();
  text += "\n ]\n}\n";
  return text;
}

Replay DecodeReplay(const std::string& text, const std::string& name) {
  const Reader r(name);
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) r.Fail("is not valid JSON (cut short or damaged)");
  if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormat)
    r.Fail("is not a nimbora replay");
  const int version = r.Integer(r.Field(doc, "version", "the file"), "\"version\"", 0, 1 << 30);
  if (version != Replay::kVersion)
    r.Fail("has format version " + std::to_string(version) + "; this build reads version " +
           std::to_string(Replay::kVersion));

  const Json checksum = r.Field(doc, "checksum", "the file");
  doc.erase("checksum");
  if (!checksum.is_string() || checksum.get<std::string>() != Checksum(doc.dump()))
    r.Fail("does not match its checksum: the file is damaged");

  Replay replay;
  const Json& seed = r.Field(doc, "seed", "the file");
  if (!seed.is_number_unsigned() || seed.get<uint64_t>() > 0xffffffffu)
    r.Fail("\"seed\" must be a whole number from 0 to 4294967295");
  replay.seed = static_cast<uint32_t>(seed.get<uint64_t>());
  const Json& o = r.Field(doc, "options", "the file");
  SessionOptions& options = replay.options;
  auto flag = [&](const char* key) {
    const Json& v = r.Field(o, key, "\"options\"");
    if (!v.is_boolean()) r.Fail(std::string("option \"") + key + "\" must be true or false");
    return v.get<bool>();
  };
  options.autopilot = flag("autopilot");
  options.invincible = flag("invincible");
  options.runs = r.Integer(r.Field(o, "runs", "\"options\""), "option \"runs\"", 1, 1 << 30);
  options.runSeconds = r.Number(r.Field(o, "runSeconds", "\"options\""), "option \"runSeconds\"", 0.0f,
                                kMaxRunSeconds, " seconds");
  options.frameSeconds = r.FrameSeconds(r.Field(o, "frameSeconds", "\"options\""), "option \"frameSeconds\"");
  const Json& chance = r.Field(o, "secondChance", "\"options\"");
  if (!chance.is_string() || !autopilot::ParseSecondChance(chance.get<std::string>(), options.secondChance))
    r.Fail("option \"secondChance\" must be \"none\", \"premium\" or \"advert\", found " + chance.dump());

  const Json& device = r.Field(doc, "deviceId", "the file");
  if (!device.is_string()) r.Fail("\"deviceId\" must be text");
  replay.deviceId = device.get<std::string>();
  if (doc.contains("contentHash")) {
    const Json& content = doc["contentHash"];
    const bool isHash = content.is_string() && content.get<std::string>().size() == 64 &&
                        content.get<std::string>().find_first_not_of("0123456789abcdef") == std::string::npos;
    if (!isHash) r.Fail("\"contentHash\" must be 64 lowercase hex digits");
    replay.contentHash = content.get<std::string>();
  }
  const Json& files = r.Field(doc, "files", "the file");
  if (!files.is_object()) r.Fail("\"files\" must be an object of file contents by name");
  for (const auto& [file, content] : files.items()) {
    if (file.empty() || file.find('/') != std::string::npos || file == "." || file == "..")
      r.Fail("\"files\" names \"" + file + "\", which is not a plain file name");
    std::vector<uint8_t> bytes;
    if (!content.is_string() || !FromBase64(content.get<std::string>(), bytes))
      r.Fail("the content of file \"" + file + "\" is not base64 text");
    replay.files.emplace_back(file, std::move(bytes));
  }
  const Json& tilt = r.Field(doc, "tilt", "the file");
  const Json& rest = r.Field(tilt, "rest", "\"tilt\"");
  if (!rest.is_array() || rest.size() != 3) r.Fail("\"tilt\" \"rest\" must be three numbers");
  replay.tilt.rest = {r.Number(rest[0], "tilt rest"), r.Number(rest[1], "tilt rest"),
                      r.Number(rest[2], "tilt rest")};
  replay.tilt.deadZone = r.Number(r.Field(tilt, "deadZone", "\"tilt\""), "\"tilt\" \"deadZone\"", 0.0f,
                                  engine::TiltShaping::kMaxDeadZone, "");
  replay.tilt.curve = r.Number(r.Field(tilt, "curve", "\"tilt\""), "\"tilt\" \"curve\"",
                               engine::TiltShaping::kMinCurve, engine::TiltShaping::kMaxCurve, "");
  const Json& results = r.Field(doc, "results", "the file");
  if (!results.is_string()) r.Fail("\"results\" must be text");
  replay.results = results.get<std::string>();
  const Json& resultsFrames = r.Field(doc, "resultsFrames", "the file");
  if (!resultsFrames.is_number_unsigned() || resultsFrames.get<uint64_t>() > (uint64_t{1} << 31))
    r.Fail("\"resultsFrames\" must be a whole number of frames");
  replay.resultsFrames = resultsFrames.get<int64_t>();
  const Json& trace = r.Field(doc, "trace", "the file");
  if (!trace.is_number_unsigned()) r.Fail("\"trace\" must be a whole number of 0 or more");
  replay.trace = trace.get<uint64_t>();

  const Json& frames = r.Field(doc, "frames", "the file");
  if (!frames.is_array()) r.Fail("\"frames\" must be a list");
  const Json& countField = r.Field(doc, "frameCount", "the file");
  if (!countField.is_number_unsigned()) r.Fail("\"frameCount\" must be a whole number of 0 or more");
  const uint64_t count = countField.get<uint64_t>();
  if (count > static_cast<uint64_t>(kMaxReplayFrames))
    r.Fail("\"frameCount\" of " + std::to_string(count) + " is more than a replay holds (at most " +
           std::to_string(kMaxReplayFrames) + ")");

  ReplayFrame current;
  current.seconds = options.frameSeconds;
  for (size_t i = 0; i < frames.size(); ++i) {
    const std::string what = "frame entry " + std::to_string(i + 1);
    current.pausesBefore.clear();
    current.input.keysTapped.clear();
    current.input.mouseScroll = engine::Vec2(0.0f);
    r.ApplyDelta(frames[i], current, what);
    const int repeat = frames[i].value("n", 1);
    if (replay.frames.size() + static_cast<uint64_t>(repeat) > count)
      r.Fail("holds more frames than its \"frameCount\" of " + std::to_string(count));
    replay.frames.push_back(current);
    current.pausesBefore.clear();
    current.input.keysTapped.clear();
    current.input.mouseScroll = engine::Vec2(0.0f);
    for (int k = 1; k < repeat; ++k) replay.frames.push_back(current);
  }
  if (replay.frames.size() != count)
    r.Fail("holds " + std::to_string(replay.frames.size()) + " frames, not its \"frameCount\" of " +
           std::to_string(count));
  return replay;
}

void WriteReplay(const std::string& path, const Replay& replay) {
  const std::string text = EncodeReplay(replay);
  // The text goes to a file beside the target and is renamed once complete, so a write that fails
  // leaves an earlier replay at this path as it was.
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    // The flush pushes buffered text out, so its result covers the open, the write and the flush;
    // the block then closes the file before the rename.
    if (!out.flush()) throw ReplayError("replay " + path + ": cannot be written");
  }
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    std::remove(partial.c_str());
    throw ReplayError("replay " + path + ": cannot be written");
  }
}

Replay ReadReplay(const std::string& path) {
  // Read as the game reads its own files: a regular file only (a named pipe would wait forever)
  // and no larger than a replay can be, so that a huge file is refused before it fills memory.
  std::vector<uint8_t> bytes;
  try {
    if (!engine::FileExists(path)) throw ReplayError("replay " + path + ": cannot be opened");
    bytes = engine::ReadFileBytes(path, kMaxFileBytes);
  } catch (const engine::FileError& e) {
    throw ReplayError("replay " + path + ": cannot be read: " + e.what());
  }
  return DecodeReplay(std::string(bytes.begin(), bytes.end()), path);
}

}  // namespace app
