/*
 * Draws the picture into the window's own surface without a renderer. present() fetches the
 * surface, lets fitSurface set up border, staging and scaler if anything they depend on has
 * changed, renders the image, and scales only the parts that differ from the image shown last.
 * Those parts go through a staging surface when the window's pixel format is not one the scaler
 * writes.
 */
#include "platform/sdl/surface_screen.h"

#include <vector>

#include "platform/sdl/window_layout.h"

namespace tock::platform {

SurfaceScreen::~SurfaceScreen() {
  if (staging_) SDL_FreeSurface(staging_);
}

bool SurfaceScreen::open(SDL_Window* window, std::string& error) {
  window_ = window;
  if (!SDL_GetWindowSurface(window)) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  return true;
}

// Sets up for the window's surface as it is now; true when everything is to be drawn.
bool SurfaceScreen::fitSurface(SDL_Surface* surface, const Picture& picture) {
  const int imageWidth = imageWidthOf(picture.mode);
  const Rgb border = borderColourOf(picture);
  // drawnLost() clears drawn_, so this test then fails and everything is drawn again.
  if (surface == drawn_ && surface->w == drawnW_ && surface->h == drawnH_ && imageWidth == imageWidth_ &&
      border == border_)
    return false;
  drawn_ = surface;
  drawnW_ = surface->w;
  drawnH_ = surface->h;
  imageWidth_ = imageWidth;
  border_ = border;
  const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                      surface->format->format == SDL_PIXELFORMAT_ARGB8888;
  // Staging is dropped when the window takes the pixels directly or has another size; a staging
  // surface that still fits is kept.
  if (staging_ && (direct || staging_->w != surface->w || staging_->h != surface->h)) {
    SDL_FreeSurface(staging_);
    staging_ = nullptr;
  }
  if (!direct && !staging_)
    staging_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* target = staging_ ? staging_ : surface;
  // The scaler writes only inside the picture's rectangle, so the border is filled here, once per
  // setup.
  SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, border.r, border.g, border.b));
  scaler_.setLayout(layoutPicture(surface->w, surface->h, imageWidth, kImageHeight), imageWidth, kImageHeight);
  return true;
}

void SurfaceScreen::present(const Picture& picture, PixelRect damage, const PictureLook& look) {
  // Fetched for every frame, because SDL replaces the surface when the window is resized.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const int imageWidth = imageWidthOf(picture.mode);
  const bool whole = fitSurface(surface, picture);
  if (whole) damage = PixelRect{0, 0, imageWidth - 1, kImageHeight - 1};
  damage.x2 = std::min(damage.x2, imageWidth - 1);
  damage.y2 = std::min(damage.y2, kImageHeight - 1);
  if (damage.empty()) {  // shown again as it stands (exposed)
    SDL_UpdateWindowSurface(window_);
    return;
  }
  renderPicture(picture, image_, look);
  SDL_Surface* target = staging_ ? staging_ : surface;
  std::vector<SDL_Rect> areas;
  if (whole) shown_ = RgbImage{};  // nothing to compare with: all of it
  for (const PixelRect& part : changedParts(shown_, image_, damage)) {
    // SDL counts the pitch in bytes, the scaler in 4-byte pixels.
    const WindowRect r = scaler_.scale(image_, part, static_cast<std::uint32_t*>(target->pixels), target->pitch / 4);
    if (r.w > 0) areas.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
  }
  // The image just drawn becomes the one to compare with next time, and the old buffer is reused
  // for the next rendering.
  std::swap(shown_, image_);
  if (staging_)
    for (SDL_Rect& area : areas) SDL_BlitSurface(staging_, &area, surface, &area);
  // After a new setup the border has changed as well, and it lies outside the collected areas.
  if (whole)
    SDL_UpdateWindowSurface(window_);
  else if (!areas.empty())
    SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size()));
}

}  // namespace tock::platform
