// The terminal front end in real terminals: the driver program in detached tmux panes
// of 80 x 25 and 320 x 100 cells, keys sent with send-keys, the screen read back with
// capture-pane (its colour escapes parsed), the terminal's modes compared with
// `stty -g` from inside the pane before and after the end.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/picture_image.h"
#include "support/run_program.h"

namespace tock::testing {
namespace {

using namespace std::chrono_literals;
using platform::Rgb;

constexpr const char* kTmux = "/usr/bin/tmux";

// A crash ends by the signal; under a sanitizer, which reports the fault, with its status.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCrashStatus = 1;
#elif defined(__SANITIZE_THREAD__)
constexpr int kCrashStatus = 66;
#else
// The shell's $? gives 128 plus the signal number for a program killed by a signal.
constexpr int kCrashStatus = 128 + SIGSEGV;
#endif

// A file that does not exist reads as an empty string, which the polling for the process id relies
// on.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The condition is tried before the clock is looked at, so it runs at least once, and once more
// after the last sleep even if the limit passed meanwhile.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(40ms);
  }
  return true;
}

// A terminal colour as capture-pane reports it.
struct Colour {
  enum Kind { standard, indexed, rgb } kind = standard;
  int index = -1;  // -1: the terminal's default
  Rgb value;
  // Compares kind, index and value together, so the two makers below must leave the field they do
  // not use at its default.
  bool operator==(const Colour&) const = default;
};
// googletest calls this to print a colour in a failed comparison. The unary plus turns the bytes
// into ints, which would otherwise print as characters.
void PrintTo(const Colour& c, std::ostream* os) {
  if (c.kind == Colour::rgb) *os << "rgb(" << +c.value.r << "," << +c.value.g << "," << +c.value.b << ")";
  else if (c.index < 0) *os << "default";
  else *os << "colour " << c.index;
}
Colour rgbColour(Rgb c) { return {Colour::rgb, -1, c}; }
Colour indexedColour(int n) { return {Colour::indexed, n, {}}; }

// Serves both as a cell of the screen and as the pen, the attributes in force while parsing.
struct ScreenCell {
  char32_t ch = U' ';
  Colour fg, bg;
  bool blink = false;
};

// What capture-pane -p -e -N gives: the text with SGR escapes; attributes carry over
// from line to line.
std::vector<std::vector<ScreenCell>> parseCapture(const std::string& text, int columns) {
  std::vector<std::vector<ScreenCell>> screen;
  ScreenCell pen;
  std::vector<ScreenCell> line;
  std::string_view s = text;
  // Reads the colour after a 38 or 48 and leaves i on the last parameter used, so that the
  // caller's ++i goes on behind it: for 38;5;130 i moves by 2, for 38;2;r;g;b by 4.
  auto colourFrom = [](const std::vector<int>& p, std::size_t& i) {
    if (i + 1 < p.size() && p[i + 1] == 5 && i + 2 < p.size()) {
      i += 2;
      return indexedColour(p[i]);
    }
    if (i + 1 < p.size() && p[i + 1] == 2 && i + 4 < p.size()) {
      Rgb c{static_cast<std::uint8_t>(p[i + 2]), static_cast<std::uint8_t>(p[i + 3]), static_cast<std::uint8_t>(p[i + 4])};
      i += 4;
      return rgbColour(c);
    }
    return Colour{};
  };
  while (!s.empty()) {
    if (s[0] == '\n') {
      // Every stored line gets exactly the pane's width, so tests may index any column even where
      // the capture ends early.
      line.resize(static_cast<std::size_t>(columns), ScreenCell{U' ', pen.fg, pen.bg, false});
      screen.push_back(line);
      line.clear();
      s.remove_prefix(1);
    } else if (s[0] == '\x1b' && s.size() > 1 && s[1] == '[') {
      std::size_t end = s.find('m');
      // Begins with one zero, so that an escape without parameters reads as 0, the reset. Each
      // semicolon opens a new number: "1;38" gives 1, then 38.
      std::vector<int> p{0};
      for (char c : s.substr(2, end - 2)) {
        if (c == ';') p.push_back(0);
        else p.back() = p.back() * 10 + (c - '0');
      }
      for (std::size_t i = 0; i < p.size(); ++i) {
        int v = p[i];
        if (v == 0) pen = ScreenCell{};
        else if (v == 5) pen.blink = true;
        else if (v == 25) pen.blink = false;
        else if (v >= 30 && v <= 37) pen.fg = indexedColour(v - 30);
        else if (v >= 90 && v <= 97) pen.fg = indexedColour(v - 90 + 8);
        else if (v >= 40 && v <= 47) pen.bg = indexedColour(v - 40);
        else if (v >= 100 && v <= 107) pen.bg = indexedColour(v - 100 + 8);
        else if (v == 39) pen.fg = Colour{};
        else if (v == 49) pen.bg = Colour{};
        else if (v == 38) pen.fg = colourFrom(p, i);
        else if (v == 48) pen.bg = colourFrom(p, i);
      }
      s.remove_prefix(end + 1);
    } else {
      // decodeUtf8 itself takes the character off the front of s; only on failure is a byte
      // dropped here, without which the loop would not advance.
      std::optional<char32_t> u = platform::decodeUtf8(s);
      if (!u) {
        s.remove_prefix(1);
        continue;
      }
      ScreenCell cell = pen;
      cell.ch = *u;
      line.push_back(cell);
    }
  }
  return screen;
}

