// Draw strings of any bytes, at any scale, angle and pen position, on a fresh
// four-colour screen: nothing may crash, no pixel may be written off the screen, the
// draw state stays in its ranges, and every failure is error 5 or 7.
//
// Input: byte 0 the scale (1-255), bytes 1-2 the angle, bytes 3-6 the pen's x and y
// (16 bits each, low byte first), byte 7 the colour; the rest is the draw string. The
// string may name the variables registered below (see drawReference).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/frame.h"
#include "core/text.h"
#include "display/draw_path.h"
#include "display/draw_references.h"
#include "display/graphics_state.h"
#include "platform/display_memory.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

std::int16_t int16At(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | p[1] << 8); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tock;
  constexpr std::size_t kHeader = 8;
  if (size < kHeader) return 0;

  reportErrorsOnStandardError(false);
  startUp();  // a fresh program: the text area too, so the texts are made after it
  platform::display().setMode(5);
  resetGraphicsState();
  graphicsModeSelected();
  GraphicsState& state = graphicsState();
  state.drawScale = 1 + data[0] % 255;
  state.drawAngle = int16At(data + 1) % 360;
  state.lastPoint = PixelPoint{int16At(data + 3), int16At(data + 5)};
  state.drawColour = data[7] & 3;

  // Addresses 0 square, 1 twice, 2 endless, 3 single, 4 whole, 5 fill.
  forgetDrawReferences();
  static float single = 7.5f;
  static std::int16_t whole = -3;
  const Text square("U2R2D2L2");
  const Text twice("X" + drawReference(square) + "NE9X" + drawReference(square));
  drawReference(twice);
  Text endless;
  endless = Text("BR1X" + drawReference(endless));
  drawReference(single);
  drawReference(whole);
  const Text fill("P3,2");
  drawReference(fill);

  const std::string path(reinterpret_cast<const char*>(data + kHeader), size - kHeader);
  try {
    drawPath(path);
  } catch (const ProgramEnded& ended) {
    check(ended.errorNumber == 5 || ended.errorNumber == 7);
  }

  check(state.drawScale >= 1 && state.drawScale <= 255);
  check(state.drawAngle >= -359 && state.drawAngle <= 359);
  check(state.drawColour >= 0 && state.drawColour <= 3);
  static platform::Picture picture;
  platform::display().lastPicture(picture);  // as it stood before an error report
  static const std::uint8_t zeros[320] = {};
  for (int y = 0; y < platform::kPixelHeight; ++y) {
    const std::uint8_t* row = &picture.pixels[static_cast<std::size_t>(y) * platform::kMaxPixelWidth];
    check(std::memcmp(row + 320, zeros, sizeof zeros) == 0);  // off the 320-wide screen
    for (int x = 0; x < 320; x += 8) {  // colour numbers 0 to 3 only
      std::uint64_t eight;
      std::memcpy(&eight, row + x, sizeof eight);
      check((eight & 0xFCFCFCFCFCFCFCFCu) == 0);
    }
  }
  return 0;
}
