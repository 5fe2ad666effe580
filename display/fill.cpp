/*
 * Fills an area span by span from a stack of seeds. SpanFill::run takes the newest seed, paint
 * widens it to the borders and colours the span, and examine searches the rows above and below it
 * for new seeds. The two fill rules differ in whether paint already there is skipped and whether a
 * span spreads both ways. Overflow is only flagged in the outcome; the callers turn it into error
 * 7.
 */
#include "display/fill.h"

#include <array>
#include <optional>

#include "core/frame.h"
#include "display/graphics.h"

namespace tock {
namespace {

enum class Spread : std::int8_t { both, up, down };

struct Seed {
  std::int16_t x, y;
  Spread spread;
};

struct Span {
  int y, left, right;
};

class SpanFill {
 public:
  SpanFill(Canvas& canvas, std::uint8_t fill, std::uint8_t border, FillRule rule)
      : canvas_(canvas), area_(canvas.area()), fill_(fill), border_(border), rule_(rule) {}

  FillOutcome run(int x, int y) {
    if (!canvas_.inside(x, y) || canvas_.pixel(x, y) == border_) return outcome_;
    push(x, y, Spread::both);
    while (count_ > 0) {
      if (outcome_.spans == kMaxFillSpans) {
        outcome_.overflowed = true;
        break;
      }
      paint(store_[--count_]);
    }
    return outcome_;
  }

 private:
  bool push(int x, int y, Spread spread) {
    if (count_ == kSeedStoreSize) {
      // Only the new seed is lost: run goes on painting those already stored.
      outcome_.overflowed = true;
      return false;
    }
    store_[count_++] = Seed{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), spread};
    if (count_ > outcome_.mostSeeds) outcome_.mostSeeds = count_;
    return true;
  }

  void paint(const Seed& seed) {
    const int y = seed.y;
    // Only when fill and border colour are the same can another span have reached it.
    if (canvas_.pixel(seed.x, y) == border_) return;
    // Only the border colour or the edge of the area stops the widening; pixels of the fill colour
    // are crossed and painted again.
    int left = seed.x, right = seed.x;
    while (right < area_.x2 && canvas_.pixel(right + 1, y) != border_) ++right;
    while (left > area_.x1 && canvas_.pixel(left - 1, y) != border_) --left;
    canvas_.span(left, right, y, fill_);
    ++outcome_.spans;

    bool above = y > area_.y1 && seed.spread != Spread::down;
    bool below = y < area_.y2 && seed.spread != Spread::up;
    // The row just painted and covering this span holds nothing new.
    if (previous_ && previous_->left <= left && previous_->right >= right) {
      // previous_ is the span painted last, whichever seed it came from. If that was row 10 from 5
      // to 20 and this is row 9 from 8 to 12, row 10 is not examined again.
      if (previous_->y == y + 1) below = false;
      if (previous_->y == y - 1) above = false;
    }
    const bool onward = rule_ == FillRule::spreadOnward;
    if (above) examine(y - 1, left, right, onward ? Spread::up : Spread::both);
    if (below) examine(y + 1, left, right, onward ? Spread::down : Spread::both);
    previous_ = Span{y, left, right};
  }

  // Every run of the row within left..right gets a seed where it starts.
  void examine(int y, int left, int right, Spread spread) {
    // With fill 2, border 3 and passOverFill, a row 0 2 0 3 0 gets seeds at its first and last
    // pixel: the 2 does not break the run, the 3 does. Under spreadOnward the 2 counts as part of
    // the run.
    bool running = false;
    for (int x = left; x <= right; ++x) {
      const std::uint8_t p = canvas_.pixel(x, y);
      if (p == border_) {
        running = false;
      } else if (p == fill_ && rule_ == FillRule::passOverFill) {
        // passed over: neither starts nor ends a run
      } else if (!running) {
        if (!push(x, y, spread)) return;  // the rest of this row is given up
        running = true;
      }
    }
  }

  Canvas& canvas_;
  const Viewport area_;
  const std::uint8_t fill_, border_;
  const FillRule rule_;
  // Only the first count_ entries are meaningful; the rest are never read.
  std::array<Seed, kSeedStoreSize> store_;
  int count_ = 0;
  std::optional<Span> previous_;
  FillOutcome outcome_;
};

}  // namespace

FillOutcome fillArea(Canvas& canvas, int x, int y, std::uint8_t fill, std::uint8_t border, FillRule rule) {
  return SpanFill(canvas, fill, border, rule).run(x, y);
}

void fillRegion(Number x, Number y, std::optional<int> fill, std::optional<int> border) {
  requireGraphicsScreen();
  GraphicsState& state = graphicsState();
  const PixelPoint seed{pixelCoordinate(x), pixelCoordinate(y)};
  // Set after both coordinates have been converted, so an error there leaves lastPoint alone, but
  // before the fill, so it moves even when nothing is painted.
  state.lastPoint = seed;
  const int fillColour = fill.value_or(state.defaultFillColour);
  bool overflowed;
  {
    Canvas canvas;
    overflowed = fillArea(canvas, seed.x, seed.y, canvas.colour(fillColour),
                          canvas.colour(border.value_or(fillColour)), FillRule::passOverFill)
                     .overflowed;
  }
  if (overflowed) reportRunError(7);
}

}  // namespace tock
