#pragma once
// Fields, once: every component type and plain record declares its content-set fields and its
// bindable operations in one Reflect function. That list drives loading from content, copying
// a template, copying every field onto another component, and dumping for inspection.
//
//   class Spinner : public engine::Component {
//     NIMBORA_COMPONENT(Spinner)
//    public:
//     float speed = 1.0f;
//     void Reverse();
//     static void Reflect(engine::TypeBuilder<Spinner>& t) {
//       t.Field("speed", &Spinner::speed).Op("Reverse", &Spinner::Reverse);
//     }
//   };
//   NIMBORA_REGISTER_COMPONENT(Spinner, "Spinner", engine::Component)   // in the .cpp
//
// A library's types are registered by its one entry (engine::RegisterEngineTypes, RegisterGameTypes),
// which lists them all; a program's own types (tests, benchmarks) may register themselves with
// NIMBORA_REGISTER_LOCAL_COMPONENT instead.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/field_traits.h"

namespace engine {

class Component;

struct FieldInfo {
  std::string name;
  std::function<void(void* self, const nlohmann::json& value, LoadContext& ctx)> load;
  std::function<nlohmann::json(const void* self)> dump;
  std::function<void(void* self, const void* source)> copy;
  std::function<void(void* self, const RefRemap& remap)> remap;  // empty when the field holds no references
  // A number field (float, vector, colour): where one of its numbers lives, for writing it
  // directly (axis -1: a float field itself; 0..3: x y z w or r g b a), null for an axis it
  // lacks. Empty for other fields.
  std::function<float*(void* self, int axis)> number;
};

namespace field_detail {

template <class F>
constexpr bool kIsNumberField =
    std::is_same_v<F, float> || std::is_same_v<F, Vec2> || std::is_same_v<F, Vec3> ||
    std::is_same_v<F, Vec4> || std::is_same_v<F, Color>;

template <class F>
float* NumberOf(F& value, int axis) {
  if constexpr (std::is_same_v<F, float>) {
    return axis < 0 ? &value : nullptr;
  } else if constexpr (std::is_same_v<F, Color>) {
    float* channels[] = {&value.r, &value.g, &value.b, &value.a};
    return axis >= 0 && axis < 4 ? channels[axis] : nullptr;
  } else {
    return axis >= 0 && axis < static_cast<int>(F::length()) ? &value[axis] : nullptr;
  }
}

}  // namespace field_detail

struct OperationInfo {
  std::string name;
  bool takesArgument = false;
  // arg is null for operations without an argument.
  std::function<void(void* self, const nlohmann::json* arg)> invoke;
  // Whether invoke can read the value as its argument; empty for operations without one.
  std::function<bool(const nlohmann::json& arg)> accepts;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types and records
  std::function<void*(Component*)> self;               // the component as this level's class
  std::vector<FieldInfo> fields;                       // this level's own fields, declaration order
  std::vector<OperationInfo> operations;

  bool IsA(const TypeInfo& other) const;
  // Every field of the chain, base class first, with the pointer that field expects.
  void ForEachField(Component& component, const std::function<void(const FieldInfo&, void*)>& visit) const;
  void ForEachField(const Component& component,
                    const std::function<void(const FieldInfo&, const void*)>& visit) const;
  const FieldInfo* FindField(std::string_view fieldName) const;
  // The names of every field of the chain, base class first.
  std::vector<std::string_view> FieldNames() const;
  // Finds an operation in the chain and the level that declared it.
  const OperationInfo* FindOperation(std::string_view operationName, const TypeInfo** level = nullptr) const;
  bool Invoke(Component& component, std::string_view operationName, const nlohmann::json* arg) const;
};

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

  template <class F>
  TypeBuilder& Field(std::string name, F C::*member) {
    FieldInfo field;
    field.name = std::move(name);
    field.load = [member, n = field.name](void* self, const nlohmann::json& value, LoadContext& ctx) {
      FieldScope scope(ctx, n);
      FieldTraits<F>::Load(static_cast<C*>(self)->*member, value, ctx);
    };
    field.dump = [member](const void* self) {
      return FieldTraits<F>::Dump(static_cast<const C*>(self)->*member);
    };
    field.copy = [member](void* self, const void* source) {
      FieldTraits<F>::Copy(static_cast<C*>(self)->*member, static_cast<const C*>(source)->*member);
    };
    if constexpr (field_detail::kIsNumberField<F>) {
      field.number = [member](void* self, int axis) {
        return field_detail::NumberOf(static_cast<C*>(self)->*member, axis);
      };
    }
    if constexpr (FieldTraits<F>::kHasRefs) {
      field.remap = [member](void* self, const RefRemap& remap) {
        FieldTraits<F>::Remap(static_cast<C*>(self)->*member, remap);
      };
    }
    m_info.fields.push_back(std::move(field));
    return *this;
  }

