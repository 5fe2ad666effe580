// The window through SDL's renderer (see window_screen.h).
#pragma once

#include "platform/sdl/window_layout.h"
#include "platform/sdl/window_screen.h"

namespace tock::platform {

class RendererScreen final : public WindowScreen {
 public:
  RendererScreen() = default;
  ~RendererScreen() override;
  RendererScreen(const RendererScreen&) = delete;
  RendererScreen& operator=(const RendererScreen&) = delete;

  bool open(SDL_Window* window, std::string& error) override;
  void present(const Picture& picture, PixelRect damage, const PictureLook& look) override;
  void drawnLost() override { sourceWidth_ = 0; }

 private:
  bool fitTextures(int imageWidth);
  void freeTextures();

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* source_ = nullptr;  // the image, nearest-neighbour
  SDL_Texture* sharp_ = nullptr;   // the pre-scaled image, linear
  bool targets_ = false;           // the renderer has target textures
  int maxTexture_ = 0;
  int sourceWidth_ = 0;            // 0: no textures, or their contents lost
  PictureLayout layout_;
  RgbImage image_;
};

}  // namespace tock::platform
