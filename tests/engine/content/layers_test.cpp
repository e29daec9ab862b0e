#include <gtest/gtest.h>

#include "engine/content/layers.h"
#include "engine/reflect/content_error.h"
#include "support/temp_content.h"

using namespace engine;
using test::TempContent;

TEST(Layers, EngineNamesOnlyDefaultAndUI) {
  TempContent content;
  Layers::EnsureLoaded();  // no layers.json: the engine's names
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  EXPECT_EQ(Layers::NameToLayer("Coin"), -1);
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  // An unnamed layer and a number outside the range both give an empty name, and an unknown name
  // gives -1, so callers can ask without checking the range first.
  EXPECT_EQ(Layers::LayerToName(1), "");
  EXPECT_EQ(Layers::LayerToName(32), "");
  EXPECT_EQ(Layers::LayerToName(-1), "");
}

TEST(Layers, ContentNamesItsLayersBesideTheEngineOnes) {
  TempContent content;
  content.Write("layers.json", R"({"8": "Coin", "31": "Far"})");
  Layers::Load(content.root());
  const std::pair<const char*, int> kNamed[] = {{"Coin", 8}, {"Far", 31}, {"Default", 0}, {"UI", 5}};
  for (const auto& [name, layer] : kNamed) {
    EXPECT_EQ(Layers::NameToLayer(name), layer) << name;
    EXPECT_EQ(Layers::LayerToName(layer), name);
  }
  Layers::Reset();
  EXPECT_EQ(Layers::NameToLayer("Coin"), -1);
}

TEST(Layers, BrokenFileIsRefusedAndKeepsTheNamesKnownBefore) {
  TempContent content;
  content.Write("layers.json", R"({"8": "Coin"})");
  Layers::EnsureLoaded();
  // Each file is paired with the key its error must name. For the repeated name that is "9", the
  // second use, since "8" was fine when it was read.
  const char* kBroken[][2] = {
      {R"({"0": "Ground"})", "0"},             // renames an engine layer
      {R"({"32": "Far"})", "32"},              // out of range
      {R"({"eight": "Coin"})", "eight"},       // not a number
      {R"({"8": "Coin", "9": "Coin"})", "9"},  // one name twice
      {R"({"9": 4})", "9"},                    // not a name
  };
  for (const auto& [text, field] : kBroken) {
    content.Write("layers.json", text);
    try {
      Layers::Load(content.root());
      ADD_FAILURE() << text;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), content.Path("layers.json"));
      EXPECT_EQ(e.field(), field) << text;
    }
    // Coin must still be 8 after every refusal. Files such as {"32": "Far"} do not mention Coin at
    // all, so a loader that cleared the table before checking the new file would fail here.
    EXPECT_EQ(Layers::NameToLayer("Coin"), 8) << text;
  }
}
