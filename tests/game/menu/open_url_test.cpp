/*
 * Clicks a real button bound by name to the link's operation and checks that only http and https
 * addresses are passed on, while others end in one logged error. A recorder stands in for the
 * global opener, so no browser is started.
 */
#include "game/menu/open_url.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/url_opener.h"
#include "engine/ui/button.h"

using namespace engine;

namespace {

class OpenURLTest : public ::testing::Test {
 protected:
  OpenURLTest() {
    auto recorder = std::make_unique<RecordingUrlOpener>();
    // Taken before the move, because the recorder then belongs to the global opener. The pointer
    // is good until the destructor resets that opener, which also keeps the recorder from reaching
    // later tests.
    recording = recorder.get();
    SetUrlOpener(std::move(recorder));
    SceneObject* object = SceneObject::Create("WebsiteButton");
    button = object->AddComponent<Button>();
    link = object->AddComponent<::OpenURL>();
    // As the scene binds it: the button's click runs the link's operation.
    button->onClick.contentListeners().push_back({link, "OpenURLOnClick", nullptr});
  }
  ~OpenURLTest() override { SetUrlOpener(nullptr); }

  Engine engine;
  RecordingUrlOpener* recording = nullptr;
  Button* button = nullptr;
  ::OpenURL* link = nullptr;
};

}  // namespace

TEST_F(OpenURLTest, AClickOpensAWebAddressAndRefusesEveryOtherScheme) {
  const struct {
    const char* address;
    bool opened;
  } cases[] = {{"https://nimbora.example/about", true},
               {"http://nimbora.example", true},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"mailto:team@nimbora.example", false},
               {"nimbora.example", false},
               {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // A new capture in each row, so that an earlier row's error is not counted again. The recorder
    // does keep its list, hence the size taken before the click.
    LogCapture log;
    const size_t before = recording->opened().size();
    link->websiteAddress = c.address;
    button->Click();
    if (c.opened) {
      ASSERT_EQ(recording->opened().size(), before + 1);
      EXPECT_EQ(recording->opened().back(), c.address);
      EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    } else {
      EXPECT_EQ(recording->opened().size(), before);
      ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
      EXPECT_NE(log.Messages(LogLevel::Error).front().find(c.address), std::string::npos)
          << "the refusal names the address";
    }
  }
}
