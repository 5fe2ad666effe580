// The graphics primitives and draw strings on the four-colour screen.
#include <benchmark/benchmark.h>

#include "display/draw_path.h"
#include "display/fill.h"
#include "display/graphics.h"
#include "display/graphics_state.h"
#include "platform/display_memory.h"

namespace {

using namespace tock;

void freshScreen() {
  platform::display().setMode(5);
  resetGraphicsState();
  graphicsModeSelected();
}

void BM_PlotPoint(benchmark::State& state) {
  freshScreen();
  int i = 0;
  for (auto _ : state) plotPoint(i++ % 320, 100, {PlotColour::Kind::given, i & 3});
}
BENCHMARK(BM_PlotPoint);

// A long diagonal, a short stroke, and a line cut from the 16-bit range to the screen.
void BM_DrawLine(benchmark::State& state) {
  freshScreen();
  const int kind = static_cast<int>(state.range(0));
  int colour = 0;
  for (auto _ : state) {
    colour = (colour + 1) & 3;
    if (kind == 0) drawLine(0, 0, 319, 199, colour);
    if (kind == 1) drawLine(158, 30, 170, 21, colour);
    if (kind == 2) drawLine(-32768, -30000, 32767, 30000, colour);
  }
  state.SetLabel(kind == 0 ? "diagonal 320 px" : kind == 1 ? "hand 13 px" : "clipped");
}
BENCHMARK(BM_DrawLine)->Arg(0)->Arg(1)->Arg(2);

void BM_DrawBox(benchmark::State& state) {
  freshScreen();
  int colour = 0;
  for (auto _ : state) drawLine(133, 60, 183, 160, colour++ & 3, true);
}
BENCHMARK(BM_DrawBox);

void BM_DrawCircle(benchmark::State& state) {
  freshScreen();
  const auto radius = static_cast<Number>(state.range(0));
  int colour = 0;
  for (auto _ : state) drawCircle(158, 30, radius, colour++ & 3);
}
BENCHMARK(BM_DrawCircle)->Arg(2)->Arg(29)->Arg(150);

// The body of a box 60 x 80 inside its border, painted over in turn in colours 1 and
// 3, so that every pass paints the whole area again.
void BM_FillBox(benchmark::State& state) {
  freshScreen();
  drawLine(100, 50, 159, 129, 2, true);
  int pass = 0;
  for (auto _ : state) fillRegion(130, 90, (pass++ & 1) ? 1 : 3, 2);
  state.SetItemsProcessed(state.iterations() * 58 * 78);  // pixels painted
}
BENCHMARK(BM_FillBox);

// The face band of the clock: filled in the border colour, so redrawn before each pass.
void BM_FillFaceRing(benchmark::State& state) {
  freshScreen();
  for (auto _ : state) {
    state.PauseTiming();
    clearGraphicsScreen();
    drawCircle(158, 30, 29, 2);
    drawCircle(158, 30, 19, 2);
    state.ResumeTiming();
    fillRegion(178, 30, 2, 2);
  }
}
BENCHMARK(BM_FillFaceRing);

// The colour-0 rule of the draw strings on bricks of border pixels, up to the bound on
// the spans one fill may paint (the fill would otherwise not end).
void BM_FillZeroUpToTheBound(benchmark::State& state) {
  freshScreen();
  {
    platform::DisplayMemory::Access access(platform::display());
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) access.setPixel(x, y, x % 4 == (y % 2) * 2 ? 2 : 1);
  }
  for (auto _ : state) {
    Canvas canvas;
    benchmark::DoNotOptimize(fillArea(canvas, 1, 100, 0, 2, FillRule::spreadOnward));
  }
  state.SetItemsProcessed(state.iterations() * kMaxFillSpans);  // spans painted
}
BENCHMARK(BM_FillZeroUpToTheBound)->Unit(benchmark::kMillisecond);

void BM_ClearScreen(benchmark::State& state) {
  freshScreen();
  for (auto _ : state) clearGraphicsScreen();
}
BENCHMARK(BM_ClearScreen);

// The case outline at full size, and a turned figure.
void BM_DrawPath(benchmark::State& state) {
  freshScreen();
  const bool turned = state.range(0) != 0;
  const char* path = turned ? "TA30 S8 R20 D20 L20 U20 E10 F10 G10 H10 TA0"
                            : "C2 S  20BU20 R7 D12 L1 D20 R2 D6 R1 D1 L18 U1 R1 U6 R2 U20 L1 U12 R7";
  for (auto _ : state) {
    graphicsState().lastPoint = {158, 100};
    drawPath(path);
  }
  state.SetLabel(turned ? "turned square" : "case outline, scale 20");
}
BENCHMARK(BM_DrawPath)->Arg(0)->Arg(1);

}  // namespace
