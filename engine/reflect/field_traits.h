/*
 * Picks, at compile time, the operations that suit a field's type. Lists pass the work on to their
 * element's traits, and records pass it to functions driven by their TypeInfo, so values can nest.
 * Bad input is reported through the context's Fail, and the code after each check relies on Fail
 * not returning. Copy and Remap are separate steps: a copied reference still points at its old
 * target until it is remapped.
 */
#pragma once
// How each kind of field value loads from content, dumps, copies and follows a copied template.
// A type gets field support by specialising FieldTraits, or for free when it is a plain record
// with a static Reflect(TypeBuilder<Self>&), or an asset with static FromContent(json, ctx).

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/load_context.h"

namespace engine {

template <class R>
class TypeBuilder;
struct TypeInfo;
template <class R>
const TypeInfo& RecordType();

// Left undefined, so a field of an unsupported type stops the build instead of loading wrongly.
template <class F>
struct FieldTraits;

// Names for enumerations in content; without a specialisation enums load as integers.
template <class E>
struct EnumNames {
  // Tells the enum traits not to touch kNames, which does not exist here.
  static constexpr bool kDefined = false;
};

namespace field_detail {
// These work on untyped pointers, so the TypeInfo passed must describe the object that self points
// to.
void LoadRecord(const TypeInfo& type, void* self, const nlohmann::json& value, LoadContext& ctx);
nlohmann::json DumpRecord(const TypeInfo& type, const void* self);
void CopyRecord(const TypeInfo& type, void* self, const void* source);
void RemapRecord(const TypeInfo& type, void* self, const RefRemap& remap);
bool RecordHasRefs(const TypeInfo& type);
float LoadFloat(const nlohmann::json& value, LoadContext& ctx);
std::vector<float> LoadFloats(const nlohmann::json& value, size_t count, LoadContext& ctx);
}  // namespace field_detail

template <class F>
struct DefaultCopy {
  // Plain assignment: a Ref keeps its target and a shared_ptr shares its asset rather than
  // duplicating it.
  static void Copy(F& target, const F& source) { target = source; }
};

template <>
struct FieldTraits<bool> : DefaultCopy<bool> {
  static constexpr bool kHasRefs = false;
  static void Load(bool& v, const nlohmann::json& j, LoadContext& ctx) {
    // Strict: 0 and 1 are not taken for false and true.
    if (!j.is_boolean()) ctx.Fail("expected true or false, found " + j.dump());
    v = j.get<bool>();
  }
  static nlohmann::json Dump(const bool& v) { return v; }
  static void Remap(bool&, const RefRemap&) {}
};

// bool counts as integral in C++, so it is excluded and keeps its own rules.
template <class F>
requires(std::is_integral_v<F> && !std::is_same_v<F, bool>) struct FieldTraits<F> : DefaultCopy<F> {
  static constexpr bool kHasRefs = false;
  static void Load(F& v, const nlohmann::json& j, LoadContext& ctx) {
    // The JSON library stores 3.0 as a floating-point number, so it is refused while 3 passes.
    if (!j.is_number_integer()) ctx.Fail("expected a whole number, found " + j.dump());
    v = j.get<F>();
  }
  static nlohmann::json Dump(const F& v) { return v; }
  static void Remap(F&, const RefRemap&) {}
};

template <class F>
requires std::is_floating_point_v<F>
struct FieldTraits<F> : DefaultCopy<F> {
  static constexpr bool kHasRefs = false;
  static void Load(F& v, const nlohmann::json& j, LoadContext& ctx) {
    // The value passes through a float, so even a double field holds only float precision.
    v = static_cast<F>(field_detail::LoadFloat(j, ctx));
  }
  static nlohmann::json Dump(const F& v) { return v; }
  static void Remap(F&, const RefRemap&) {}
};

template <>
struct FieldTraits<std::string> : DefaultCopy<std::string> {
  static constexpr bool kHasRefs = false;
  static void Load(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text, found " + j.dump());
    v = j.get<std::string>();
  }
  static nlohmann::json Dump(const std::string& v) { return v; }
  static void Remap(std::string&, const RefRemap&) {}
};

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> : DefaultCopy<E> {
  static constexpr bool kHasRefs = false;
  static void Load(E& v, const nlohmann::json& j, LoadContext& ctx) {
    // Must be decided at compile time: without names, the loop over kNames would not compile.
    if constexpr (EnumNames<E>::kDefined) {
      if (j.is_string()) {
        for (const auto& [value, name] : EnumNames<E>::kNames) {
          if (name == j.get<std::string>()) {
            v = value;
            return;
          }
        }
        ctx.Fail("unknown value " + j.dump());
      }
    }
    // Numbers work for named enums too: 1 loads as Kinematic for RigidbodyType2D. With names
    // defined, a string never gets this far.
    if (!j.is_number_integer()) ctx.Fail("expected an enumeration value, found " + j.dump());
    v = static_cast<E>(j.get<int>());
  }
  static nlohmann::json Dump(const E& v) {
    if constexpr (EnumNames<E>::kDefined) {
      for (const auto& [value, name] : EnumNames<E>::kNames)
        if (value == v) return std::string(name);
    }
    // A value without a name goes out as its number, which Load also accepts.
    return static_cast<int>(v);
  }
  static void Remap(E&, const RefRemap&) {}
};

// N is both the count asked of LoadFloats and the number of components indexed, so V must have at
// least N.
template <int N, class V>
struct VectorTraits : DefaultCopy<V> {
  static constexpr bool kHasRefs = false;
  static void Load(V& v, const nlohmann::json& j, LoadContext& ctx) {
    const std::vector<float> f = field_detail::LoadFloats(j, N, ctx);
    for (int i = 0; i < N; ++i) v[i] = f[static_cast<size_t>(i)];
  }
  static nlohmann::json Dump(const V& v) {
    nlohmann::json out = nlohmann::json::array();
    for (int i = 0; i < N; ++i) out.push_back(v[i]);
    return out;
  }
  static void Remap(V&, const RefRemap&) {}
};
template <>
struct FieldTraits<Vec2> : VectorTraits<2, Vec2> {};
template <>
struct FieldTraits<Vec3> : VectorTraits<3, Vec3> {};
template <>
struct FieldTraits<Vec4> : VectorTraits<4, Vec4> {};

// Rotations are written as Euler angles in degrees: [x, y, z], or a single number about z.
template <>
struct FieldTraits<Quat> : DefaultCopy<Quat> {
  static constexpr bool kHasRefs = false;
  static void Load(Quat& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_number()) {
      v = EulerDegrees(0, 0, field_detail::LoadFloat(j, ctx));
      return;
    }
    const std::vector<float> f = field_detail::LoadFloats(j, 3, ctx);
    v = EulerDegrees(f[0], f[1], f[2]);
  }
  static nlohmann::json Dump(const Quat& v) {
    // Three angles are written even if a single number was loaded. They may differ from the loaded
    // ones, since several triples describe the same rotation.
    const Vec3 e = ToEulerDegrees(v);
    return nlohmann::json::array({e.x, e.y, e.z});
  }
  static void Remap(Quat&, const RefRemap&) {}
};

