/*
 * Vets a web address by hand and passes it to one process-wide opener. OpenURL asks WhyNotWebUrl
 * for a reason to refuse and calls the opener only when that reason is empty, so the openers do no
 * checking of their own. The desktop opener forks twice and learns through a pipe whether its
 * program started.
 */
#include "engine/services/url_opener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr size_t kMaxUrlBytes = 8192;

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Built on first use, so it does not depend on static initialization order. It holds an opener
// from the start, and SetUrlOpener never stores null, which lets CurrentUrlOpener dereference it
// unchecked.
std::unique_ptr<UrlOpener>& Installed() {
  static std::unique_ptr<UrlOpener> opener = std::make_unique<RecordingUrlOpener>();
  return opener;
}

}  // namespace

std::string WhyNotWebUrl(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (url.size() > kMaxUrlBytes)
    return "the address is longer than " + std::to_string(kMaxUrlBytes) + " bytes";
  for (const char c : url) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and refused
    // as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return "the address holds a space or a control character";
  }
  // scheme = letter *(letter / digit / "+" / "-" / "."), then ':'
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(url[0]))
    return "the address has no scheme";
  for (size_t i = 1; i < colon; ++i) {
    const char c = url[i];
    if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
      return "the address has no scheme";
  }
  const std::string scheme = Lower(url.substr(0, colon));
  if (scheme != "http" && scheme != "https") return "the scheme '" + scheme + "' is not http or https";
  const std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return "the address has no '//' after its scheme";
  std::string_view authority = rest.substr(2);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority = authority.substr(at + 1);
  if (authority.empty()) return "the address has no host";
  // A bracketed IPv6 host has colons of its own, so "[::1]:80" is cut after the bracket. Without a
  // closing bracket, npos + 1 wraps to 0 and the host comes out empty, which is refused.
  const std::string_view host = authority.front() == '[' ? authority.substr(0, authority.find(']') + 1)
                                                         : authority.substr(0, authority.find(':'));
  if (host.empty()) return "the address has no host";
  return {};
}

bool OpenURL(std::string_view url) {
  if (const std::string why = WhyNotWebUrl(url); !why.empty()) {
    Log::Error("Refused to open the address \"" + std::string(url) + "\": " + why);
    return false;
  }
  return CurrentUrlOpener().Open(std::string(url));
}

UrlOpener& CurrentUrlOpener() {
  return *Installed();
}

// The previous opener is destroyed here, so a reference from CurrentUrlOpener must not be kept
// across this call.
void SetUrlOpener(std::unique_ptr<UrlOpener> opener) {
  Installed() = opener ? std::move(opener) : std::make_unique<RecordingUrlOpener>();
}

bool DesktopUrlOpener::Open(const std::string& url) {
  // Everything the children need is made before fork: after it only async-signal-safe calls.
  std::vector<char*> argv = {const_cast<char*>(m_program.c_str()), const_cast<char*>(url.c_str()), nullptr};
  int report[2];
  // Close-on-exec is how success is reported: a successful exec closes the opener's write end, and
  // the parent reads end of file.
  if (pipe2(report, O_CLOEXEC) != 0) {
    Log::Error(std::string("Could not open the address: no pipe: ") + std::strerror(errno));
    return false;
  }
  const pid_t child = fork();
  if (child < 0) {
    // Saved first, because close may overwrite errno.
    const int error = errno;
    close(report[0]);
    close(report[1]);
    Log::Error(std::string("Could not open the address: fork failed: ") + std::strerror(error));
    return false;
  }
  if (child == 0) {
    // The middle child exits at once, so the opener is adopted by init and never left a zombie.
    close(report[0]);
    const pid_t opener = fork();
    if (opener == 0) {
      const int devNull = open("/dev/null", O_RDONLY);
      if (devNull >= 0) dup2(devNull, STDIN_FILENO);
      execvp(argv[0], argv.data());
      const int error = errno;
      [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
      // _exit skips the exit handlers and stdio buffers inherited from the parent, which exit
      // would run and flush a second time.
      _exit(127);
    }
    _exit(opener < 0 ? 1 : 0);
  }
  // While the parent held its own write end, the read below would never see end of file.
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes on a successful exec; an errno arrives when exec failed.
  int execError = 0;
  ssize_t got;
  do {
    got = read(report[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  // The middle child exits with 1 when the second fork failed; then no opener exists to write an
  // errno.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Log::Error("Could not open the address: the opener could not be started");
    return false;
  }
  if (got == static_cast<ssize_t>(sizeof execError)) {
    Log::Error("Could not open the address: could not run '" + m_program + "': " + std::strerror(execError));
    return false;
  }
  // Means that the program was started, not that a page was shown.
  return true;
}

}  // namespace engine
