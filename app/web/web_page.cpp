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

void Notice(const std::string& text) {
  EM_ASM(
      {
        if (Module.nimboraNotice) Module.nimboraNotice(UTF8ToString($0));
      },
      text.c_str());
}

bool Phone() {
  return EM_ASM_INT({ return Module.nimboraPhone && Module.nimboraPhone() ? 1 : 0; }) != 0;
}

FullscreenState Fullscreen() {
  const int bits =
      EM_ASM_INT({ return Module.nimboraFullscreenState ? Module.nimboraFullscreenState() : 0; });
  return FullscreenState{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

void AskFullscreen(bool on) {
  EM_ASM(
      {
        if (Module.nimboraAskFullscreen) Module.nimboraAskFullscreen($0 != 0);
      },
      on ? 1 : 0);
}

long long AddressNumber(const char* name, long long fallback) {
  // The page reads its address (app/web/shell.html): -1 when the option is not a whole number.
  const double value = EM_ASM_DOUBLE({ return Module.nimboraAddressNumber(UTF8ToString($0)); }, name);
  return value >= 0 ? static_cast<long long>(value) : fallback;
}

}  // namespace app::page