// The result is UTF-8, so offsets into it are bytes and match columns only as long as the text
// before them is ASCII.
std::string textOf(const std::vector<ScreenCell>& line) {
  std::string out;
  for (const ScreenCell& c : line) platform::appendUtf8(out, c.ch);
  return out;
}

// A detached tmux session on a private socket (in its own temporary folder, so that
// tests run side by side), running the driver under a shell that notes the modes
// before and after, and the exit status.
class Pane {
 public:
  // Returns without waiting for the driver to draw; a test must first wait for something it
  // expects on the screen.
  Pane(int columns, int rows, const std::string& environment, const std::string& scene)
      : columns_(columns), rows_(rows) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/tock-terminal-XXXXXX";
    dir_ = mkdtemp(pattern);
    socket_ = dir_ + "/tmux.socket";
    // The temporary stream closes at the end of the statement, so the configuration is complete
    // before tmux reads it.
    std::ofstream(dir_ + "/tmux.conf") << "set -g default-terminal tmux-256color\n"
                                          "set -g status off\nset -g remain-on-exit on\n";
    // The status goes to status.new and is renamed last, so once "status" exists, both it and
    // "after" are complete. The closing sleep keeps the pane alive to be captured and queried
    // after the driver's end.
    const std::string script = "stty -g > " + dir_ + "/before; env " + environment + " TOCK_DRIVER_PIDFILE=" + dir_ +
                               "/pid " TOCK_TERMINAL_DRIVER " " + scene + "; echo $? > " + dir_ +
                               "/status.new; stty -g > " + dir_ + "/after; mv " + dir_ + "/status.new " + dir_ +
                               "/status; exec sleep 600";
    tmux({"-f", dir_ + "/tmux.conf", "new-session", "-d", "-s", "t", "-x", std::to_string(columns), "-y",
          std::to_string(rows), "sh", "-c", script});
  }
  // The server goes first, then its files. rmdir removes only an empty folder, so any new file
  // made in it must be added to this list.
  ~Pane() {
    tmux({"kill-server"});
    for (const char* f : {"tmux.conf", "tmux.socket", "before", "after", "status", "status.new", "pid", "output"})
      unlink((dir_ + "/" + f).c_str());
    rmdir(dir_.c_str());
  }

  // Returns only what the command printed; its exit status is not looked at.
  std::string tmux(std::vector<std::string> args) {
    args.insert(args.begin(), {"-S", socket_});
    return runProgram(kTmux, args).out;
  }
  void keys(const std::vector<std::string>& names) {
    std::vector<std::string> args{"send-keys", "-t", "t"};
    args.insert(args.end(), names.begin(), names.end());
    tmux(args);
  }
  std::vector<std::vector<ScreenCell>> screen() {
    return parseCapture(tmux({"capture-pane", "-p", "-e", "-N", "-t", "t"}), columns_);
  }
  // A row the capture does not have gives an empty string, so polling can go on until it appears.
  std::string line(int row) {  // 0-based
    auto s = screen();
    return row < static_cast<int>(s.size()) ? textOf(s[static_cast<std::size_t>(row)]) : "";
  }
  // Polls for up to 10 s until the text stands at exactly this 0-based row and column.
  bool lineStartsWith(int row, const std::string& text, int column = 0) {
    return eventually([&] {
      std::string l = line(row);
      // Columns count characters; the text looked for is ASCII, what stands before may not be.
      std::u32string wide;
      std::string_view v = l;
      while (auto u = platform::decodeUtf8(v)) wide += *u;
      std::string tail;
      for (std::size_t i = static_cast<std::size_t>(column); i < wide.size(); ++i) platform::appendUtf8(tail, wide[i]);
      return tail.rfind(text, 0) == 0;
    });
  }
  // What the program writes to the terminal from now on, until output() is called.
  void recordOutput() { tmux({"pipe-pane", "-t", "t", "cat > " + dir_ + "/output"}); }
  // pipe-pane without a command closes the pipe that recordOutput() opened.
  std::string output() {
    tmux({"pipe-pane", "-t", "t"});
    return readFile(dir_ + "/output");
  }
  // The answer keeps tmux's final newline, which the expected strings therefore include.
  std::string query(const std::string& format) { return tmux({"display-message", "-p", "-t", "t", format}); }
  // columns_ must follow the new size, as screen() pads and cuts its lines to it.
  void resize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    tmux({"resize-window", "-t", "t", "-x", std::to_string(columns), "-y", std::to_string(rows)});
  }

  // The driver's end: its exit status once the shell has noted it.
  std::optional<int> status(std::chrono::milliseconds limit = 10s) {
    // Running out of time gives nullopt, which equals no expected status, so the test fails
    // instead of hanging.
    if (!eventually([&] { return access((dir_ + "/status").c_str(), F_OK) == 0; }, limit)) return std::nullopt;
    return std::stoi(readFile(dir_ + "/status"));
  }
  // Call after status() has returned a value, when "after" is known to be written. The check for
  // emptiness keeps two absent files from counting as equal modes.
  bool modesAsBefore() { return !readFile(dir_ + "/before").empty() && readFile(dir_ + "/before") == readFile(dir_ + "/after"); }
  // Waits for contents, not just for the file, since the driver creates it before filling it.
  int driverPid() {
    eventually([&] { return !readFile(dir_ + "/pid").empty(); });
    return std::stoi(readFile(dir_ + "/pid"));
  }

  // The colour of picture pixel (x, y) where every pixel is shown as it is: the upper
  // half block's foreground above, its background below.
  static Colour pixel(const std::vector<std::vector<ScreenCell>>& s, int x, int y) {
    // A cell holds two picture rows: y = 29 is the lower half of screen row 14. In a cell with any
    // other character both halves are read from the background.
    const ScreenCell& c = s[static_cast<std::size_t>(y / 2)][static_cast<std::size_t>(x)];
    return (c.ch == U'\u2580' && y % 2 == 0) ? c.fg : c.bg;
  }

 private:
  int columns_, rows_;
  std::string dir_, socket_;
};

class TerminalInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test's body from running.
    if (access(kTmux, X_OK) != 0) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(TerminalInTmux, TextScreenShowsItsTextColoursAndCursorAndTakesKeys) {
  Pane pane(80, 25, "COLORTERM=truecolor", "text");
  ASSERT_TRUE(pane.lineStartsWith(0, "Tockmere terminal driver"));
  auto s = pane.screen();
  EXPECT_EQ(textOf(s[2]).substr(0, 20), "Bright white on blue");
  // The driver prints with rows counted from 1, so its row 3 is s[2] here. With
  // COLORTERM=truecolor the colours arrive as exact RGB values.
  EXPECT_EQ(s[2][0].fg, rgbColour(platform::pcColour(15)));
  EXPECT_EQ(s[2][0].bg, rgbColour(platform::pcColour(1)));
  EXPECT_EQ(s[3][0].fg, rgbColour(platform::pcColour(6)));
  EXPECT_EQ(s[3][0].bg, rgbColour(platform::pcColour(3)));
  // The driver sets colour 20 here, which is red (4) plus 16 for blinking.
  EXPECT_TRUE(s[4][0].blink);
  EXPECT_FALSE(s[3][0].blink);
  EXPECT_EQ(textOf(s[5]).rfind("☺♥░▒▓█─═éß", 0), 0u) << textOf(s[5]);
  EXPECT_TRUE(std::regex_search(textOf(s[9]), std::regex("^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]")));
  // Column, row and visibility. The driver's cursor call for row 11, column 4 counts from 0,
  // unlike its printing.
  EXPECT_EQ(pane.query("#{cursor_x},#{cursor_y},#{cursor_flag}"), "4,11,1\n");

  struct Sent {
    std::vector<std::string> keys;
    std::string shown;
  };
  // Keys without a character give code 0 and only a scan code; é gives 130, its place in code page
  // 437. The codes are padded to three places, hence the spaces.
  const Sent sent[] = {
      {{"Up"}, "Last key: code=  0 scan=0x48"},
      {{"M-x"}, "Last key: code=  0 scan=0x2D"},
      {{"C-Left"}, "Last key: code=  0 scan=0x73"},
      {{"F5"}, "Last key: code=  0 scan=0x3F"},
      {{"-l", "é"}, "Last key: code=130 scan=0x00"},
      {{"BSpace"}, "Last key: code=  8 scan=0x0E"},
      {{"Enter"}, "Last key: code= 13 scan=0x1C"},
  };
  for (const Sent& k : sent) {
    pane.keys(k.keys);
    EXPECT_TRUE(pane.lineStartsWith(7, k.shown)) << k.shown << " / " << pane.line(7);
  }

  pane.resize(100, 30);  // the screen centred in the larger terminal
  // 20 spare columns put 10 on the left, and 5 spare rows put 2 above, so text row 2 is found at
  // 4.
  EXPECT_TRUE(pane.lineStartsWith(2 + 2, "Bright white on blue", 10)) << pane.line(4);

  pane.keys({"f"});  // 40-column text: two cells a character
  EXPECT_TRUE(pane.lineStartsWith(2 + 1, "F o r t y   c o l u m n s", 10)) << pane.line(3);

  pane.keys({"Escape"});
  EXPECT_EQ(pane.status(), 0);
  EXPECT_TRUE(pane.modesAsBefore());
  EXPECT_EQ(pane.query("#{alternate_on}"), "0\n");
}

