/*
 * Checks which addresses OpenURL lets through and how DesktopUrlOpener runs its program. The
 * fixture swaps a recording opener in through SetUrlOpener, so its tests can read back what passed
 * the checks. The other tests build a DesktopUrlOpener directly and give it a real script or a
 * path that does not exist.
 */
#include "engine/services/url_opener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {

class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto recorder = std::make_unique<RecordingUrlOpener>();
    // Read before the move, which leaves recorder empty. It must not be used after TearDown has
    // replaced the opener.
    recording = recorder.get();
    SetUrlOpener(std::move(recorder));
  }
  void TearDown() override { SetUrlOpener(nullptr); }

  RecordingUrlOpener* recording = nullptr;
};

struct UrlCase {
  const char* url;
  bool opened;
};

}  // namespace

TEST_F(UrlOpenerTest, OpensOnlyHttpAndHttpsAddressesWithAHost) {
  // The refused rows include near misses: a scheme without slashes, a port or a user without a
  // host, and a space or a line break inside an address that is otherwise fine.
  const UrlCase cases[] = {
      {"https://nimbora.example/privacy", true},
      {"http://nimbora.example", true},
      {"HTTPS://Nimbora.example/a?b=c#d", true},
      {"https://user@[::1]:8080/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://nimbora.example/", false},
      {"httpx://nimbora.example/", false},
      {"https:nimbora.example", false},
      {"https://", false},
      {"https://:443/", false},
      {"https://user@/", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"", false},
      {"https://nimbora.example/a b", false},
      {"https://nimbora.example/\nrm", false},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.url);
    // A new capture for each row, so that the count covers this address alone.
    LogCapture log;
    EXPECT_EQ(OpenURL(c.url), c.opened);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), c.opened ? 0u : 1u);
  }
  // Accepted addresses arrive in call order and unchanged, capitals included.
  EXPECT_EQ(recording->opened(),
            (std::vector<std::string>{"https://nimbora.example/privacy", "http://nimbora.example",
                                      "HTTPS://Nimbora.example/a?b=c#d", "https://user@[::1]:8080/"}));
}

TEST_F(UrlOpenerTest, RefusalNamesTheAddressAndTheReason) {
  LogCapture log;
  EXPECT_FALSE(OpenURL("file:///etc/passwd"));
  EXPECT_EQ(
      log.Messages(LogLevel::Error),
      (std::vector<std::string>{
          "Refused to open the address \"file:///etc/passwd\": the scheme 'file' is not http or https"}));
}

// The desktop opener runs a program with the address as one argument: a fake opener script
// records what it received, which shows that no shell ever reads the address.
TEST(DesktopUrlOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
  const test::TempFolder folder("opener");
  const std::filesystem::path script = folder.path() / "opener.sh";
  const std::filesystem::path out = folder.path() / "received";
  // The script writes the argument count and the first argument to a .tmp file and then renames
  // it. The final name thus appears only once the content is complete, and the wait below cannot
  // read half of it.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << ".tmp'\nmv '"
                        << out.string() << ".tmp' '" << out.string() << "'\n";
  ::chmod(script.c_str(), 0755);

  DesktopUrlOpener opener(script.string());
  // A shell would act on $( ), ; and & and drop the quotes, so the text would not arrive whole.
  const std::string url = "https://nimbora.example/?q=$(touch%20x);echo&x='1'";
  ASSERT_TRUE(opener.Open(url));
  // The opener runs detached: wait for its file without timing anything.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) ::usleep(10000);
  // The wait ends after 500 polls of 10 ms, about five seconds. If the file never came, received
  // stays empty and the comparison fails.
  std::ifstream in(out);
  std::string received((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(received, "1|" + url);
}

TEST(DesktopUrlOpener, MissingProgramIsAnErrorNotASuccess) {
  DesktopUrlOpener opener("/nonexistent/nimbora-opener");
  LogCapture log;
  EXPECT_FALSE(opener.Open("https://nimbora.example/"));
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{"Could not open the address: could not run "
                                      "'/nonexistent/nimbora-opener': No such file or directory"}));
}
