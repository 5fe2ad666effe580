// The window drawn on the processor into its own pixels (see window_screen.h).
#pragma once

#include "platform/sdl/sharp_scale.h"
#include "platform/sdl/window_screen.h"

namespace tock::platform {

class SurfaceScreen final : public WindowScreen {
 public:
  SurfaceScreen() = default;
  ~SurfaceScreen() override;
  SurfaceScreen(const SurfaceScreen&) = delete;
  SurfaceScreen& operator=(const SurfaceScreen&) = delete;

  bool open(SDL_Window* window, std::string& error) override;
  void present(const Picture& picture, PixelRect damage, const PictureLook& look) override;
  void drawnLost() override { drawn_ = nullptr; }

 private:
  bool fitSurface(SDL_Surface* window, const Picture& picture);

  SDL_Window* window_ = nullptr;
  SDL_Surface* drawn_ = nullptr;    // the window's surface as last drawn (SDL owns it)
  SDL_Surface* staging_ = nullptr;  // 32-bit pixels where the window's are otherwise
  int drawnW_ = 0, drawnH_ = 0, imageWidth_ = 0;
  Rgb border_;
  SharpScaler scaler_;
  RgbImage image_, shown_;  // the picture now, and as the window shows it
};

}  // namespace tock::platform
