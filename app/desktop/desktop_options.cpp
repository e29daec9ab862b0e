#include "app/desktop/desktop_options.h"

#include <CLI/CLI.hpp>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "app/cli/number_checks.h"
#include "app/session_limits.h"

namespace app {
namespace {

constexpr int kMinWindowPixels = 64;
constexpr int kMaxWindowPixels = kMaxScreenPixels;
constexpr int64_t kMaxFrame = std::numeric_limits<int>::max();

// The two whole numbers on either side of the first `separator` of `text`, each within its range.
std::optional<std::pair<int, int>> WholePair(std::string_view text, char separator, int64_t low,
                                             int64_t high) {
  const size_t at = text.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  const std::optional<int64_t> first = ParseWholeNumber(text.substr(0, at), low, high);
  const std::optional<int64_t> second = ParseWholeNumber(text.substr(at + 1), low, high);
  if (!first || !second) return std::nullopt;
  return std::pair{static_cast<int>(*first), static_cast<int>(*second)};
}

// FRAME:X,Y, with X,Y a window pixel.
std::optional<DesktopOptions::Tap> FramePixel(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::optional<int64_t> frame = ParseWholeNumber(text.substr(0, colon), 0, kMaxFrame);
  const auto pixel = WholePair(text.substr(colon + 1), ',', 0, kMaxWindowPixels);
  if (!frame || !pixel) return std::nullopt;
  return DesktopOptions::Tap{static_cast<int>(*frame), pixel->first, pixel->second};
}

std::string FramePixelRule() {
  return "whole numbers, a frame from 0 to " + std::to_string(kMaxFrame) + " and pixels from 0 to " +
         std::to_string(kMaxWindowPixels);
}

}  // namespace

void AddDesktopOptions(CLI::App& program, DesktopOptions& options) {
  program
      .add_option_function<std::string>(
          "--window",
          [&options](const std::string& size) {
            const auto pixels = WholePair(size, 'x', kMinWindowPixels, kMaxWindowPixels);
            if (!pixels)
              throw CLI::ValidationError("--window", "'" + size +
                                                         "' is not WIDTHxHEIGHT in whole pixels from " +
                                                         std::to_string(kMinWindowPixels) + " to " +
                                                         std::to_string(kMaxWindowPixels));
            options.width = pixels->first;
            options.height = pixels->second;
            options.sizeGiven = true;
          },
          "Size of the window, WIDTHxHEIGHT (default: the size it had last time, at first 540x960)")
      ->type_name("WxH");
  program.add_flag("--fullscreen", options.fullscreen, "Fill the screen (F11 switches while playing)");
  program
      .add_option_function<std::vector<std::string>>(
          "--tap",
          [&options](const std::vector<std::string>& taps) {
            for (const std::string& text : taps) {
              const std::optional<DesktopOptions::Tap> tap = FramePixel(text);
              if (!tap)
                throw CLI::ValidationError("--tap", "'" + text + "' is not FRAME:X,Y in " + FramePixelRule());
              options.taps.push_back(*tap);
            }
          },
          "Tap the window at pixel X,Y at the start of frame FRAME (repeatable)")
      ->type_name("FRAME:X,Y");
  program
      .add_option_function<std::vector<std::string>>(
          "--move",
          [&options](const std::vector<std::string>& moves) {
            for (const std::string& text : moves) {
              const std::optional<DesktopOptions::Tap> move = FramePixel(text);
              if (!move)
                throw CLI::ValidationError("--move",
                                           "'" + text + "' is not FRAME:X,Y in " + FramePixelRule());
              options.moves.push_back(*move);
            }
          },
          "Move the mouse, no button held, to pixel X,Y at the start of frame FRAME (repeatable)")
      ->type_name("FRAME:X,Y");
  program
      .add_option_function<std::vector<std::string>>(
          "--wheel",
          [&options](const std::vector<std::string>& turns) {
            for (const std::string& text : turns) {
              const size_t comma = text.rfind(',');
              const std::optional<DesktopOptions::Tap> at =
                  comma == std::string::npos ? std::nullopt
                                             : FramePixel(std::string_view(text).substr(0, comma));
              const std::optional<int64_t> notches =
                  comma == std::string::npos
                      ? std::nullopt
                      : ParseWholeNumber(std::string_view(text).substr(comma + 1), -100, 100);
              if (!at || !notches)
                throw CLI::ValidationError("--wheel", "'" + text + "' is not FRAME:X,Y,NOTCHES in " +
                                                          FramePixelRule() +
                                                          ", and notches from -100 to 100");
              options.wheels.push_back({at->frame, at->x, at->y, static_cast<int>(*notches)});
            }
          },
          "Turn the mouse wheel NOTCHES away from the player (negative: towards, scrolling down) with "
          "the pointer at pixel X,Y, at the start of frame FRAME (repeatable)")
      ->type_name("FRAME:X,Y,NOTCHES");
  CLI::Option* screenshot = program.add_option("--screenshot", options.screenshot,
                                               "Write a PNG of the last frame to this file before quitting");
  program
      .add_option("--screenshot-at", options.screenshotFrames,
                  "Also picture these frames (from 1) beside the screenshot, as NAME_FRAME.png")
      ->needs(screenshot)
      ->transform(WholeNumber("frames", 1, kMaxFrame));
  program.add_option("--frame-times", options.frameTimes,
                     "Write how long each frame took (whole step and drawing, in ms) to this CSV file, and "
                     "print their mean, 95th percentile and worst at exit");
  program
      .add_option_function<std::string>(
          "--practice",
          [&options](const std::string& text) {
            try {
              options.practice = PracticeRun::Parse(text);
            } catch (const std::invalid_argument& e) {
              throw CLI::ValidationError("--practice", e.what());
            }
          },
          "Play one level part over and over: every stage of every run offers only PART of THEME "
          "(the part's file name without .json, as 'nimbora content list' counts them)")
      ->type_name("THEME:PART");
}

}  // namespace app