TEST_F(TerminalInTmux, EveryPictureAboutToBeWipedIsShownFirst) {
  Pane pane(80, 25, "COLORTERM=truecolor", "text");
  ASSERT_TRUE(pane.lineStartsWith(0, "Tockmere terminal driver"));
  // Recording must start before the key is sent. The wipes follow each other too quickly for
  // captures of the screen to catch each one, but the recorded bytes keep them all.
  pane.recordOutput();
  pane.keys({"w"});
  ASSERT_TRUE(pane.lineStartsWith(0, "Wipes-done"));
  const std::string written = pane.output();
  for (int step = 1; step <= 10; ++step)
    EXPECT_NE(written.find("Wipe-step-" + std::to_string(step)), std::string::npos) << step;
  pane.keys({"Escape"});
  EXPECT_EQ(pane.status(), 0);
}

TEST_F(TerminalInTmux, ALargePaneShowsEveryPixelExactly) {
  Pane pane(320, 100, "COLORTERM=truecolor", "clock");
  const Colour green = rgbColour(platform::pcColour(2)), blue = rgbColour(platform::pcColour(1));
  // The size is tested first, as pixel() indexes rows unchecked. The driver draws the square after
  // the case, the face and the thin line, so once it shows, those have been drawn too.
  ASSERT_TRUE(eventually([&] {
    auto s = pane.screen();
    return s.size() == 100 && Pane::pixel(s, 20, 20) == green;
  }));
  auto s = pane.screen();
  const Colour red = rgbColour(platform::pcColour(4)), brown = rgbColour(platform::pcColour(6));
  struct Pixel {
    int x, y;
    Colour colour;
  };
  // Pairs on both sides of an edge: the square covers 20 to 29, so 29 is green while 19 and 30 are
  // blue. The face reaches 40 pixels sideways (200 = 160 + 40) but 33 upwards (37 = 70 - 33).
  const Pixel pixels[] = {
      {5, 5, blue},      {20, 20, green},  {29, 29, green}, {30, 29, blue},   // the square's corner
      {19, 25, blue},    {110, 100, brown}, {210, 21, brown}, {111, 100, blue}, // the case's sides
      {200, 70, red},    {160, 37, red},   {300, 11, brown}, {301, 11, blue},   // the face, the thin line
  };
  for (const Pixel& p : pixels) EXPECT_EQ(Pane::pixel(s, p.x, p.y), p.colour) << p.x << "," << p.y;

  // The time's glyphs (row 22, columns 17-24: pixels 128-191, 168-175) change each second.
  auto timePixels = [&] {
    auto now = pane.screen();
    // One flag per pixel of the eight characters, 64 x 8 = 512 in all, set where the pixel is not
    // background. The position follows from (17 - 1) * 8 = 128 and (22 - 1) * 8 = 168.
    std::vector<bool> lit;
    for (int y = 168; y < 176; ++y)
      for (int x = 128; x < 192; ++x) lit.push_back(!(Pane::pixel(now, x, y) == blue));
    return lit;
  };
  const std::vector<bool> first = timePixels();
  EXPECT_TRUE(eventually([&] { return timePixels() != first; }, 3s));

  pane.keys({"C-c"});  // Ctrl+Break
  EXPECT_EQ(pane.status(), 0);
  EXPECT_TRUE(pane.modesAsBefore());
}

