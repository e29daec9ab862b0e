/*
 * Ties each object to a shared handle that its destructor clears, so a surviving Ref reads as
 * empty.
 */
#include "engine/core/object.h"

#include "engine/core/callback_guard.h"

namespace engine {
namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : m_handle(std::make_shared<ObjectHandle>()), m_instanceId(g_nextInstanceId++) {
  m_handle->target = this;
}

Object::~Object() {
  m_handle->target = nullptr;
  guard_detail::OwnerScope::ForgetDestroyed(this);
}

}  // namespace engine
