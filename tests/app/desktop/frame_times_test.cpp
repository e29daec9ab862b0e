/*
 * Checks the figures drawn from recorded frame times, first on plain lists through Summarise, then
 * on a FrameTimes filled by Add. Each added frame holds a step time and a drawing time, which are
 * summarised apart, written as CSV rows and put into a text report.
 */
#include "app/desktop/frame_times.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_folder.h"

using app::FrameTimes;
using app::FrameTimeSummary;

TEST(FrameTimes, SummariesTakeTheMeanTheNearestRankPercentileTheWorstAndTheFramesOverBudget) {
  // The mean is (99 * 5 + 40) / 100 = 5.35. The 95th smallest of the hundred is still 5.0, so only
  // the worst shows the 40.
  std::vector<double> oneSlow(99, 5.0);
  oneSlow.push_back(40.0);
  const struct {
    const char* what;
    std::vector<double> ms;
    FrameTimeSummary expected;
  } cases[] = {
      {"no frames", {}, {0, 0.0, 0.0, 0.0, 0}},
      {"one frame", {4.0}, {1, 4.0, 4.0, 4.0, 0}},
      {"twenty frames out of order: the 19th smallest is the percentile",
       {20, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
       {20, 10.5, 19.0, 20.0, 4}},
      {"exactly the budget is not over it",
       {1000.0 / 60.0, 16.7, 2.0},
       {3, (1000.0 / 60.0 + 18.7) / 3, 16.7, 16.7, 1}},
      {"one slow frame in a hundred shows in the worst, not the percentile",
       oneSlow,
       {100, 5.35, 5.0, 40.0, 1}},
  };
  for (const auto& c : cases) {
    // The budget is one frame at 60 a second, about 16.67 ms. Of the times 1 to 20, those from 17
    // to 20 are over it, which makes 4.
    const FrameTimeSummary s = FrameTimes::Summarise(c.ms);
    EXPECT_EQ(s.frames, c.expected.frames) << c.what;
    // The mean is a rounded sum, so it gets a tolerance; the percentile and the worst are times
    // taken from the list.
    EXPECT_NEAR(s.meanMs, c.expected.meanMs, 1e-9) << c.what;
    EXPECT_DOUBLE_EQ(s.p95Ms, c.expected.p95Ms) << c.what;
    EXPECT_DOUBLE_EQ(s.maxMs, c.expected.maxMs) << c.what;
    EXPECT_EQ(s.overBudget, c.expected.overBudget) << c.what;
  }
}

TEST(FrameTimes, WritesALinePerFrameAndSummarisesStepAndDrawingApart) {
  FrameTimes times;
  times.Add(10.0, 4.0);
  times.Add(20.0, 6.5);
  EXPECT_EQ(times.Step().maxMs, 20.0);
  EXPECT_EQ(times.Draw().maxMs, 6.5);
  EXPECT_EQ(times.Step().overBudget, 1);
  EXPECT_EQ(times.Draw().overBudget, 0);

  test::TempFolder folder("frame-times");
  const std::string path = (folder.path() / "times.csv").string();
  std::string error;
  ASSERT_TRUE(times.Write(path, error)) << error;
  std::ifstream in(path);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(text, "frame,step_ms,draw_ms\n1,10.000,4.000\n2,20.000,6.500\n");

  // Write does not create the folder above the file: it returns false and names the path in the
  // error.
  EXPECT_FALSE(times.Write((folder.path() / "missing" / "times.csv").string(), error));
  EXPECT_NE(error.find("missing/times.csv"), std::string::npos) << error;

  const std::string report = times.Report();
  EXPECT_NE(report.find("frame step: 2 frames, mean 15.00 ms"), std::string::npos) << report;
  EXPECT_NE(report.find("drawing: 2 frames, mean 5.25 ms"), std::string::npos) << report;
}
