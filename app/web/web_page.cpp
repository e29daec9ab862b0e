#include "app/web/web_page.h"

#include <emscripten.h>

namespace app::page {

void Started() {
  EM_ASM({
    if (Module.nimboraStarted) Module.nimboraStarted();
  });
}

void Fail(const std::string& message) {
  EM_ASM(
      {
        if (Module.nimboraFail) Module.nimboraFail(UTF8ToString($0));
      },
      message.c_str());
}

void KeepData() {
  EM_ASM({
    if (Module.nimboraKeepData) Module.nimboraKeepData();
  });
}

bool Touched() {
  return EM_ASM_INT({ return Module.nimboraTouched ? 1 : 0; }) != 0;
}

bool StorageKept() {
  return EM_ASM_INT({ return Module.nimboraStorageKept ? 1 : 0; }) != 0;
}

long long AddressNumber(const char* name, long long fallback) {
  // The page reads its address (app/web/shell.html): -1 when the option is not a whole number.
  const double value = EM_ASM_DOUBLE({ return Module.nimboraAddressNumber(UTF8ToString($0)); }, name);
  return value >= 0 ? static_cast<long long>(value) : fallback;
}

}  // namespace app::page
