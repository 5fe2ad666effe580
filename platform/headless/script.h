// The headless script: one line a step, read whole before anything runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_buffer.h"

namespace tock::platform {

struct ScriptLine {
  enum class Kind { type, key, wait, until, dump, shot, close };
  Kind kind = Kind::close;
  int number = 0;               // line number in the file
  std::vector<KeyEvent> keys;   // type, key
  std::uint64_t subTicks = 0;   // wait
  std::string text;             // until: PC character codes
  double within = 60;           // until: the limit in seconds
  std::string file;             // dump, shot
};

struct ScriptError {
  int line = 0;
  std::string why;
};

struct Script {
  std::vector<ScriptLine> lines;
  std::optional<ScriptError> error;
};

Script parseScript(std::string_view text);

// The pieces, shared with the probe.
// The value of a hex digit of either case, -1 for any other character.
int hexDigit(char c);
// Each of these returns nullopt and says why in `why`.
// Text with the escapes \r \e \b \t \\ \xHH, as PC character codes.
std::optional<std::string> parseEscapedText(std::string_view text, std::string& why);
std::optional<std::vector<KeyEvent>> parseTypedKeys(std::string_view text, std::string& why);
std::optional<std::vector<KeyEvent>> parseKeyNames(std::string_view names, std::string& why);
std::optional<double> parseSeconds(std::string_view text, std::string& why);

}  // namespace tock::platform
