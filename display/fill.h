// The span fill shared by fillRegion and the draw strings' P command.
#pragma once

#include <cstdint>

#include "display/canvas.h"

namespace tock {

// Seeds waiting to be painted; a fill that needs more ends with error 7.
constexpr int kSeedStoreSize = 100;
// Spans one fill may paint. A fill by the draw strings' colour-0 rule never sees its own
// paint, so on a screen of scattered border pixels it paints a span again for every way
// that leads to it, and the work doubles from row to row; past this bound the fill ends
// with error 7, as an overflow of the store would. A fill that passes over its colour
// paints each of the screen's at most 32,000 runs about once.
constexpr long kMaxFillSpans = 100000;

enum class FillRule {
  // Pixels of the fill colour are passed over: they neither start nor end a run.
  passOverFill,
  // Pixels of the fill colour start runs like any other, and a span found above spreads
  // only upwards, one found below only downwards (P with fill colour 0).
  spreadOnward,
};

struct FillOutcome {
  bool overflowed = false;  // a seed found no room in the store, or kMaxFillSpans passed
  int mostSeeds = 0;        // the most seeds the store held at once
  long spans = 0;           // spans painted
};

// Paints from (x, y); nothing when it lies outside the area or has the border colour.
FillOutcome fillArea(Canvas& canvas, int x, int y, std::uint8_t fill, std::uint8_t border, FillRule rule);

}  // namespace tock