// Colours: [r, g, b] or [r, g, b, a] in [0, 1], or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> : DefaultCopy<Color> {
  static constexpr bool kHasRefs = false;
  static void Load(Color& v, const nlohmann::json& j, LoadContext& ctx);
  // All four channels are written, whichever form the colour was loaded from.
  static nlohmann::json Dump(const Color& v) { return nlohmann::json::array({v.r, v.g, v.b, v.a}); }
  static void Remap(Color&, const RefRemap&) {}
};

template <class T>
struct FieldTraits<std::vector<T>> {
  // A list holds references exactly when its element type may.
  static constexpr bool kHasRefs = FieldTraits<T>::kHasRefs;
  static void Load(std::vector<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list, found " + j.dump());
    // Clearing before resizing makes each element start from its defaults; resizing alone would
    // keep old elements and their values.
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // Adds the index to the field path, so an error in the third element is reported at [2].
      FieldScope scope(ctx, "[" + std::to_string(i) + "]");
      FieldTraits<T>::Load(v[i], j[i], ctx);
    }
  }
  static nlohmann::json Dump(const std::vector<T>& v) {
    nlohmann::json out = nlohmann::json::array();
    for (const T& e : v) out.push_back(FieldTraits<T>::Dump(e));
    return out;
  }
  static void Copy(std::vector<T>& target, const std::vector<T>& source) {
    target.clear();
    target.resize(source.size());
    // Goes through the element's own traits, so records are copied by their declared fields.
    for (size_t i = 0; i < source.size(); ++i) FieldTraits<T>::Copy(target[i], source[i]);
  }
  static void Remap(std::vector<T>& v, const RefRemap& remap) {
    for (T& e : v) FieldTraits<T>::Remap(e, remap);
  }
};

