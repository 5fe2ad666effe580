/*
 * Compares the glyphs the program draws with the same font file rendered separately by FreeType,
 * and checks how loading fails and how the font path is chosen. Both renderings are turned into
 * 64-character strings of '#' and '.', row by row, so a mismatch prints as a readable cell. The
 * loaded font is shared by the tests, so those that need one load it first.
 */
#include "platform/font.h"

#include <gtest/gtest.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <string>

#include "platform/cp437.h"
#include "platform/display_memory.h"
#include "support/display_fixture.h"

namespace tock::platform {
namespace {

// The font's glyph drawn by FreeType in grey levels and placed from the face's design
// metrics: another way to the same 8 x 8 cell than the font loader's.
class ReferenceFont {
 public:
  ReferenceFont() {
    EXPECT_EQ(FT_Init_FreeType(&library_), 0);
    EXPECT_EQ(FT_New_Face(library_, defaultFontPath().c_str(), 0, &face_), 0) << defaultFontPath();
    EXPECT_EQ(FT_Set_Pixel_Sizes(face_, 0, 8), 0);
    // The baseline's row in the cell: the ascender scaled from design units to the 8-pixel size.
    top_ = face_->ascender * 8 / face_->units_per_EM;
  }
  // The face belongs to the library, so it has to go first.
  ~ReferenceFont() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  // Rows of the cell as '#' and '.'.
  std::string cell(char32_t u) {
    std::string rows(64, '.');
    EXPECT_EQ(FT_Load_Char(face_, u, FT_LOAD_RENDER | FT_LOAD_NO_HINTING), 0);
    const FT_GlyphSlot slot = face_->glyph;
    for (unsigned r = 0; r < slot->bitmap.rows; ++r)
      for (unsigned c = 0; c < slot->bitmap.width; ++c) {
        // FreeType measures bitmap_top upwards from the baseline while cell rows count downwards,
        // hence the subtraction. With the baseline at 7 and a bitmap_top of 5, the first bitmap
        // row lands on row 2.
        const int y = top_ - slot->bitmap_top + static_cast<int>(r), x = slot->bitmap_left + static_cast<int>(c);
        // Grey levels run to 255; under half coverage counts as no ink.
        if (slot->bitmap.buffer[r * slot->bitmap.pitch + c] < 128) continue;
        EXPECT_TRUE(x >= 0 && x < 8 && y >= 0 && y < 8) << "U+" << std::hex << static_cast<unsigned>(u);
        // EXPECT_TRUE doesn't stop the test, so this keeps a stray pixel from indexing outside the
        // string.
        if (x >= 0 && x < 8 && y >= 0 && y < 8) rows[y * 8 + x] = '#';
      }
    return rows;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  int top_ = 0;
};

std::string fontFolder() {
  const std::string path = defaultFontPath();
  return path.substr(0, path.rfind('/'));
}

std::string drawnCell(const Picture& picture, int row, int column) {
  std::string rows(64, '.');
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (picture.pixel(column * 8 + x, row * 8 + y)) rows[y * 8 + x] = '#';
  return rows;
}

TEST(Font, TheCharacterWriterDrawsTheFontsOwnGlyphForEveryCode) {
  testing::loadTestFont();
  ReferenceFont reference;
  DisplayMemory memory;
  memory.setMode(4);
  {
    DisplayMemory::Access access(memory);
    // Forty codes to a row: code 255 lands on row 6, column 15.
    for (int code = 0; code < 256; ++code) access.writeGlyph(code / 40, code % 40, static_cast<std::uint8_t>(code), 3);
  }
  Picture picture;
  memory.snapshot(picture);
  int inked = 0;
  for (int code = 0; code < 256; ++code) {
    // These three must come out empty whatever the font holds for them, so the reference isn't
    // asked.
    const bool blank = code == 0 || code == 32 || code == 255;
    const std::string want = blank ? std::string(64, '.') : reference.cell(unicodeOf(static_cast<std::uint8_t>(code)));
    const std::string drawn = drawnCell(picture, code / 40, code % 40);
    EXPECT_EQ(drawn, want) << "code " << code;
    inked += drawn != std::string(64, '.');
  }
  EXPECT_EQ(inked, 253) << "every code but 0, 32 and 255 has ink";
}

TEST(Font, FullBlocksFillTheirCellsAndDescendersReachTheBottomRow) {
  testing::loadTestFont();
  EXPECT_EQ(glyph(219), (Glyph{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(glyph(223), (Glyph{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
  EXPECT_EQ(glyph('_')[7], 0xFF);
  EXPECT_NE(glyph('g')[7], 0);
  EXPECT_EQ(glyph('A')[7], 0);
}

TEST(Font, LoadingSaysWhyItFails) {
  struct Case {
    std::string path, reason;
  };
  const Case cases[] = {
      {"/nonexistent/font.ttf", "cannot open the file"},
      {std::string(TOCK_SOURCE_DIR) + "/CMakeLists.txt", "not a font file"},
      {fontFolder() + "/Px_IBM_VGA8.ttf", "not a font of 8 x 8 pixel cells"},  // 8 x 16
  };
  // A failed load must leave no font behind, not the one loaded earlier, so glyphs turn blank. The
  // good load after the loop puts a font back for tests that run later in the same process.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(loadFont(c.path, error));
    EXPECT_EQ(error, "font " + c.path + ": " + c.reason);
    EXPECT_FALSE(fontLoaded());
    EXPECT_EQ(glyph('A'), Glyph{});
  }
  std::string error;
  EXPECT_TRUE(loadFont(defaultFontPath(), error)) << error;
}

TEST(Font, TheEnvironmentCanNameAnotherFont) {
  const char* given = std::getenv("TOCKMERE_FONT");
  // Copied because the pointer from getenv may not survive the setenv and unsetenv calls below.
  // Afterwards the pointer only tells whether the variable was set at all.
  const std::string saved = given ? given : "";
  ::unsetenv("TOCKMERE_FONT");
  const std::string standard = defaultFontPath();
  EXPECT_TRUE(standard.ends_with("/Px_IBM_CGA.ttf")) << standard;
  ::setenv("TOCKMERE_FONT", "/elsewhere/pc.ttf", 1);
  EXPECT_EQ(defaultFontPath(), "/elsewhere/pc.ttf");
  ::setenv("TOCKMERE_FONT", "", 1);
  // An empty value counts as unset.
  EXPECT_EQ(defaultFontPath(), standard);
  if (given)
    ::setenv("TOCKMERE_FONT", saved.c_str(), 1);
  else
    ::unsetenv("TOCKMERE_FONT");
}

}  // namespace
}  // namespace tock::platform
