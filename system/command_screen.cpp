#include "system/command_screen.h"

#include <vterm.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/cp437.h"
#include "platform/display_memory.h"
#include "platform/program_sleep.h"
#include "system/escape_sequences.h"
#include "system/terminal_keys.h"
#include "system/terminal_text.h"

namespace tock {
namespace {

using platform::Cell;
using platform::kMaxColumns;
using platform::kTextRows;

constexpr std::size_t kCells = kTextRows * kMaxColumns;

// Terminal colour numbers 0-7 (black, red, green, yellow, blue, magenta, cyan, white)
// as the PC numbers its colours (black, blue, green, cyan, red, magenta, brown, grey).
constexpr std::array<int, 8> kPcColourOfTerminal = {0, 4, 2, 6, 1, 5, 3, 7};

struct Rgb {
  int red, green, blue;
};
constexpr std::array<Rgb, 16> kPcRgb = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

int nearestPcColour(int red, int green, int blue) {
  int best = 0, bestDistance = 1 << 30;
  for (int i = 0; i < 16; ++i) {
    int dr = red - kPcRgb[i].red, dg = green - kPcRgb[i].green, db = blue - kPcRgb[i].blue;
    int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

bool sameCell(Cell a, Cell b) { return a.ch == b.ch && a.attr == b.attr; }

}  // namespace

struct CommandScreen::Terminal {
  VTerm* vt = nullptr;
  VTermState* state = nullptr;
  Output output;
  int rows = kTextRows, columns = kMaxColumns;
  int mode = 3;
  bool textMode = true;
  std::uint8_t glyphColour = 3;
  std::uint8_t defaultAttribute = 7;

  // The terminal's cells; what the display memory holds of them; the main screen while a
  // command uses the alternate one.
  std::array<Cell, kCells> cells{}, shown{}, mainScreen{};
  bool alternate = false;
  std::bitset<kTextRows> dirty;

  VTermColor foreground{}, background{};
  bool bold = false, blink = false, reverse = false;
  std::uint8_t penAttribute = 7, eraseAttribute = 7;

  VTermPos cursor{0, 0};
  bool cursorVisible = true, cursorChanged = true;
  EscapeSequences sequences;
  TerminalText characters;

  int foundRow = 0, foundColumn = 0, foundStart = 6, foundEnd = 7;
  bool foundShown = false;

  Cell& at(int row, int column) { return cells[row * kMaxColumns + column]; }

  int pcColourOf(const VTermColor& colour) const {
    if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16)
      return kPcColourOfTerminal[colour.indexed.idx & 7] | (colour.indexed.idx & 8);
    VTermColor rgb = colour;
    vterm_state_convert_color_to_rgb(state, &rgb);
    return nearestPcColour(rgb.rgb.red, rgb.rgb.green, rgb.rgb.blue);
  }

  // Bold is bright; reverse swaps the colours; the PC has eight background colours.
  std::uint8_t attributeOf(bool withBold, bool withBlink, bool withReverse) const {
    int fore = VTERM_COLOR_IS_DEFAULT_FG(&foreground) ? defaultAttribute & 0x0F : pcColourOf(foreground);
    int back = VTERM_COLOR_IS_DEFAULT_BG(&background) ? (defaultAttribute >> 4) & 7 : pcColourOf(background);
    if (withBold) fore |= 8;
    if (withReverse) std::swap(fore, back);
    return static_cast<std::uint8_t>((withBlink ? 0x80 : 0) | ((back & 7) << 4) | (fore & 0x0F));
  }

  void penChanged() {
    penAttribute = attributeOf(bold, blink, reverse);
    // Erased cells take the pen's colours only, as libvterm's own screen does.
    eraseAttribute = attributeOf(false, false, false);
  }

  void markRows(int first, int end) {
    for (int row = std::max(first, 0); row < std::min(end, rows); ++row) dirty.set(row);
  }

  void feed(std::string_view bytes) {
    if (!bytes.empty()) vterm_input_write(vt, bytes.data(), bytes.size());
  }

  // Text goes through the two filters in front of libvterm: escape sequences whole,
  // characters well-formed.
  void write(std::string_view bytes) {
    auto toLibvterm = [this](std::string_view text) { feed(text); };
    auto toCharacters = [&](std::string_view piece) { characters.filter(piece, toLibvterm); };
    auto toCommand = [this](std::string_view answer) {
      if (output) output(answer);
    };
    sequences.filter(bytes, toCharacters, toCommand);
  }

  // libvterm's state layer, drawing into the cells.
  static int putglyph(VTermGlyphInfo* info, VTermPos pos, void* user) {
    auto& t = *static_cast<Terminal*>(user);
    if (pos.row < 0 || pos.row >= t.rows || pos.col < 0 || pos.col >= t.columns) return 1;
    std::uint32_t u = info->chars[0];
    // Printable ASCII is itself in the PC's set; the rest is looked up.
    std::uint8_t code = u >= 0x20 && u < 0x7F ? static_cast<std::uint8_t>(u)
                        : u == 0              ? 32
                                              : platform::pcCodeOf(u).value_or('?');
    t.at(pos.row, pos.col) = Cell{code, t.penAttribute};
    // A double-width character is one "?" and a blank.
    for (int i = 1; i < info->width && pos.col + i < t.columns; ++i)
      t.at(pos.row, pos.col + i) = Cell{32, t.penAttribute};
    t.dirty.set(pos.row);
    return 1;
  }

  static int moverect(VTermRect dest, VTermRect src, void* user) {
    auto& t = *static_cast<Terminal*>(user);
    int height = dest.end_row - dest.start_row, width = dest.end_col - dest.start_col;
    auto moveRow = [&](int i) {
      std::copy_n(&t.at(src.start_row + i, src.start_col), width, &t.at(dest.start_row + i, dest.start_col));
    };
    // Rows in the order that does not overwrite rows still to be moved; within a row
    // std::copy_n is not safe for an overlap to the right, so go through a copy.
    std::array<Cell, kMaxColumns> row;
    auto moveRowSafe = [&](int i) {
      std::copy_n(&t.at(src.start_row + i, src.start_col), width, row.begin());
      std::copy_n(row.begin(), width, &t.at(dest.start_row + i, dest.start_col));
    };
    bool sameRows = dest.start_row == src.start_row;
    if (dest.start_row < src.start_row)
      for (int i = 0; i < height; ++i) moveRow(i);
    else if (!sameRows)
      for (int i = height - 1; i >= 0; --i) moveRow(i);
    else
      for (int i = 0; i < height; ++i) moveRowSafe(i);
    t.markRows(dest.start_row, dest.end_row);
    return 1;
  }

  static int erase(VTermRect rect, int /*selective*/, void* user) {
    auto& t = *static_cast<Terminal*>(user);
    for (int row = rect.start_row; row < rect.end_row; ++row)
      std::fill_n(&t.at(row, rect.start_col), rect.end_col - rect.start_col, Cell{32, t.eraseAttribute});
    t.markRows(rect.start_row, rect.end_row);
    return 1;
  }

  static int initpen(void* user) {
    auto& t = *static_cast<Terminal*>(user);
    t.bold = t.blink = t.reverse = false;
    vterm_state_get_default_colors(t.state, &t.foreground, &t.background);
    t.penChanged();
    return 1;
  }

  static int setpenattr(VTermAttr attr, VTermValue* value, void* user) {
    auto& t = *static_cast<Terminal*>(user);
    switch (attr) {
      case VTERM_ATTR_BOLD: t.bold = value->boolean; break;
      case VTERM_ATTR_BLINK: t.blink = value->boolean; break;
      case VTERM_ATTR_REVERSE: t.reverse = value->boolean; break;
      case VTERM_ATTR_FOREGROUND: t.foreground = value->color; break;
      case VTERM_ATTR_BACKGROUND: t.background = value->color; break;
      default: return 1;  // underline, italic, strike, fonts: the PC's colour text has none
    }
    t.penChanged();
    return 1;
  }

  static int settermprop(VTermProp prop, VTermValue* value, void* user) {
    auto& t = *static_cast<Terminal*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) {
      t.cursorVisible = value->boolean;
      t.cursorChanged = true;
    } else if (prop == VTERM_PROP_ALTSCREEN && bool(value->boolean) != t.alternate) {
      // Full-screen programs draw on an alternate screen and give the main one back.
      t.alternate = value->boolean;
      if (t.alternate) {
        t.mainScreen = t.cells;  // libvterm erases the alternate screen next
      } else {
        t.cells = t.mainScreen;
        t.markRows(0, t.rows);
      }
    }
    return 1;
  }

