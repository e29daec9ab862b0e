// "nimbora content list" on the shipped content names the whole cast, as the shop will sell it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_program.h"

TEST(CastListTest, ListsEveryShippedCharacterAndAccessory) {
  // A build without the command-line program skips this test instead of failing it.
  if (!std::filesystem::exists(test::ProgramPath())) GTEST_SKIP() << "no nimbora program";
  const test::ProgramResult result =
      test::RunProgram(std::string("--content '") + NIMBORA_CONTENT_DIR + "' content list --json");
  ASSERT_EQ(result.status, 0) << result.output;
  // The last argument turns parse exceptions off: bad output gives a discarded value, and the
  // check below can then print what the program wrote.
  const nlohmann::json listed = nlohmann::json::parse(result.output, nullptr, false);
  ASSERT_FALSE(listed.is_discarded()) << result.output;
  const auto has = [&](const char* list, const std::string& name) {
    const auto& names = listed[list];
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  // These names are a minimum, matched in full and in any order, so a new character does not break
  // the test.
  for (const char* name : {"Ad", "Vude", "Vo Riva", "Zizur", "Zeda Dar", "Vu Dudoze", "Dodu"})
    EXPECT_TRUE(has("characters", name)) << name;
  // At least ten accessories, of which only the four below are checked by name.
  EXPECT_GE(listed["accessories"].size(), 10u);
  for (const char* name : {"Crown", "Party Hat", "Umbrella", "Flipper"})
    EXPECT_TRUE(has("accessories", name)) << name;
}
