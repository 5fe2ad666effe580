/*
 * Turns the command line into an Options record or a single error text. parseOptions walks the
 * arguments once from left to right, so a repeated option overwrites its earlier value and the
 * first bad argument ends the parse. Rules that involve more than one option wait until the walk
 * is over, which leaves the order of arguments free. File names are only stored here, not opened.
 */
#include "core/options.h"

#include <cctype>
#include <cstdlib>

namespace tock {
namespace {

// Needs two digits at `at`, with `limit` exclusive: a limit of 24 takes 23 and refuses 24. `value`
// is written before the limit is tested, so it counts only when the result is true. The cast is
// needed because isdigit is undefined for negative char values.
bool twoDigits(const std::string& text, std::size_t at, int limit, int& value) {
  if (at + 2 > text.size() || !std::isdigit(static_cast<unsigned char>(text[at])) ||
      !std::isdigit(static_cast<unsigned char>(text[at + 1])))
    return false;
  value = (text[at] - '0') * 10 + (text[at + 1] - '0');
  return value < limit;
}

}  // namespace

std::optional<int> parseClockTime(const std::string& text) {
  int hour, minute, second;
  // The length test comes first so that the fixed positions exist: 7:05:00 fails on it. The three
  // numbers start uninitialised and are read only after all three twoDigits calls have succeeded.
  if (text.size() != 8 || text[2] != ':' || text[5] != ':' || !twoDigits(text, 0, 24, hour) ||
      !twoDigits(text, 3, 60, minute) || !twoDigits(text, 6, 60, second))
    return std::nullopt;
  // Seconds since midnight, 0 to 86399: 12:34:56 gives 43200 + 2040 + 56 = 45296.
  return hour * 3600 + minute * 60 + second;
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  // The returned copy still carries the options read so far, so a caller must look at `error`
  // first.
  auto fail = [&](const std::string& why) {
    parsed.error = why;
    return parsed;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Advances the loop's own index, so the value is not read again as an option. The next
    // argument is taken whatever it looks like: in "--script --clock" the file name becomes
    // "--clock".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--headless") {
      o.frontEnd = FrontEndChoice::headless;
    } else if (arg == "--terminal") {
      o.frontEnd = FrontEndChoice::terminal;
    } else if (arg == "--window") {
      o.frontEnd = FrontEndChoice::window;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--script") {
      if (!value(o.script)) return fail("--script needs a file");
    } else if (arg == "--clock") {
      if (!value(v)) return fail("--clock needs a time HH:MM:SS");
      o.clock = parseClockTime(v);
      if (!o.clock) return fail("--clock takes a time HH:MM:SS, not '" + v + "'");
    } else if (arg == "--scale") {
      if (!value(v)) return fail("--scale needs a number");
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      // `*end` refuses trailing characters, as in "2x". A number too large for long is clamped by
      // strtol and then fails the upper limit, and the range test makes the cast to int lossless.
      if (v.empty() || *end || n < 1 || n > 16) return fail("--scale takes a whole number from 1 to 16");
      o.scale = static_cast<int>(n);
    } else if (arg == "--audio-out") {
      if (!value(o.audioOut)) return fail("--audio-out needs a file");
    } else if (arg == "--tone-log") {
      if (!value(o.toneLog)) return fail("--tone-log needs a file");
    } else if (arg == "--trace") {
      if (!value(o.trace)) return fail("--trace needs a file");
    } else if (arg == "--font") {
      if (!value(o.font)) return fail("--font needs a file");
    } else if (arg == "--speaker") {
      if (!value(v) || (v != "model" && v != "raw")) return fail("--speaker takes model or raw");
      o.speakerModel = v == "model";
    } else {
      return fail("unknown option '" + arg + "' (see tockmere --help)");
    }
  }
  // The last front-end option decides, so "--headless --window" counts as a window. Help and
  // version are let through without a script because main answers them before running anything.
  if (o.frontEnd == FrontEndChoice::headless && o.script.empty() && !o.help && !o.version)
    return fail("--headless needs --script FILE");
  if (!o.script.empty() && o.frontEnd != FrontEndChoice::headless) return fail("--script goes with --headless");
  if (!o.toneLog.empty() && o.frontEnd != FrontEndChoice::headless) return fail("--tone-log goes with --headless");
  return parsed;
}

std::string usageText() {
  return "Usage: tockmere [OPTION]...\n"
         "A 1988 desk clock: a longcase clock that swings its pendulum and ticks.\n"
         "\n"
         "Front ends (the window when a display is there, else the terminal):\n"
         "      --window              a window of its own\n"
         "      --terminal            inside this terminal\n"
         "      --headless --script FILE\n"
         "                            no screen: a script of keys, waits, dumps and shots\n"
         "\n"
         "Options:\n"
         "      --clock HH:MM:SS      start the clock at this time of day\n"
         "      --scale N             the window's picture N times its size\n"
         "      --fullscreen          start in full screen (Alt+Enter or F11 toggles)\n"
         "      --audio-out FILE.wav  also write the sound to a WAV file\n"
         "      --speaker model|raw   sound as the PC speaker did (model) or bare\n"
         "      --tone-log FILE       headless: log every tone\n"
         "      --font FILE           the PC 8x8 font (default: fonts-pc's Px_IBM_CGA.ttf)\n"
         "      --trace FILE          write the delay from each second to its display\n"
         "      --help                show this help and exit\n"
         "      --version             show the version and exit\n"
         "\n"
         "Keys while the clock runs: S shell, A or R alarm, Esc end.\n";
}

}  // namespace tock
