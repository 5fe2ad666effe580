/*
 * Draws the picture through SDL's renderer in two scaling steps: the changed part of the image
 * goes into a streaming texture, is enlarged by whole numbers into a target texture, and that one
 * is stretched linearly over the border colour. Where the target texture is lacking, the streaming
 * texture is stretched directly. present() begins with fitTextures, whose false answer means that
 * the textures hold nothing yet and the damage must grow to the whole image.
 */
#include "platform/sdl/renderer_screen.h"

#include <algorithm>

namespace tock::platform {

bool RendererScreen::open(SDL_Window* window, std::string& error) {
  renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_, &info);
  targets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
  // A renderer may report no limit, as 0; the pre-scale still needs a bound.
  if (maxTexture_ <= 0) maxTexture_ = 4096;
  return true;
}

void RendererScreen::freeTextures() {
  if (sharp_) SDL_DestroyTexture(sharp_);
  if (source_) SDL_DestroyTexture(source_);
  sharp_ = source_ = nullptr;
  sourceWidth_ = 0;
}

RendererScreen::~RendererScreen() {
  // The textures belong to the renderer, so they must go before it.
  freeTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

// Textures for an image of `imageWidth` x 200 in the current layout; false when they
// had to be made anew (their contents are then to be drawn whole).
bool RendererScreen::fitTextures(int imageWidth) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  PictureLayout layout = layoutPicture(w, h, imageWidth, kImageHeight);
  // The pre-scale never goes beyond what the renderer can hold.
  while (layout.prescaleX > 1 && imageWidth * layout.prescaleX > maxTexture_) --layout.prescaleX;
  while (layout.prescaleY > 1 && kImageHeight * layout.prescaleY > maxTexture_) --layout.prescaleY;
  // Compared before layout_ is overwritten below. A resize that keeps both pre-scale factors keeps
  // the textures too, since only the final stretch changes.
  const bool samePrescale = sharp_ && layout.prescaleX == layout_.prescaleX && layout.prescaleY == layout_.prescaleY;
  layout_ = layout;
  if (sourceWidth_ == imageWidth && (samePrescale || !targets_)) return true;

  freeTextures();
  source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, imageWidth, kImageHeight);
  if (!source_) return false;
  // With a target texture the smoothing is left to the second step; without one this texture is
  // stretched straight to the window and has to be smooth itself.
  SDL_SetTextureScaleMode(source_, targets_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  if (targets_) {
    sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                               imageWidth * layout_.prescaleX, kImageHeight * layout_.prescaleY);
    if (sharp_) SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
  }
  sourceWidth_ = imageWidth;
  return false;
}

void RendererScreen::present(const Picture& picture, PixelRect damage, const PictureLook& look) {
  const int imageWidth = imageWidthOf(picture.mode);
  if (!fitTextures(imageWidth)) damage = PixelRect{0, 0, imageWidth - 1, kImageHeight - 1};
  damage.x2 = std::min(damage.x2, imageWidth - 1);
  damage.y2 = std::min(damage.y2, kImageHeight - 1);

  if (!damage.empty() && source_) {
    renderPicture(picture, image_, look);
    const SDL_Rect area{damage.x1, damage.y1, damage.x2 - damage.x1 + 1, damage.y2 - damage.y1 + 1};
    const int pitch = image_.width * 3;
    // The source pointer starts at the damaged corner, while the pitch stays that of a full image
    // row. In an image 320 pixels wide, x 10 and y 2 give byte 2 * 960 + 30 = 1950.
    SDL_UpdateTexture(source_, &area, &image_.bytes[static_cast<std::size_t>(area.y) * pitch + area.x * 3], pitch);
    if (sharp_) {
      // The same part in pre-scaled pixels: with a factor of 3, columns 10 to 14 become 15 columns
      // starting at 30.
      const SDL_Rect scaled{area.x * layout_.prescaleX, area.y * layout_.prescaleY, area.w * layout_.prescaleX,
                            area.h * layout_.prescaleY};
      SDL_SetRenderTarget(renderer_, sharp_);
      SDL_RenderCopy(renderer_, source_, &area, &scaled);
      SDL_SetRenderTarget(renderer_, nullptr);
    }
  }

  // Border and picture are drawn in full for every frame, even with empty damage, because SDL does
  // not keep the back buffer's contents after a present. Only the texture upload is limited to the
  // damage.
  const Rgb border = borderColourOf(picture);
  SDL_SetRenderDrawColor(renderer_, border.r, border.g, border.b, 255);
  SDL_RenderClear(renderer_);
  const WindowRect& p = layout_.picture;
  if (p.w > 0 && source_) {
    const SDL_Rect target{p.x, p.y, p.w, p.h};
    SDL_RenderCopy(renderer_, sharp_ ? sharp_ : source_, nullptr, &target);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace tock::platform
