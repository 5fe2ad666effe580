// The window's own work for a frame drawn on the processor: the picture rendered and
// the changed part scaled into the window's pixels (the X server's copy not counted).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/display_memory.h"
#include "platform/picture_image.h"
#include "platform/sdl/sharp_scale.h"
#include "platform/sdl/window_layout.h"

namespace tock::platform {
namespace {

void drawHand(Picture& picture, double degrees, std::uint8_t colour) {
  const double radians = degrees * 3.14159265358979 / 180;
  for (int r = 0; r <= 60; ++r) {
    const int x = 160 + static_cast<int>(r * std::sin(radians));
    const int y = 90 - static_cast<int>(r * std::cos(radians) * 50 / 60);
    picture.pixels[y * kMaxPixelWidth + x] = colour;
  }
}

// A second of the running clock: the second hand moves on, a digit of the time below it
// changes, and the display memory reports one rectangle round both (64 x 135 pixels).
// The window is of scale 4 (1408 x 1056), or a 4K screen.
void scaleOneSecond(benchmark::State& state, int outputW, int outputH, const PixelRect& damage) {
  Picture before;
  before.mode = 4;
  before.background = 1;
  before.palette = 1;
  drawHand(before, 30, 3);
  Picture after = before;
  drawHand(after, 30, 0);
  drawHand(after, 36, 3);
  for (int y = 168; y < 176; ++y)
    for (int x = 184; x < 192; ++x) after.pixels[y * kMaxPixelWidth + x] = static_cast<std::uint8_t>((x + y) & 3);
  RgbImage shown = renderPicture(before), image;
  SharpScaler scaler;
  scaler.setLayout(layoutPicture(outputW, outputH, 320, 200), 320, 200);
  std::vector<std::uint32_t> window(static_cast<std::size_t>(outputW) * outputH);
  for (auto _ : state) {
    renderPicture(after, image);
    for (const PixelRect& part : changedParts(shown, image, damage))
      benchmark::DoNotOptimize(scaler.scale(image, part, window.data(), outputW));
    benchmark::ClobberMemory();
  }
}

void BM_WindowClockSecond(benchmark::State& state) {
  scaleOneSecond(state, 1408, 1056, PixelRect{128, 40, 191, 175});
}
BENCHMARK(BM_WindowClockSecond);

void BM_WindowClockSecond4K(benchmark::State& state) {
  scaleOneSecond(state, 3840, 2160, PixelRect{128, 40, 191, 175});
}
BENCHMARK(BM_WindowClockSecond4K);

// Everything anew (a mode change, a new window size).
void BM_WindowWholePicture(benchmark::State& state) {
  Picture picture;
  picture.mode = 4;
  RgbImage image = renderPicture(picture);
  SharpScaler scaler;
  scaler.setLayout(layoutPicture(1408, 1056, 320, 200), 320, 200);
  std::vector<std::uint32_t> window(static_cast<std::size_t>(1408) * 1056);
  for (auto _ : state) {
    renderPicture(picture, image);
    for (const PixelRect& part : changedParts(RgbImage{}, image, PixelRect{0, 0, 319, 199}))
      benchmark::DoNotOptimize(scaler.scale(image, part, window.data(), 1408));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WindowWholePicture);

void BM_RenderPicture(benchmark::State& state) {
  Picture picture;
  picture.mode = static_cast<int>(state.range(0));
  RgbImage image;
  for (auto _ : state) {
    renderPicture(picture, image);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RenderPicture)->Arg(4)->Arg(3);

}  // namespace
}  // namespace tock::platform