  template <class R>
  TypeBuilder& Op(std::string name, R (C::*fn)()) {
    m_info.operations.push_back({std::move(name), false, [fn](void* self, const nlohmann::json*) {
                                   (static_cast<C*>(self)->*fn)();
                                 }});
    return *this;
  }

  template <class R, class A>
  TypeBuilder& Op(std::string name, R (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    m_info.operations.push_back({std::move(name), true,
                                 [fn](void* self, const nlohmann::json* arg) {
                                   Arg value{};
                                   if (arg) value = arg->get<Arg>();
                                   (static_cast<C*>(self)->*fn)(value);
                                 },
                                 [](const nlohmann::json& arg) {
                                   try {
                                     (void)arg.get<Arg>();
                                     return true;
                                   } catch (const nlohmann::json::exception&) {
                                     return false;
                                   }
                                 }});
    return *this;
  }

 private:
  TypeInfo& m_info;
};

class TypeRegistry {
 public:
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();
  // Builds and registers the type of a component class (used by NIMBORA_REGISTER_COMPONENT).
  template <class C, class Base>
  static const TypeInfo& Build(std::string name);
  // Called by a program's registration entry once every library type is registered. In debug
  // builds a type first built after that was left out of its library's entry: the program stops.
  static void MarkComplete();
  static bool IsComplete();

 private:
  static TypeInfo& Add(std::unique_ptr<TypeInfo> info);
};

// Registers the listed component types (the entries' building block).
template <class... Cs>
void RegisterTypes() {
  (Cs::StaticType(), ...);
}

template <class C, class Base>
const TypeInfo& TypeRegistry::Build(std::string name) {
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->base = &Base::StaticType();
  if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
    info->create = [] { return std::unique_ptr<Component>(new C()); };
  }
  info->self = [](Component* c) -> void* { return static_cast<C*>(c); };
  if constexpr (requires(TypeBuilder<C> & b) { C::Reflect(b); }) {
    TypeBuilder<C> builder(*info);
    C::Reflect(builder);
  }
  return Add(std::move(info));
}

// The field table of a plain record, built on first use.
template <class R>
const TypeInfo& RecordType() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = "record";
    TypeBuilder<R> builder(t);
    R::Reflect(builder);
    return t;
  }();
  return info;
}

// Copies the value of every declared field of source onto target (same type).
void CopyFields(Component& target, const Component& source);
nlohmann::json DumpFields(const Component& component);

}  // namespace engine

#define NIMBORA_COMPONENT(Type)                        \
 public:                                               \
  static const ::engine::TypeInfo& StaticType();       \
  const ::engine::TypeInfo& GetType() const override { \
    return StaticType();                               \
  }                                                    \
                                                       \
 private:

#define NIMBORA_REGISTER_CONCAT_INNER(a, b) a##b
#define NIMBORA_REGISTER_CONCAT(a, b) NIMBORA_REGISTER_CONCAT_INNER(a, b)
#define NIMBORA_REGISTER_COMPONENT(Type, Name, Base)                                         \
  const ::engine::TypeInfo& Type::StaticType() {                                             \
    static const ::engine::TypeInfo& info = ::engine::TypeRegistry::Build<Type, Base>(Name); \
    return info;                                                                             \
  }

// For a program's own object files, which are always linked: registers before main runs.
#define NIMBORA_REGISTER_LOCAL_COMPONENT(Type, Name, Base)                                                 \
  NIMBORA_REGISTER_COMPONENT(Type, Name, Base)                                                             \
  namespace {                                                                                              \
  [[maybe_unused]] const bool NIMBORA_REGISTER_CONCAT(kRegistered, __LINE__) = (Type::StaticType(), true); \
  }