  static int movecursor(VTermPos pos, VTermPos /*old*/, int visible, void* user) {
    auto& t = *static_cast<Terminal*>(user);
    t.cursor = pos;
    t.cursorVisible = visible;
    t.cursorChanged = true;
    return 1;
  }

  static void answer(const char* bytes, std::size_t length, void* user) {
    auto& t = *static_cast<Terminal*>(user);
    if (t.output) t.output(std::string_view(bytes, length));
  }

  // The bell is not sounded: a command's output is not the program's tone queue.
  static constexpr VTermStateCallbacks kCallbacks = {
      .putglyph = putglyph,
      .movecursor = movecursor,
      .scrollrect = nullptr,  // libvterm then moves and erases through the two below
      .moverect = moverect,
      .erase = erase,
      .initpen = initpen,
      .setpenattr = setpenattr,
      .settermprop = settermprop,
      .bell = nullptr,
      .resize = nullptr,
      .setlineinfo = nullptr,
  };
};

CommandScreen::CommandScreen(const Start& start, Output output) : terminal_(std::make_unique<Terminal>()) {
  Terminal& t = *terminal_;
  t.output = std::move(output);
  t.mode = platform::display().mode();
  t.textMode = platform::isTextMode(t.mode);
  // libvterm does not reflow: the terminal keeps the screen's own size.
  t.columns = platform::columnsOf(t.mode);
  t.glyphColour = start.glyphColour;
  t.defaultAttribute = start.attribute;

  t.vt = vterm_new(t.rows, t.columns);
  vterm_set_utf8(t.vt, 1);
  vterm_output_set_callback(t.vt, &Terminal::answer, &t);
  t.state = vterm_obtain_state(t.vt);
  vterm_state_set_callbacks(t.state, &Terminal::kCallbacks, &t);
  vterm_state_reset(t.state, 1);

  {
    platform::DisplayMemory::Access access(platform::display());
    for (int row = 0; row < t.rows; ++row)
      for (int column = 0; column < t.columns; ++column)
        t.at(row, column) = t.textMode ? access.cell(row, column)
                                       : Cell{access.screenText(row, column), t.defaultAttribute};
    t.shown = t.cells;
    t.dirty.reset();
    t.foundRow = access.cursorRow();
    t.foundColumn = access.cursorColumn();
    t.foundShown = access.cursorShown();
    t.foundStart = access.cursorStart();
    t.foundEnd = access.cursorEnd();
    if (t.textMode) access.setCursorShape(start.cursorStart, start.cursorEnd);
  }

  char position[32];
  int length = std::snprintf(position, sizeof position, "\x1b[%d;%dH", std::clamp(start.row, 0, t.rows - 1) + 1,
                             std::clamp(start.column, 0, t.columns - 1) + 1);
  t.feed(std::string_view(position, static_cast<std::size_t>(length)));
  t.cursorChanged = true;
  flush();
}

CommandScreen::~CommandScreen() {
  Terminal& t = *terminal_;
  // While the program ends, the frame has given the display back (or is about to):
  // it is no longer the command's nor this screen's to restore.
  if (platform::ending()) {
    vterm_free(t.vt);
    return;
  }
  flush();
  {
    platform::DisplayMemory::Access access(platform::display());
    access.setCursorShape(t.foundStart, t.foundEnd);
    access.setCursorPosition(t.foundRow, t.foundColumn);
    access.setCursorShown(t.foundShown);
  }
  vterm_free(t.vt);
}

int CommandScreen::rows() const { return terminal_->rows; }
int CommandScreen::columns() const { return terminal_->columns; }

void CommandScreen::write(std::string_view bytes) { terminal_->write(bytes); }

void CommandScreen::flush() {
  Terminal& t = *terminal_;
  if (t.dirty.none() && !t.cursorChanged) return;
  platform::DisplayMemory::Access access(platform::display());
  if (access.mode() != t.mode) {  // not ours to draw on any more
    t.dirty.reset();
    t.cursorChanged = false;
    return;
  }
  for (int row = 0; row < t.rows; ++row) {
    if (!t.dirty.test(row)) continue;
    for (int column = 0; column < t.columns; ++column) {
      std::size_t i = row * kMaxColumns + column;
      if (sameCell(t.cells[i], t.shown[i])) continue;
      if (t.textMode)
        access.setCell(row, column, t.cells[i]);
      else
        access.writeGlyph(row, column, t.cells[i].ch, t.glyphColour);
      t.shown[i] = t.cells[i];
    }
  }
  t.dirty.reset();
  if (t.cursorChanged && t.textMode) {
    access.setCursorPosition(t.cursor.row, std::min(t.cursor.col, t.columns - 1));
    access.setCursorShown(t.cursorVisible);
  }
  t.cursorChanged = false;
}

void CommandScreen::sendKey(const platform::KeyEvent& event) {
  Terminal& t = *terminal_;
  TerminalKey key = terminalKeyOf(event);
  if (key.kind == TerminalKey::Kind::key) {
    vterm_keyboard_key(t.vt, key.key, static_cast<VTermModifier>(key.modifiers));
  } else if (key.kind == TerminalKey::Kind::character && t.output) {
    std::string bytes;
    if (key.modifiers & VTERM_MOD_ALT) bytes += '\x1b';
    platform::appendUtf8(bytes, key.character);
    t.output(bytes);
  }
}

}  // namespace tock
