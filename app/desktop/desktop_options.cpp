/*
 * Declares the windowed game's command line options and fills a DesktopOptions from them. Simple
 * values are bound directly to its fields; the size, the taps and the practice part pass through
 * callbacks that check the text during parsing and store a value once it fits. A text that does
 * not fit raises CLI::ValidationError, so the parser reports it like any other wrong option.
 * Bindings and callbacks keep a reference to the caller's object, which must therefore live until
 * parsing is over.
 */
#include "app/desktop/desktop_options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <stdexcept>

namespace app {

void AddDesktopOptions(CLI::App& program, DesktopOptions& options) {
  program
      .add_option_function<std::string>(
          "--window",
          [&options](const std::string& size) {
            int w = 0, h = 0;
            // Catches anything left after the height. For 800x600 sscanf fills two values and
            // passes; for 800x600p it also fills tail, returns 3 and is refused; for 800 it
            // returns 1.
            char tail = 0;
            if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 16384 ||
                h > 16384)
              throw CLI::ValidationError("--window",
                                         "expected WIDTHxHEIGHT in pixels (64 to 16384), got '" + size + "'");
            options.width = w;
            options.height = h;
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
              DesktopOptions::Tap tap;
              char tail = 0;
              // The same check for trailing text: 30:100,200 fills three values, a tap at pixel
              // 100,200 in frame 30, while a further character would make it four.
              if (std::sscanf(text.c_str(), "%d:%d,%d%c", &tap.frame, &tap.x, &tap.y, &tail) != 3 ||
                  tap.frame < 0 || tap.x < 0 || tap.y < 0)
                throw CLI::ValidationError("--tap",
                                           "expected FRAME:X,Y (whole numbers from 0), got '" + text + "'");
              // Taps may be given in any order, since the runner goes through the whole list in
              // each frame.
              options.taps.push_back(tap);
            }
          },
          "Tap the window at pixel X,Y at the start of frame FRAME (repeatable)")
      ->type_name("FRAME:X,Y");
  // Kept in a variable so that --screenshot-at can require it: the names of those pictures are
  // built from the screenshot's name.
  CLI::Option* screenshot = program.add_option("--screenshot", options.screenshot,
                                               "Write a PNG of the last frame to this file before quitting");
  program
      .add_option("--screenshot-at", options.screenshotFrames,
                  "Also picture these frames (from 1) beside the screenshot, as NAME_FRAME.png")
      ->needs(screenshot)
      ->check(CLI::PositiveNumber);
  program.add_option("--frame-times", options.frameTimes,
                     "Write how long each frame took (whole step and drawing, in ms) to this CSV file, and "
                     "print their mean, 95th percentile and worst at exit");
  program
      .add_option_function<std::string>(
          "--practice",
          [&options](const std::string& text) {
            // Translates the parse error into the parser's own kind. This covers the form of the
            // text; RunDesktop checks the choice itself before it opens the window.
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
