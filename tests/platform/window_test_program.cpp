// A small program for the real window, drawing through the display memory:
//   window_test_program DIR [SCALE]   the states of the end-to-end test, one after another;
//                                     each, once the window has shown it, is written to
//                                     DIR/N.picture and announced by DIR/N.ready; the keys
//                                     the program receives go to DIR/keys.txt
//   window_test_program --clock       a picture that changes once a second like the
//                                     running clock's: the time and a moving line
//   window_test_program --compare PICTURE SHOT.png
//                                     compares a screenshot of the window with the
//                                     rendering of the picture (exit 1 on a difference)
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "platform/clock_source.h"
#include "platform/display_memory.h"
#include "platform/end_signals.h"
#include "platform/font.h"
#include "platform/key_buffer.h"
#include "platform/picture_image.h"
#include "platform/png_file.h"
#include "platform/program_sleep.h"
#include "platform/sdl/window_front_end.h"
#include "platform/sdl/window_layout.h"
#include "platform/system_clock.h"

namespace tock::platform {
namespace {

using namespace std::chrono_literals;

std::string stateDir;

void putText(int row, int column, const std::string& text, std::uint8_t attr) {
  DisplayMemory::Access access(display());
  for (unsigned char c : text) access.setCell(row, column++, Cell{c, attr});
}

void putGlyphs(int row, int column, const std::string& text, std::uint8_t colour) {
  DisplayMemory::Access access(display());
  for (unsigned char c : text) access.writeGlyph(row, column++, c, colour);
}

void drawLine(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  DisplayMemory::Access access(display());
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  while (true) {
    access.setPixel(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * error;
    if (e2 >= dy) { error += dy; x1 += sx; }
    if (e2 <= dx) { error += dx; y1 += sy; }
  }
}

void fillBox(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  DisplayMemory::Access access(display());
  for (int y = y1; y <= y2; ++y) access.setSpan(x1, x2, y, colour);
}

void selectMode(int mode) {
  display().beforeWipe();
  display().setMode(mode);
}

// Waits until the window has shown the picture as it stands, then writes it out.
bool announce(const std::string& name) {
  const std::uint64_t version = display().version();
  while (display().presentedVersion() < version) {
    if (endRequested()) return false;
    sleepProgram(Wake::afterTime(100ms));
  }
  Picture picture;
  display().snapshot(picture);
  {
    std::ofstream out(stateDir + "/" + name + ".picture", std::ios::binary);
    out.write(reinterpret_cast<const char*>(&picture), sizeof picture);
  }
  std::ofstream(stateDir + "/" + name + ".ready") << "ready\n";
  return true;
}

// The next key, logged; nullopt at the end.
std::optional<PcKey> nextKey() {
  while (true) {
    if (endRequested()) return std::nullopt;
    if (auto key = takeKey()) {
      std::ofstream(stateDir + "/keys.txt", std::ios::app) << int(key->code) << ' ' << int(key->scan) << '\n';
      return key;
    }
    sleepProgram(Wake::untilNotified());
  }
}

int endToEndProgram() {
  // A text screen: every colour as background and foreground, a title, a prompt.
  putText(0, 0, " Tockmere window test ", 0x1F);
  for (int colour = 0; colour < 16; ++colour) {
    putText(2, colour * 5, "    ", static_cast<std::uint8_t>((colour & 7) << 4));
    putText(3, colour * 5, "\xDB\xDB\xB1" "A", static_cast<std::uint8_t>(colour));
  }
  putText(5, 0, "The quick brown fox jumps over the lazy dog 0123456789 !?", 0x0E);
  putText(7, 0, "Type: ", 0x07);
  {
    DisplayMemory::Access access(display());
    access.setCursorPosition(7, 6);
    access.setCursorShown(true);
  }
  if (!announce("1")) return 0;

  int column = 6;
  while (auto key = nextKey()) {
    if (key->code == 13) break;
    if (key->code >= 32 && column < 79) {
      DisplayMemory::Access access(display());
      access.setCell(7, column++, Cell{key->code, 0x0F});
      access.setCursorPosition(7, column);
    }
  }
  if (!announce("2")) return 0;
  if (!nextKey()) return 0;

  // The four-colour screen: bars of the four colours, lines, text; palette 1 on blue.
  selectMode(4);
  {
    DisplayMemory::Access access(display());
    access.setBackground(1);
    access.setPalette(1);
  }
  for (int colour = 0; colour < 4; ++colour) fillBox(40 + colour * 60, 20, 40 + colour * 60 + 49, 90, static_cast<std::uint8_t>(colour));
  drawLine(0, 0, 319, 199, 3);
  drawLine(0, 199, 319, 0, 2);
  fillBox(100, 120, 219, 150, 1);
  putGlyphs(21, 16, "12:34:56", 3);
  if (!announce("3")) return 0;

  if (!nextKey()) return 0;
  {
    DisplayMemory::Access access(display());
    access.setBackground(6);
    access.setPalette(0);
  }
  if (!announce("4")) return 0;

  while (nextKey()) {
  }
  return 0;
}

// Like the running clock: once a second the time in the base and a line that moves on.
int clockProgram() {
  selectMode(4);
  {
    DisplayMemory::Access access(display());
    access.setBackground(1);
    access.setPalette(1);
  }
  drawLine(60, 10, 260, 10, 3);
  drawLine(60, 190, 260, 190, 3);
  int lastX = 160, lastY = 30;
  int lastSecond = -1;
  while (!endRequested()) {
    const LocalTime now = clockSource().now();
    if (now.second == lastSecond) {  // woken before the second is over
      sleepProgram(Wake::nextSecond());
      continue;
    }
    lastSecond = now.second;
    const double angle = now.second * 6.0 * 3.14159265358979 / 180.0;
    const int x = 160 + static_cast<int>(std::lround(60 * std::sin(angle)));
    const int y = 90 - static_cast<int>(std::lround(50 * std::cos(angle)));
    drawLine(160, 90, lastX, lastY, 0);
    drawLine(160, 90, x, y, 3);
    lastX = x;
    lastY = y;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    putGlyphs(21, 16, text, 3);
    sleepProgram(Wake::nextSecond());
  }
  return 0;
}

bool close(Rgb a, Rgb b) {
  auto near = [](int x, int y) { return std::abs(x - y) <= 12; };
  return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

// Every image pixel whose 3 x 3 neighbourhood has one colour (in each phase of the
// blinking and the cursor) must show that colour at its centre in the window, whatever
// the smooth scaling did at the edges; the window may be in either phase. The border ring must show the
// border's colour.
int compare(const std::string& picturePath, const std::string& shotPath) {
  Picture picture;
  std::ifstream in(picturePath, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(&picture), sizeof picture)) {
    std::fprintf(stderr, "cannot read %s\n", picturePath.c_str());
    return 2;
  }
  std::string error;
  std::optional<RgbImage> shot = readPng(shotPath, error);
  if (!shot) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  RgbImage looks[4];
  for (int i = 0; i < 4; ++i) renderPicture(picture, looks[i], PictureLook{(i & 1) != 0, (i & 2) != 0});
  const RgbImage& image = looks[1];
  const PictureLayout layout = layoutPicture(shot->width, shot->height, image.width, image.height);
  const WindowRect& p = layout.picture;
  long checked = 0, wrong = 0;
  for (int y = 1; y + 1 < image.height; ++y) {
    for (int x = 1; x + 1 < image.width; ++x) {
      bool anyLook = false, flat = true;
      for (const RgbImage& look : looks) {
        const Rgb c = look.at(x, y);
        bool same = true;
        for (int dy = -1; dy <= 1 && same; ++dy)
          for (int dx = -1; dx <= 1 && same; ++dx) same = look.at(x + dx, y + dy) == c;
        flat = flat && same;
        const int sx = p.x + static_cast<int>((x + 0.5) * p.w / image.width);
        const int sy = p.y + static_cast<int>((y + 0.5) * p.h / image.height);
        anyLook = anyLook || close(shot->at(sx, sy), c);
      }
      if (!flat) continue;
      ++checked;
      if (!anyLook) {
        if (++wrong <= 5) {
          const int sx = p.x + static_cast<int>((x + 0.5) * p.w / image.width);
          const int sy = p.y + static_cast<int>((y + 0.5) * p.h / image.height);
          const Rgb got = shot->at(sx, sy), want = image.at(x, y);
          std::fprintf(stderr, "pixel (%d,%d): window %02X%02X%02X, picture %02X%02X%02X\n", x, y, got.r, got.g,
                       got.b, want.r, want.g, want.b);
        }
      }
    }
  }
  const Rgb border = borderColourOf(picture);
  const Rgb ring[4] = {shot->at(p.x / 2, shot->height / 2), shot->at(shot->width - 1 - p.x / 2, shot->height / 2),
                       shot->at(shot->width / 2, p.y / 2), shot->at(shot->width / 2, shot->height - 1 - p.y / 2)};
  bool borderRight = p.x > 0 && p.y > 0;
  for (const Rgb& c : ring) borderRight = borderRight && close(c, border);
  std::printf("window %dx%d, picture %dx%d at (%d,%d); %ld of %ld pixels differ; border %s\n", shot->width,
              shot->height, p.w, p.h, p.x, p.y, wrong, checked, borderRight ? "right" : "WRONG");
  return wrong == 0 && checked > image.width * image.height / 4 && borderRight ? 0 : 1;
}

}  // namespace
}  // namespace tock::platform

int main(int argc, char** argv) {
  using namespace tock::platform;
  std::string error;
  if (!loadFont(defaultFontPath(), error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (argc == 4 && std::strcmp(argv[1], "--compare") == 0) return compare(argv[2], argv[3]);
  const bool clock = argc >= 2 && std::strcmp(argv[1], "--clock") == 0;
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_test_program DIR [SCALE] | --clock [SCALE] | --compare PICTURE SHOT.png\n");
    return 2;
  }
  if (!clock) stateDir = argv[1];
  const int scale = argc >= 3 ? std::atoi(argv[2]) : 0;

  blockEndSignals();
  watchEndSignals(wakeWindow);
  SystemClock systemClock;
  setClockSource(&systemClock);
  int status = 2;
  if (windowPossible())
    status = runWindow(WindowOptions{scale, false}, clock ? clockProgram : endToEndProgram);
  else
    std::fprintf(stderr, "window_test_program: no display\n");
  stopWatchingEndSignals();
  return status;
}