// References to scene objects and components, by path inside the same file or to a template.
template <class T>
struct FieldTraits<Ref<T>> : DefaultCopy<Ref<T>> {
  static constexpr bool kHasRefs = true;
  static void Load(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    // null is a valid way to say no target, unlike a path that leads nowhere, which fails below.
    if (j.is_null()) {
      v.reset();
      return;
    }
    SceneObject* object = ctx.ResolveObject(j);
    if (!object) ctx.Fail("no object at " + j.dump());
    // A scene object is itself the target; for other types the component is looked up on the
    // object found.
    if constexpr (std::is_same_v<T, SceneObject>) {
      v = object;
    } else {
      T* component = object->template GetComponent<T>();
      if (!component) ctx.Fail("object '" + object->Path() + "' has no component of the expected type");
      v = component;
    }
  }
  // Written the way content writes it: "Root/Child", or "@Template/Child" for a template's object.
  static nlohmann::json Dump(const Ref<T>& v) {
    // Comes first because the owner's path is read through the reference; null loads back as
    // unset.
    if (!v) return nullptr;
    const SceneObject* object;
    if constexpr (std::is_same_v<T, SceneObject>) {
      object = v.get();
    } else {
      object = &v->sceneObject();
    }
    return object->IsTemplate() ? "@" + object->Path() : object->Path();
  }
  static void Remap(Ref<T>& v, const RefRemap& remap) {
    // An unset reference stays unset. Map's result is cast without a check, so it must be an
    // object of type T.
    if (T* target = v.get()) v = static_cast<T*>(remap.Map(target));
  }
};

// Plain records declare their fields like components do.
template <class R>
requires requires(TypeBuilder<R>& b) {
  R::Reflect(b);
}
struct FieldTraits<R> {
  // The answer depends on the record's declared fields, so it is asked of the TypeInfo at run
  // time.
  static bool HasRefs() { return field_detail::RecordHasRefs(RecordType<R>()); }
  // Records may hold references; their remap step checks at run time.
  static constexpr bool kHasRefs = true;
  static void Load(R& v, const nlohmann::json& j, LoadContext& ctx) {
    field_detail::LoadRecord(RecordType<R>(), &v, j, ctx);
  }
  static nlohmann::json Dump(const R& v) { return field_detail::DumpRecord(RecordType<R>(), &v); }
  static void Copy(R& target, const R& source) {
    field_detail::CopyRecord(RecordType<R>(), &target, &source);
  }
  static void Remap(R& v, const RefRemap& remap) { field_detail::RemapRecord(RecordType<R>(), &v, remap); }
};

// Shared assets (sprites, clips, ...) load by name through the asset type's FromContent.
template <class A>
requires requires(const nlohmann::json& j, LoadContext& ctx, const A& a) {
  { A::FromContent(j, ctx) } -> std::same_as<std::shared_ptr<A>>;
  { a.AssetName() } -> std::convertible_to<std::string>;
}
struct FieldTraits<std::shared_ptr<A>> : DefaultCopy<std::shared_ptr<A>> {
  static constexpr bool kHasRefs = false;
  static void Load(std::shared_ptr<A>& v, const nlohmann::json& j, LoadContext& ctx) {
    // null clears the field without calling the asset type.
    v = j.is_null() ? nullptr : A::FromContent(j, ctx);
  }
  static nlohmann::json Dump(const std::shared_ptr<A>& v) {
    // Only the name is written, not the asset's contents.
    return v ? nlohmann::json(std::string(v->AssetName())) : nlohmann::json(nullptr);
  }
  static void Remap(std::shared_ptr<A>&, const RefRemap&) {}
};

}  // namespace engine
