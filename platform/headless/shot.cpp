/*
 * Renders the picture with the default look, so without a cursor, and writes it as a PNG,
 * reporting failure on stderr.
 */
#include "platform/headless/shot.h"

#include <cstdio>

#include "platform/picture_image.h"
#include "platform/png_file.h"

namespace tock::platform {

bool writeShot(const std::string& file, const Picture& picture) {
  std::string error;
  if (writePng(file, renderPicture(picture), error)) return true;
  std::fprintf(stderr, "tockmere: %s\n", error.c_str());
  return false;
}

}  // namespace tock::platform
