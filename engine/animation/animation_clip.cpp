/*
 * Turns a clip's JSON description into curves and events, and plays them onto scene objects.
 * Loading parses each property string once into a binding, so sampling needs no further name
 * lookup for transform channels and number fields. A caller maps its running time through
 * WrapTime, hands the result to SampleAnimation, and picks due events from the unwrapped time with
 * EventsBetween before passing them to SendEvent. Events must stay sorted by time, which loading
 * ensures. Event operations can run arbitrary component code, so callers have to check SendEvent's
 * result before touching the object again.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/content/asset_cache.h"
#include "engine/content/asset_file.h"
#include "engine/core/callback_guard.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/key_check.h"
#include "engine/reflect/type_registry.h"

namespace engine {
namespace {

// Gives the channel's index, 0 to 3, or -1 for an unknown name. The r, g, b, a names count only
// when `colour` is set. "w" gives 3 either way, so callers for three-channel targets must check
// the upper bound themselves.
int AxisOf(const std::string& part, bool colour) {
  static const char* kXyzw[] = {"x", "y", "z", "w"};
  static const char* kRgba[] = {"r", "g", "b", "a"};
  for (int i = 0; i < 4; ++i)
    if (part == kXyzw[i] || (colour && part == kRgba[i])) return i;
  return -1;
}

// Sampling writes through the field table, which loads from JSON values.
AssetFileContext& SampleContext() {
  // Built on first use and then shared by every sample, so that no context is made per frame.
  static AssetFileContext ctx("(animation)");
  return ctx;
}

// Tries the direct number accessor first, and goes through JSON only for fields or types without
// one. The accessor belongs to the level that declares the field, so the component pointer is
// first converted by that level's `self`. When the accessor yields null, nothing is written and
// the JSON route is not tried.
void SetField(Component& component, const PropertyBinding& b, float value) {
  // A number is written where it lives: a frame of an animation reads no text and allocates nothing.
  if (b.field && b.field->number && b.fieldOwner->self) {
    if (float* number = b.field->number(b.fieldOwner->self(&component), b.axis)) *number = value;
    return;
  }
  bool done = false;
  component.GetType().ForEachField(component, [&](const FieldInfo& f, void* self) {
    if (done || f.name != b.fieldName) return;
    done = true;
    try {
      if (b.axis < 0) {
        f.load(self, nlohmann::json(value), SampleContext());
      } else {
        // One channel can't be loaded alone: the whole value is dumped, one element replaced, and
        // everything loaded back, which keeps the other channels. An axis beyond the array, such
        // as 3 on a three-element value, leaves the field as it is.
        nlohmann::json v = f.dump(self);
        if (!v.is_array() || static_cast<size_t>(b.axis) >= v.size()) return;
        v[static_cast<size_t>(b.axis)] = value;
        f.load(self, v, SampleContext());
      }
    } catch (const ContentError& e) {
      Log::Error("Cannot animate " + b.typeName + "." + b.fieldName + ": " + e.problem(), &component);
    }
  });
}

// Transform channels are read, changed in one axis and written back, so separate x, y and z curves
// add up to one vector. The transform cases index without a check and rely on Parse having limited
// the axis to 0 to 2. An object that lacks the bound component is left alone.
void Apply(SceneObject& o, const PropertyBinding& b, float value) {
  Transform& t = o.transform();
  switch (b.target) {
    case PropertyBinding::Target::Position: {
      Vec3 p = t.localPosition();
      p[b.axis] = value;
      t.SetLocalPosition(p);
      break;
    }
    case PropertyBinding::Target::Scale: {
      Vec3 s = t.localScale();
      s[b.axis] = value;
      t.SetLocalScale(s);
      break;
    }
    case PropertyBinding::Target::Rotation: {
      Vec3 e = t.localEulerAngles();
      e[b.axis] = value;
      t.SetLocalEulerAngles(e);
      break;
    }
    case PropertyBinding::Target::Active:
      // Curves carry floats, so the flag flips at a threshold: 0.6 switches the object on, exactly
      // 0.5 switches it off.
      o.SetActive(value > 0.5f);
      break;
    case PropertyBinding::Target::Field: {
      if (!b.type) return;
      if (Component* c = o.GetComponent(*b.type)) SetField(*c, b, value);
      break;
    }
  }
}

}  // namespace

// Splits at the dots and decides by the number of parts: "active" is one, "position.x" two,
// "SpriteRenderer.color.a" three. `out` is reset first and may be half filled on failure, so use
// it only after a true result.
bool PropertyBinding::Parse(const std::string& property, PropertyBinding& out, std::string& error) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t dot = property.find('.', start);
    parts.push_back(property.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  out = PropertyBinding{};
  if (parts.size() == 1 && parts[0] == "active") {
    out.target = Target::Active;
    return true;
  }
  if (parts.size() == 2 && (parts[0] == "position" || parts[0] == "scale" || parts[0] == "rotation")) {
    out.target = parts[0] == "position" ? Target::Position
                 : parts[0] == "scale"  ? Target::Scale
                                        : Target::Rotation;
    out.axis = AxisOf(parts[1], false);
    // A channel that doesn't fit, as in "position.w", falls through to the component lookup below,
    // so its error normally speaks of an unknown component type 'position'.
    if (out.axis >= 0 && out.axis < 3) return true;
  }
  if (parts.size() == 2 || parts.size() == 3) {
    const TypeInfo* type = TypeRegistry::Find(parts[0]);
    if (!type) {
      error = "unknown component type '" + parts[0] + "' in property '" + property + "'";
      return false;
    }
    if (!type->FindField(parts[1])) {
      error = "component type '" + parts[0] + "' has no field '" + parts[1] + "'";
      return false;
    }
    out.target = Target::Field;
    out.typeName = parts[0];
    out.fieldName = parts[1];
    out.type = type;
    out.field = type->FindField(parts[1]);
    // Climbs from the type through its bases until the level holding this very field is found.
    // Comparing addresses instead of names keeps a field of the same name on another level from
    // matching.
    for (const TypeInfo* level = type; level && !out.fieldOwner; level = level->base)
      for (const FieldInfo& f : level->fields)
        if (&f == out.field) out.fieldOwner = level;
    // Two parts address the whole field (-1). With three, an unknown channel also gives -1, so the
    // next line looks at the part count before accepting it.
    out.axis = parts.size() == 3 ? AxisOf(parts[2], true) : -1;
    if (parts.size() == 2 || out.axis >= 0) return true;
  }
  error = "cannot animate '" + property +
          "' (position.x, scale.y, rotation.z, active, or Component.field with an optional .x/.r channel)";
  return false;
}

// For a length of 2, an elapsed time of 5 becomes 1 when looping and 2 when not. A looping clip
// maps exactly 2 to 0, so its end shows the first pose. Negative times give 0, and so does a clip
// without length, which also keeps fmod from dividing by zero.
float AnimationClip::WrapTime(double elapsed) const {
  if (length <= 0.0f) return 0.0f;
  if (loop) return static_cast<float>(std::fmod(std::max(elapsed, 0.0), static_cast<double>(length)));
  return static_cast<float>(std::clamp(elapsed, 0.0, static_cast<double>(length)));
}

// Uses `time` as given, so callers wrap it first; a curve shorter than the clip then follows its
// own wrap modes. Curves apply in list order, so of two curves on the same property the later one
// wins.
void AnimationClip::SampleAnimation(SceneObject& root, float time) const {
  for (const ClipCurve& c : curves) {
    SceneObject* target = &root;
    if (!c.path.empty()) {
      Transform* child = root.transform().Find(c.path);
      if (!child) continue;
      target = &child->sceneObject();
    }
    Apply(*target, c.binding, c.curve.Evaluate(time));
  }
}

// Walks by index and reads the size anew each round, because an operation may add or remove
// components. `alive` is tested before `target` is touched, since the operation may also destroy
// the object. False means just that the object is gone: a missing receiver or a refused argument
// is logged and still returns true.
bool AnimationClip::SendEvent(SceneObject& target, const AnimationEvent& event) const {
  Ref<SceneObject> alive(&target);
  bool received = false;
  for (size_t i = 0; alive && i < target.components().size(); ++i) {
    Component& c = *target.components()[i];
    const OperationInfo* op = c.GetType().FindOperation(event.operation);
    if (!op) continue;
    // Set before the argument check, so a component that refuses the argument isn't also reported
    // as a missing receiver.
    received = true;
    if (!event.argument.is_null() && op->accepts && !op->accepts(event.argument)) {
      Log::Error("Animation event '" + event.operation + "' of clip '" + name + "' has an argument " +
                     event.argument.dump() + " that " + c.GetType().name + " cannot take",
                 &target);
      continue;
    }
    GuardedCall(
        &c, [&] { return "animation event '" + event.operation + "' of clip '" + name + "'"; },
        [&] {
          c.GetType().Invoke(c, event.operation, event.argument.is_null() ? nullptr : &event.argument);
        });
  }
  if (!alive) return false;
  if (!received)
    Log::Error("Animation event '" + event.operation + "' of clip '" + name + "' has no receiver", &target);
  return true;
}

// `name` is the fallback: a "name" key in the description replaces it. Checks that compare values
// from different keys wait until after the loop, so the order of the keys doesn't matter.
std::shared_ptr<AnimationClip> AnimationClip::FromDescription(std::string name, const nlohmann::json& d,
                                                              LoadContext& ctx) {
  if (!d.is_object()) ctx.Fail("expected a clip description, found " + d.dump());
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  bool hasLength = false;
  CheckKeys(d, {"name", "length", "loop", "curves", "events"}, ctx);
  for (const auto& [key, item] : d.items()) {
    FieldScope scope(ctx, key);
    if (key == "length") {
      FieldTraits<float>::Load(clip->length, item, ctx);
      // Written as a negated comparison so that NaN is refused along with negative lengths.
      if (!(clip->length >= 0.0f)) ctx.Fail("a clip's length cannot be negative");
      hasLength = true;
    } else if (key == "loop") {
      FieldTraits<bool>::Load(clip->loop, item, ctx);
    } else if (key == "name") {
      FieldTraits<std::string>::Load(clip->name, item, ctx);
    } else if (key == "curves") {
      if (!item.is_array()) ctx.Fail("expected a list of curves");
      for (size_t i = 0; i < item.size(); ++i) {
        FieldScope entry(ctx, "[" + std::to_string(i) + "]");
        const nlohmann::json& c = item[i];
        ClipCurve curve;
        if (c.contains("path")) {
          FieldScope p(ctx, "path");
          FieldTraits<std::string>::Load(curve.path, c["path"], ctx);
        }
        {
          FieldScope p(ctx, "property");
          FieldTraits<std::string>::Load(curve.property, asset_file::Member(c, "property", ctx), ctx);
          std::string error;
          if (!PropertyBinding::Parse(curve.property, curve.binding, error)) ctx.Fail(error);
        }
        {
          FieldScope p(ctx, "curve");
          FieldTraits<AnimationCurve>::Load(curve.curve, asset_file::Member(c, "curve", ctx), ctx);
        }
        clip->curves.push_back(std::move(curve));
      }
    } else if (key == "events") {
      if (!item.is_array()) ctx.Fail("expected a list of events");
      for (size_t i = 0; i < item.size(); ++i) {
        FieldScope entry(ctx, "[" + std::to_string(i) + "]");
        const nlohmann::json& e = item[i];
        AnimationEvent event;
        {
          FieldScope p(ctx, "time");
          FieldTraits<float>::Load(event.time, asset_file::Member(e, "time", ctx), ctx);
          if (!(event.time >= 0.0f)) ctx.Fail("an event's time cannot be negative");
        }
        {
          FieldScope p(ctx, "operation");
          FieldTraits<std::string>::Load(event.operation, asset_file::Member(e, "operation", ctx), ctx);
        }
        if (e.contains("argument")) event.argument = e["argument"];
        clip->events.push_back(std::move(event));
      }
    }
  }
  // EventsBetween stops at the first event past its range, so the list must be in time order. The
  // stable sort lets events with equal times fire in the order they were written.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  // Without an explicit length the clip reaches to its last key or event: a last key at 1.5 and an
  // event at 2 give a length of 2.
  if (!hasLength) {
    for (const ClipCurve& c : clip->curves) clip->length = std::max(clip->length, c.curve.LastKeyTime());
    for (const AnimationEvent& e : clip->events) clip->length = std::max(clip->length, e.time);
  }
  // Can fail only for an explicit length, as a derived one covers every event. An event exactly at
  // the end is allowed.
  for (const AnimationEvent& e : clip->events)
    if (e.time > clip->length) ctx.Fail("event '" + e.operation + "' lies after the clip's end");
  return clip;
}

// The cache key is the file path, not the clip's name, so a "name" key inside the file changes
// what the clip is called but not how it is found.
std::shared_ptr<AnimationClip> AnimationClip::FromContent(const nlohmann::json& reference, LoadContext& ctx) {
  const std::string name = asset_file::CheckName(reference, "an animation clip", ctx);
  const std::string path = asset_file::PathOf("animations", name, ".json");
  if (!asset_file::Exists(path)) ctx.Fail("no animation clip '" + name + "' (looked for " + path + ")");
  return AssetCache<AnimationClip>::Get(path, [&] {
    AssetFileContext file(path);
    return FromDescription(name, asset_file::ReadJson(path, file), file);
  });
}

}  // namespace engine
