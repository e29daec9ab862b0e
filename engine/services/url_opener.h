#pragma once
// Opening web addresses in the user's browser. Only http and https addresses are opened: any
// other scheme (file:, javascript:, a bare path) is refused with a logged error. Where they go
// is a replaceable opener: the desktop front end installs the system one, everything else
// (headless runs, tests) keeps the recording one, so no browser ever starts unasked.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands a checked address on; false (with a logged error) when it could not be handed on.
  virtual bool Open(const std::string& url) = 0;
};

// Runs the desktop's opener (xdg-open) with the address as its one argument, never through a
// shell, and does not wait for it: the opener is detached and reaped at once.
class DesktopUrlOpener final : public UrlOpener {
 public:
  explicit DesktopUrlOpener(std::string program = "xdg-open") : m_program(std::move(program)) {}
  bool Open(const std::string& url) override;

 private:
  std::string m_program;
};

// Keeps every address it was given, in order.
class RecordingUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    m_opened.push_back(url);
    return true;
  }
  const std::vector<std::string>& opened() const { return m_opened; }

 private:
  std::vector<std::string> m_opened;
};

// Empty when url is an http or https address with a host, else why it is not.
std::string WhyNotWebUrl(std::string_view url);

// Checks the address and hands it to the installed opener; false when refused or not opened.
bool OpenURL(std::string_view url);

// The opener OpenURL uses, process-wide. Setting null goes back to a fresh recording opener.
UrlOpener& CurrentUrlOpener();
void SetUrlOpener(std::unique_ptr<UrlOpener> opener);

}  // namespace engine