TEST_F(TerminalInTmux, AnEightyColumnPaneShowsTheTimeAsTextInThe256Colours) {
  // The environment text goes to env, so "-u COLORTERM" removes the variable and the choice rests
  // on what the terminal type offers.
  Pane pane(80, 25, "-u COLORTERM", "clock");
  const std::regex time("([0-2][0-9]:[0-5][0-9]:[0-5][0-9])");
  std::smatch found;
  std::string shown;
  ASSERT_TRUE(eventually([&] {
    std::string l = pane.line(21);
    if (!std::regex_search(l, found, time)) return false;
    // found only points into l, so the time is copied while l still exists.
    shown = found[1];
    return true;
  })) << pane.line(21);
  EXPECT_TRUE(eventually([&] {
    std::string l = pane.line(21);
    return std::regex_search(l, found, time) && found[1] != shown;
  }, 3s)) << "the time goes on";

  auto s = pane.screen();
  std::u32string wide;
  // One char32_t per cell makes an index in this string a column of the screen. The first colon
  // follows two hour digits, so going back 2 gives the first digit's cell.
  for (const ScreenCell& c : s[21]) wide += c.ch;
  const std::size_t at = wide.find(U':') - 2;
  EXPECT_EQ(s[21][at].fg, indexedColour(130)) << "brown";
  EXPECT_EQ(s[21][at].bg, indexedColour(19)) << "blue";

  // The signal goes to the driver itself; the shell around it must live on to note the status and
  // the modes.
  kill(pane.driverPid(), SIGTERM);
  EXPECT_EQ(pane.status(), 0);
  EXPECT_TRUE(pane.modesAsBefore());
}

TEST_F(TerminalInTmux, EveryEndGivesTheTerminalBackAsItWas) {
  struct End {
    const char* what;
    std::function<void(Pane&)> act;
    int status;
    const char* after;  // what the normal screen shows afterwards
  };
  // Signals end the driver in order with status 0, the error report with 1. Where "after" is null,
  // no text is looked for.
  const End ends[] = {
      {"an error report", [](Pane& p) { p.keys({"e"}); }, 1, "Error 5  at pgm-ctr:"},
      {"SIGHUP", [](Pane& p) { kill(p.driverPid(), SIGHUP); }, 0, nullptr},
      {"SIGINT", [](Pane& p) { kill(p.driverPid(), SIGINT); }, 0, nullptr},
      {"a crash", [](Pane& p) { p.keys({"k"}); }, kCrashStatus, nullptr},
  };
  for (const End& end : ends) {
    SCOPED_TRACE(end.what);
    // A fresh pane for each way of ending, since the driver runs only once in each.
    Pane pane(80, 25, "COLORTERM=truecolor", "text");
    ASSERT_TRUE(pane.lineStartsWith(0, "Tockmere terminal driver"));
    end.act(pane);
    // Waiting for the status comes first; the modes and the screen are only final after it.
    EXPECT_EQ(pane.status(), end.status);
    EXPECT_TRUE(pane.modesAsBefore());
    // The alternate screen has been left and the cursor is visible again.
    EXPECT_EQ(pane.query("#{alternate_on},#{cursor_flag}"), "0,1\n");
    if (end.after) {
      // Searches all rows, because where the report lands on the normal screen is not fixed here.
      EXPECT_TRUE(eventually([&] {
        for (const auto& line : pane.screen())
          if (textOf(line).find(end.after) != std::string::npos) return true;
        return false;
      }));
    }
  }
}

}  // namespace
}  // namespace tock::testing
