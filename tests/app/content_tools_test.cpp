// "nimbora content list", "render-part" and "sheet", run as a content author would run them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/png_decoder.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

const std::string kTestContent = std::string(NIMBORA_SOURCE_DIR) + "/tests/content";

class ContentToolsTest : public ::testing::Test {
 protected:
  // The folder name holds the process id, so test programs running side by side do not write into
  // each other's output. Tests within one process can share the name, because TearDown removes the
  // folder after each of them.
  void SetUp() override {
    if (!fs::exists(test::ProgramPath())) GTEST_SKIP() << "no nimbora program at " << test::ProgramPath();
    m_out = fs::temp_directory_path() / ("nimbora-tools-" + std::to_string(::getpid()));
    fs::create_directories(m_out);
  }
  void TearDown() override { fs::remove_all(m_out); }
  std::string Out(const std::string& name) const { return (m_out / name).string(); }

 private:
  fs::path m_out;
};

struct PictureSize {
  int width = 0, height = 0;
};

// The size of a PNG file from its header; zero when the file is no PNG.
PictureSize SizeOfPng(const std::string& path) {
  // 24 bytes reach just to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
  // type, then width and height with 4 each. A shorter file fails the read and gives zero. The
  // letters checked are a sample of the signature and of the IHDR chunk type, not all of them.
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[2] != 'N' ||
      header[12] != 'I' || header[15] != 'R')
    return {};
  // PNG stores numbers with the highest byte first: the bytes 0, 0, 3, 0 make 3 << 8 = 768.
  const auto big = [&](int at) {
    return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
  };
  return {big(16), big(20)};
}

}  // namespace

TEST_F(ContentToolsTest, ListPrintsEveryThemeWithItsPartsPerStage) {
  // With no folder given, the program lists its default content, which must include the canyon.
  const test::ProgramResult result = test::RunProgram("content list --json");
  ASSERT_EQ(result.status, 0) << result.output;
  const nlohmann::json listed = nlohmann::json::parse(result.output, nullptr, false);
  ASSERT_FALSE(listed.is_discarded()) << result.output;
  ASSERT_TRUE(listed["characters"].is_array());
  ASSERT_TRUE(listed["accessories"].is_array());
  bool canyon = false;
  for (const auto& theme : listed["themes"]) {
    ASSERT_EQ(theme["stages"].size(), 6u) << theme.dump();
    // The first stage may have one part fewer than the five that each later stage needs.
    EXPECT_GE(theme["stages"][0].get<int>(), 4) << theme.dump();
    for (size_t k = 1; k < 6; ++k) EXPECT_GE(theme["stages"][k].get<int>(), 5) << theme.dump();
    canyon = canyon || theme["name"] == "The Great Canyon";
  }
  EXPECT_GE(listed["themes"].size(), 2u);
  EXPECT_TRUE(canyon) << result.output;
}

TEST_F(ContentToolsTest, ListReadsTheGivenContentFolder) {
  const test::ProgramResult result = test::RunProgram("--content '" + kTestContent + "' content list --json");
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(
      nlohmann::json::parse(result.output),
      nlohmann::json::parse(
          R"({"themes":[{"name":"Test Shaft","stages":[6,6,6,6,6,6]}],"characters":["Diver"],"accessories":[]})"));
}

#if NIMBORA_DESKTOP
TEST_F(ContentToolsTest, RenderPartDrawsThePartAtItsLength) {
  const std::string png = Out("part.png");
  const test::ProgramResult result =
      test::RunProgram("content render-part 'The Great Canyon' stage0_single_rock --out '" + png + "'");
  ASSERT_EQ(result.status, 0) << result.output;
  // 28 units of shaft across, the part's 40 units and 2 above and below, at 24 pixels a unit.
  std::ifstream in(png, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine::DecodedImage picture;
  std::string error;
  ASSERT_TRUE(engine::DecodePng(bytes, picture, error)) << error;
  EXPECT_EQ(picture.width, 28 * 24);
  EXPECT_EQ(picture.height, 44 * 24);
  const auto pixel = [&](float x, float y) {
    const size_t at =
        (static_cast<size_t>((2.0f - y) * 24) * picture.width + static_cast<size_t>((x + 14.0f) * 24)) * 4;
    return std::vector<int>{picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]};
  };
  EXPECT_EQ(pixel(0.0f, -5.0f), (std::vector<int>{0x8a, 0x4a, 0x32}));  // the top rock, as the game draws it
  EXPECT_EQ(pixel(0.0f, -37.0f), (std::vector<int>{255, 40, 200}));     // the pickup point's cross
  EXPECT_EQ(pixel(0.0f, 0.0f), (std::vector<int>{255, 255, 255}));      // the part's top edge
}

TEST_F(ContentToolsTest, RenderPartNamesWhatItCannotFind) {
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"'No Such Theme' stage0_single_rock", "no theme named 'No Such Theme'"},
      {"'The Great Canyon' stage9_nothing", "theme 'The Great Canyon' has no level part 'stage9_nothing'"},
  };
  // Each failure must give status 1, name what was missing and leave no picture behind.
  for (const auto& c : cases) {
    const test::ProgramResult result =
        test::RunProgram(std::string("content render-part ") + c.arguments + " --out '" + Out("x.png") + "'");
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(Out("x.png")));
  }
}

TEST_F(ContentToolsTest, SheetDrawsEveryPartOfATheme) {
  const std::string png = Out("sheet.png");
  const test::ProgramResult result = test::RunProgram("content sheet 'Frozen Falls' --out '" + png + "'");
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("parts of Frozen Falls in 6 stages"), std::string::npos) << result.output;
  // The header is enough here, as only the size is checked. The limits come to 1120 and 960
  // pixels, and a file that is no PNG has size zero and fails both.
  const PictureSize size = SizeOfPng(png);
  EXPECT_GT(size.width, 5 * 28 * 8);   // at least five parts side by side in a stage's row
  EXPECT_GT(size.height, 6 * 20 * 8);  // six rows of parts at least 20 units long
}
#endif
