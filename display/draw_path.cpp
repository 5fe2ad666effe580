/*
 * Runs a draw string by taking one command letter at a time from a DrawReader and letting each
 * command read its own numbers from there. Steps go through relativeMove, which turns and scales
 * them, and then through moveTo, which checks, draws and moves the pen; an absolute M enters at
 * moveTo. Pen position, colour, scale and angle live in the shared graphics state and so carry
 * over to the next draw string, while the marks B and N end with this one.
 */
#include "display/draw_path.h"

#include <cstdint>
#include <limits>
#include <numbers>

#include "core/frame.h"
#include "core/numbers.h"
#include "display/canvas.h"
#include "display/draw_reader.h"
#include "display/fill.h"
#include "display/line.h"
#include "display/rounding.h"

namespace tock {
namespace {

class DrawPath {
 public:
  explicit DrawPath(std::string_view drawString) : reader_(drawString) {}

  void run() {
    // A mark's continue skips the reset below, so B and N add up until the next command, whichever
    // it is. In BC1R5 the C uses up the B, and R5 draws.
    while (const auto c = reader_.nextCharacter()) {
      switch (*c) {
        case ',': case ';': continue;
        case 'B': case 'b': blank_ = true; continue;
        case 'N': case 'n': stay_ = true; continue;
        default: command(*c);
      }
      blank_ = stay_ = false;
    }
  }

 private:
  void command(char c) {
    switch (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) {
      case 'U': return step(0, -1);
      case 'D': return step(0, 1);
      case 'L': return step(-1, 0);
      case 'R': return step(1, 0);
      case 'E': return step(1, -1);
      case 'F': return step(1, 1);
      case 'G': return step(-1, 1);
      case 'H': return step(-1, -1);
      case 'M': return move();
      case 'C': state_.drawColour = static_cast<int>(required(reader_.unsignedNumber()) % 4); return;
      case 'S': {
        const auto scale = required(reader_.unsignedNumber());
        if (scale < 1 || scale > 255) reportRunError(5);
        state_.drawScale = static_cast<int>(scale);
        return;
      }
      case 'A': {
        const auto quarter = required(reader_.unsignedNumber());
        if (quarter > 3) reportRunError(5);
        state_.drawAngle = 90 * static_cast<int>(quarter);
        return;
      }
      case 'T': {
        reader_.expect('A');
        const int angle = required(reader_.signedNumber());
        if (angle < -360 || angle > 360) reportRunError(5);
        // The remainder keeps the sign: -90 stays -90, while 360 and -360 both become 0 and so
        // skip the turning.
        state_.drawAngle = angle % 360;
        return;
      }
      case 'P': return paint();
      case 'X': return reader_.openReferencedText();
      default: reportRunError(5);
    }
  }

  template <typename T>
  static T required(std::optional<T> value) {
    if (!value) reportRunError(5);
    return *value;
  }

  void step(int x, int y) {
    // A missing count is one unit, and a negative one reverses the direction: U-3 goes down 3.
    const int n = reader_.signedNumber().value_or(1);
    relativeMove(std::int64_t{x} * n, std::int64_t{y} * n);
  }

  void move() {
    reader_.skipBlanks();
    // Looked at before signedNumber takes the sign. Only the sign of x decides: M+5,0 is relative,
    // M10,-5 goes to the point (10, -5) without turning or scaling.
    const bool relative = reader_.peek() == '+' || reader_.peek() == '-';
    const int x = required(reader_.signedNumber());
    reader_.expect(',');
    const int y = required(reader_.signedNumber());
    if (relative) {
      relativeMove(x, y);
    } else {
      moveTo(x, y);
    }
  }

  void relativeMove(std::int64_t x, std::int64_t y) {
    if (state_.drawAngle != 0) {
      // Turned counter-clockwise as seen on the screen, the pixels' aspect allowed for.
      const Number theta = roundToSingle(state_.drawAngle * std::numbers::pi_v<Number> / 180);
      const Number c = cosine(theta), s = sine(theta);
      const Number a = state_.aspectRatio, reciprocal = state_.aspectReciprocal;
      // U10 at 90 degrees has x = 0, y = -10, so turnedX is 1.2 * -10 = -12 and turnedY is 0: 12
      // units to the left, which look as long as 10 upwards.
      const Number turnedX = x * c + reciprocal * y * s;
      const Number turnedY = y * c - a * x * s;
      x = roundHalfEven(turnedX);
      y = roundHalfEven(turnedY);
    }
    // Each move truncates by itself; nothing carries over to the next.
    const std::int64_t dx = x * state_.drawScale / 4, dy = y * state_.drawScale / 4;
    // At scale 2, R3 moves 3 * 2 / 4 = 1 pixel, so R3R3 moves 2 where R6 moves 3.
    moveTo(state_.lastPoint.x + dx, state_.lastPoint.y + dy);
  }

  void moveTo(std::int64_t x, std::int64_t y) {
    constexpr auto low = std::numeric_limits<std::int16_t>::min(), high = std::numeric_limits<std::int16_t>::max();
    // Must precede the casts, which would wrap 32768 to -32768.
    if (x < low || x > high || y < low || y > high) reportRunError(5);
    const PixelPoint target{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    if (!blank_) {
      Canvas canvas;
      drawStroke(canvas, state_.lastPoint, target, canvas.colour(state_.drawColour));
    }
    if (!stay_) state_.lastPoint = target;
  }

  void paint() {
    const auto fill = required(reader_.unsignedNumber());
    reader_.expect(',');
    const auto border = required(reader_.unsignedNumber());
    bool overflowed;
    {
      Canvas canvas;
      const std::uint8_t f = canvas.colour(static_cast<int>(fill)), b = canvas.colour(static_cast<int>(border));
      // Decided on the colours canvas.colour returns, not on the numbers in the string. Equal
      // colours 0 and 0 keep the ordinary rule.
      const FillRule rule = f == 0 && b != 0 ? FillRule::spreadOnward : FillRule::passOverFill;
      overflowed = fillArea(canvas, state_.lastPoint.x, state_.lastPoint.y, f, b, rule).overflowed;
    }
    if (overflowed) reportRunError(7);
  }

  GraphicsState& state_ = graphicsState();
  DrawReader reader_;
  bool blank_ = false;  // the next move does not draw
  bool stay_ = false;   // the next move leaves the pen where it was
};

}  // namespace

void drawPath(std::string_view drawString) {
  requireGraphicsScreen();
  DrawPath(drawString).run();
}

}  // namespace tock
