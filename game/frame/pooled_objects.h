#pragma once
// PooledObjects: inside a theme's level data, a template of a level part's object and how many
// copies of it to make in advance.

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"

struct PooledObjects {
  // Far more copies than the parts of a run have out at once (the shipped themes ask for 96 at
  // most); an amount beyond it is a slip of the keyboard that would make millions of copies
  // when the first run begins.
  static constexpr int k_MaxAmount = 1000;

  engine::Ref<engine::SceneObject> LevelPartObject;
  int amount = 0;

  static void Reflect(engine::TypeBuilder<PooledObjects>& t) {
    t.Field("LevelPartObject", &PooledObjects::LevelPartObject).Field("amount", &PooledObjects::amount);
  }

  // "" when amount is a number of copies a pool can make in advance, else what is wrong with it.
  static std::string AmountFault(int amount) {
    if (amount >= 0 && amount <= k_MaxAmount) return "";
    return "the copies made in advance must be from 0 to " + std::to_string(k_MaxAmount) + ", found " +
           std::to_string(amount);
  }
};

// Content that asks a pool for an amount out of range is refused where it is read.
template <>
struct engine::FieldTraits<PooledObjects> {
  static constexpr bool kHasRefs = true;
  static void Load(PooledObjects& v, const nlohmann::json& j, LoadContext& ctx) {
    field_detail::LoadRecord(RecordType<PooledObjects>(), &v, j, ctx);
    if (const std::string fault = PooledObjects::AmountFault(v.amount); !fault.empty()) {
      FieldScope scope(ctx, "amount");
      ctx.Fail(fault);
    }
  }
  static nlohmann::json Dump(const PooledObjects& v) {
    return field_detail::DumpRecord(RecordType<PooledObjects>(), &v);
  }
  static void Copy(PooledObjects& target, const PooledObjects& source) {
    field_detail::CopyRecord(RecordType<PooledObjects>(), &target, &source);
  }
  static void Remap(PooledObjects& v, const RefRemap& remap) {
    field_detail::RemapRecord(RecordType<PooledObjects>(), &v, remap);
  }
};
