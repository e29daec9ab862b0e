#pragma once
// Named pipes for tests of readers that must not wait on one: a reader blocked in opening or
// reading a pipe would hang the suite, so it is run on another thread, and when it has not
// finished in time the pipe's write end is opened and closed, which lets the reader go on.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <utility>

namespace test {

inline void MakeNamedPipe(const std::string& path) {
  if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make the named pipe " + path);
}

// Runs read() and says whether it finished within the wait. A reader that did not is released
// as described above before the call returns, so the caller can fail the test and go on.
template <class Read>
bool FinishesWithin(std::chrono::seconds wait, const std::string& pipe, Read&& read) {
  std::future<void> reader = std::async(std::launch::async, std::forward<Read>(read));
  if (reader.wait_for(wait) == std::future_status::ready) {
    reader.get();
    return true;
  }
  while (reader.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) ::close(writer);
  }
  return false;
}

}  // namespace test
