/*
 * Renders the 256 PC characters into one table of 8 x 8 bitmaps with FreeType. A load opens the
 * font, checks that its cells measure 8 x 8, then maps each code to Unicode and draws it in one
 * colour. The table is replaced only after every glyph has succeeded; a failed load blanks it.
 * Lookups then read the table without touching FreeType.
 */
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/cp437.h"

namespace tock::platform {
namespace {

std::array<Glyph, 256> glyphs{};
bool loaded = false;

struct LibraryCloser {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryHandle = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryCloser>;
using FaceHandle = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

// Codes that the PC shows as an empty cell whatever the font has there.
bool blankCode(int code) { return code == 0 || code == 32 || code == 255; }

std::string hex(unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04X", value);
  return buffer;
}

// Draws the glyph of `code` into `out`, its pixels placed on the 8 x 8 cell by the
// font's own baseline: the cell's top row is the ascender line.
bool renderGlyph(FT_Face face, int ascender, int code, Glyph& out, std::string& error) {
  char32_t u = unicodeOf(static_cast<std::uint8_t>(code));
  FT_UInt index = FT_Get_Char_Index(face, u);
  // FreeType gives index 0 for a character the font lacks; refusing it keeps the font's "missing"
  // box off the screen.
  if (index == 0) {
    error = "no glyph for U+" + hex(u) + " (PC character " + std::to_string(code) + ")";
    return false;
  }
  // The outlines lie on the 8 px grid: no hinting, so nothing is moved.
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING) != 0 ||
      face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
    error = "cannot render U+" + hex(u) + " in one colour";
    return false;
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  out = Glyph{};
  for (unsigned r = 0; r < bitmap.rows; ++r) {
    // bitmap_top counts upward from the baseline to the bitmap's first row. With ascender 7 and
    // bitmap_top 5 that row lands on cell row 2.
    int row = ascender - slot->bitmap_top + static_cast<int>(r);
    for (unsigned c = 0; c < bitmap.width; ++c) {
      int column = slot->bitmap_left + static_cast<int>(c);
      // Pixels are packed eight to a byte, leftmost in the high bit: c = 10 reads byte 1 of the
      // row with mask 0x20.
      bool set = bitmap.buffer[r * bitmap.pitch + c / 8] & (0x80 >> (c % 8));
      if (!set) continue;
      // Only set pixels are tested, so a bitmap may overhang the cell as long as its overhang is
      // empty.
      if (row < 0 || row > 7 || column < 0 || column > 7) {
        error = "glyph U+" + hex(u) + " does not fit an 8 x 8 cell";
        return false;
      }
      out[row] |= static_cast<std::uint8_t>(0x80 >> column);
    }
  }
  return true;
}

bool loadInto(const std::string& path, std::array<Glyph, 256>& into, std::string& error) {
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) {
    error = "FreeType cannot start";
    return false;
  }
  LibraryHandle library(rawLibrary);
  FT_Face rawFace = nullptr;
  if (FT_New_Face(library.get(), path.c_str(), 0, &rawFace) != 0) {
    // Opening the file again only tells a path that can't be read from a file FreeType rejects.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file) std::fclose(file);
    error = file ? "not a font file" : "cannot open the file";
    return false;
  }
  // Declared after the library, so it is destroyed first; closing the library frees its faces, and
  // a later FT_Done_Face would touch freed memory.
  FaceHandle face(rawFace);
  if (FT_Set_Pixel_Sizes(face.get(), 8, 8) != 0) {
    error = "cannot be drawn at 8 pixels";
    return false;
  }
  const FT_Size_Metrics& metrics = face->size->metrics;
  // Metrics are in 1/64 pixel; adding 32 before the shift rounds to the nearest pixel. An ascender
  // of 448 gives 7 and a descender of -64 gives 1, which together fill the 8 rows.
  int ascender = static_cast<int>((metrics.ascender + 32) >> 6);
  int descender = static_cast<int>((-metrics.descender + 32) >> 6);
  if (ascender + descender != 8 || ((metrics.max_advance + 32) >> 6) != 8) {
    error = "not a font of 8 x 8 pixel cells";
    return false;
  }
  for (int code = 0; code < 256; ++code) {
    if (blankCode(code)) {
      into[code] = Glyph{};
      continue;
    }
    if (!renderGlyph(face.get(), ascender, code, into[code], error)) return false;
  }
  return true;
}

}  // namespace

std::string defaultFontPath() {
  const char* chosen = std::getenv("TOCKMERE_FONT");
  // An empty variable counts as unset.
  return chosen && *chosen ? chosen : TOCK_FONT_PATH;
}

bool loadFont(const std::string& path, std::string& error) {
  std::array<Glyph, 256> fresh{};
  std::string why;
  if (!loadInto(path, fresh, why)) {
    glyphs.fill(Glyph{});
    loaded = false;
    error = "font " + path + ": " + why;
    return false;
  }
  glyphs = fresh;
  loaded = true;
  return true;
}

bool fontLoaded() { return loaded; }

const Glyph& glyph(std::uint8_t code) { return glyphs[code]; }

}  // namespace tock::platform
