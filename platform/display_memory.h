// The PC's display memory and video state: what the colour display shows.
// Written by the program thread through the display services; read by the front
// ends through snapshots. Every access holds one lock, so threads never tear it.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

namespace tock::platform {

constexpr int kTextRows = 25;
constexpr int kMaxColumns = 80;
constexpr int kMaxPixelWidth = 640;
constexpr int kPixelHeight = 200;

// Platform video modes: 0/1 40x25 text, 2/3 80x25 text, 4/5 320x200 four colours,
// 6 640x200 two colours, 7 80x25 monochrome text.
bool isTextMode(int mode);
int columnsOf(int mode);      // 40 or 80
int pixelWidthOf(int mode);   // 320 or 640 for graphics modes, 0 for text modes

struct Cell {
  std::uint8_t ch = 32;
  std::uint8_t attr = 7;
};

struct PixelRect {  // inclusive pixel bounds; empty when x1 > x2
  int x1 = 1, y1 = 1, x2 = 0, y2 = 0;
  bool empty() const { return x1 > x2 || y1 > y2; }
  void add(int ax1, int ay1, int ax2, int ay2);
};

// One whole picture of the display, as a front end or a dump needs it.
struct Picture {
  int mode = 3;
  std::array<Cell, kTextRows * kMaxColumns> cells{};          // text modes, row-major, 80 a row
  std::array<std::uint8_t, kPixelHeight * kMaxPixelWidth> pixels{};  // graphics, 640 a row
  std::array<std::uint8_t, kTextRows * kMaxColumns> screenText{};    // graphics: last character per cell
  int background = 0;  // colour 0 of the four-colour mode, 0-15
  int palette = 0;     // 0 or 1
  int border = 0;      // 0-15
  int cursorRow = 0, cursorColumn = 0;  // 0-based
  bool cursorShown = false;
  int cursorStart = 6, cursorEnd = 7;   // scan lines of the cursor shape
  std::uint64_t version = 0;            // grows with every change

  int columns() const { return columnsOf(mode); }
  Cell cell(int row, int column) const { return cells[row * kMaxColumns + column]; }
  std::uint8_t pixel(int x, int y) const { return pixels[y * kMaxPixelWidth + x]; }
  // The character shown in a cell: the cell's own in text modes, the last one the
  // character writer put there in graphics modes (32 where none).
  std::uint8_t textAt(int row, int column) const;
};

// A front end that presents the display hears of changes through this.
struct DisplayObserver {
  virtual ~DisplayObserver() = default;
  // Called (from the writing thread, outside the lock) when the picture goes from
  // presented to changed. Must not block.
  virtual void displayChanged() = 0;
  // Called on the program thread before a clearing or a mode change wipes the picture;
  // may wait until the picture has been shown once.
  virtual void beforeWipe() {}
};

class DisplayMemory {
 public:
  // Locked access for one operation. Never call a service while holding it.
  class Access {
   public:
    explicit Access(DisplayMemory& memory);
    ~Access();
    Access(const Access&) = delete;
    Access& operator=(const Access&) = delete;

    int mode() const { return picture_.mode; }
    int columns() const { return picture_.columns(); }
    int pixelWidth() const { return pixelWidthOf(picture_.mode); }

    // Text modes.
    Cell cell(int row, int column) const { return picture_.cell(row, column); }
    void setCell(int row, int column, Cell cell);
    void fillRows(int firstRow, int lastRow, Cell cell);
    // Rows firstRow+1..lastRow move up one row; lastRow gets `blank`.
    void scrollRowsUp(int firstRow, int lastRow, Cell blank);

    // Graphics modes. Coordinates must lie on the screen.
    std::uint8_t pixel(int x, int y) const { return picture_.pixel(x, y); }
    void setPixel(int x, int y, std::uint8_t colour);
    void setSpan(int x1, int x2, int y, std::uint8_t colour);
    void fillPixels(std::uint8_t colour);            // the whole screen
    void scrollPixelsUp(int rows, std::uint8_t fill);  // the whole screen
    // The platform character writer: one 8 x 8 cell, glyph pixels in `colour`, the rest 0.
    void writeGlyph(int row, int column, std::uint8_t ch, std::uint8_t colour);
    // Inverts a cell's pixels with `colour` (the graphics cursor block).
    void invertCell(int row, int column, std::uint8_t colour);
    std::uint8_t screenText(int row, int column) const;
    void setBackground(int colour);
    void setPalette(int palette);
    int background() const { return picture_.background; }
    int palette() const { return picture_.palette; }

    void setBorder(int colour);
    int border() const { return picture_.border; }

    void setCursorPosition(int row, int column);
    void setCursorShown(bool shown);
    bool cursorShown() const { return picture_.cursorShown; }
    void setCursorShape(int start, int end);
    int cursorRow() const { return picture_.cursorRow; }
    int cursorColumn() const { return picture_.cursorColumn; }
    int cursorStart() const { return picture_.cursorStart; }
    int cursorEnd() const { return picture_.cursorEnd; }

    const Picture& picture() const { return picture_; }
    // Marks a pixel rectangle as changed.
    void changed(int x1, int y1, int x2, int y2);

   private:
    void changedCells(int row1, int column1, int row2, int column2);
    DisplayMemory& memory_;
    std::unique_lock<std::mutex> lock_;
    Picture& picture_;
    bool notify_ = false;
  };

  // Sets a platform video mode: clears the memory (text blanks in attribute 7,
  // pixels 0), border 0, background 0, palette 0. The cursor keeps its shape.
  void setMode(int mode);
  int mode();

  // The state every front end starts in: a PC at the command prompt.
  void reset();

  void snapshot(Picture& out);
  std::uint64_t version();
  // For a presenting front end: the picture and the rectangle (in picture pixels, 8 per
  // text cell) changed since its last call. The next change notifies the observer again.
  PixelRect takeForPresent(Picture& out);

  // At the end: keep the picture as it stands, then restore `mode`.
  void giveBack(int mode);
  // The picture as it stood before giveBack (or the current one if none yet).
  void lastPicture(Picture& out);

  void setObserver(DisplayObserver* observer);
  // By default the observer hears of the first change after each present. A front end
  // may instead hear of changes only when the program waits (the end of a burst of
  // drawing, such as one second of the clock): one wake-up for the burst.
  void setNotifyWhenProgramWaits(bool atWaits);
  // The program thread is about to sleep.
  void programWaits();
  // Before a clearing or a mode change: lets a presenting front end show the picture.
  void beforeWipe();
  // A front end has presented the picture up to `version`.
  void presented(std::uint64_t version);
  std::uint64_t presentedVersion();

 private:
  friend class Access;
  std::mutex mutex_;
  Picture picture_;
  Picture lastPicture_;
  bool gaveBack_ = false;
  PixelRect damage_;
  std::uint64_t presentedVersion_ = 0;
  bool changeNotified_ = false;
  bool changePending_ = false;
  bool notifyWhenProgramWaits_ = false;
  DisplayObserver* observer_ = nullptr;
};

DisplayMemory& display();

}  // namespace tock::platform
