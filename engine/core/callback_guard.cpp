/*
 * Turns an exception that escaped a callback into one log line and a count. The guard template in
 * the header catches it and passes it here with the owner, which may be null by then.
 */
#include "engine/core/callback_guard.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"

namespace engine {
namespace {

long g_failures = 0;

// An exception_ptr can't be inspected directly, so it is thrown again and sorted by the catch
// clauses.
std::string Describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(std::move(error));
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

// "Update of GameManager on 'Main/Manager'", or the object's own name for others.
std::string Where(const Object* context, std::string_view callback, bool wasDestroyed) {
  // Components are tried first because they are objects too and would otherwise lose their type
  // name in the message.
  std::string where(callback);
  if (const auto* component = dynamic_cast<const Component*>(context)) {
    where += " of " + component->GetType().name + " on '" + component->sceneObject().Path() + "'";
  } else if (context) {
    where += " on '" + context->DisplayName() + "'";
  } else if (wasDestroyed) {
    where += " of a component that the call destroyed";
  }
  return where;
}

}  // namespace

const Object* CurrentCallbackOwner() {
  const guard_detail::OwnerScope* scope = guard_detail::OwnerScope::Current();
  return scope ? scope->context() : nullptr;
}

void ReportCallbackFailure(const Object* context, std::string_view callback, std::exception_ptr error,
                           bool wasDestroyed) noexcept {
  // Counted before the message is built, so the count holds even when building or logging it
  // throws.
  ++g_failures;
  try {
    Log::Error("Exception in " + Where(context, callback, wasDestroyed) + ": " + Describe(std::move(error)),
               context);
  } catch (...) {
    // Out of memory while logging: the count above still tells the runner something went wrong.
  }
}

long CallbackFailureCount() {
  return g_failures;
}

}  // namespace engine
