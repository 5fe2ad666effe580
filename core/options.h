// The command line of tockmere.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tock {

enum class FrontEndChoice { automatic, window, terminal, headless };

struct Options {
  FrontEndChoice frontEnd = FrontEndChoice::automatic;
  std::string script;                   // --script (headless)
  std::optional<int> clock;             // --clock HH:MM:SS, as seconds of the day
  int scale = 0;                        // --scale N (window), 0: fit the desktop
  bool fullscreen = false;              // --fullscreen
  std::string audioOut;                 // --audio-out FILE.wav
  bool speakerModel = true;             // --speaker model|raw
  std::string toneLog;                  // --tone-log FILE (headless)
  std::string font;                     // --font FILE
  std::string trace;                    // --trace FILE: the second-to-display delays
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  Options options;
  std::optional<std::string> error;  // one line naming the problem
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
// Seconds of the day from HH:MM:SS (hours 0-23), nullopt when malformed.
std::optional<int> parseClockTime(const std::string& text);
std::string usageText();

}  // namespace tock
