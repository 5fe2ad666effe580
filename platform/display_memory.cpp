/*
 * Holds the picture that the program draws and the window shows, guarded by one mutex. The program
 * draws through an Access, which keeps the lock for its whole life; its changes raise the version,
 * widen the damage rectangle and may call for a notice, sent once the lock is released. The
 * presenting side answers with takeForPresent, which copies the picture and clears the damage, and
 * reports back through presented. Observers are called without the lock held, so they can use
 * these methods themselves.
 */
#include "platform/display_memory.h"

#include <algorithm>
#include <cstring>

#include "platform/font.h"

namespace tock::platform {

bool isTextMode(int mode) { return mode <= 3 || mode == 7; }

int columnsOf(int mode) {
  switch (mode) {
    case 0: case 1: case 4: case 5: return 40;
    default: return 80;
  }
}

int pixelWidthOf(int mode) {
  if (mode == 4 || mode == 5) return 320;
  if (mode == 6) return 640;
  return 0;
}

// Keeps a single bounding box with inclusive edges: (0, 0)-(7, 7) and (16, 16)-(23, 23) make (0,
// 0)-(23, 23), the untouched middle included.
void PixelRect::add(int ax1, int ay1, int ax2, int ay2) {
  if (empty()) {
    x1 = ax1; y1 = ay1; x2 = ax2; y2 = ay2;
    return;
  }
  x1 = std::min(x1, ax1); y1 = std::min(y1, ay1);
  x2 = std::max(x2, ax2); y2 = std::max(y2, ay2);
}

std::uint8_t Picture::textAt(int row, int column) const {
  if (isTextMode(mode)) return cell(row, column).ch;
  std::uint8_t ch = screenText[row * kMaxColumns + column];
  // 0 marks a cell where no character has been written since the last clear.
  return ch == 0 ? 32 : ch;
}

DisplayMemory::Access::Access(DisplayMemory& memory)
    : memory_(memory), lock_(memory.mutex_), picture_(memory.picture_) {}

DisplayMemory::Access::~Access() {
  // The observer is read under the lock but called after it is released; called earlier, an
  // observer that takes a snapshot would wait for this very lock.
  DisplayObserver* observer = notify_ ? memory_.observer_ : nullptr;
  lock_.unlock();
  if (observer) observer->displayChanged();
}

void DisplayMemory::Access::changed(int x1, int y1, int x2, int y2) {
  picture_.version++;
  memory_.damage_.add(x1, y1, x2, y2);
  memory_.changePending_ = true;
  // One notice covers all changes until takeForPresent clears the flag. When notices are held for
  // the program's waits, the change is only marked pending and programWaits sends the notice.
  if (!memory_.changeNotified_ && !memory_.notifyWhenProgramWaits_) {
    memory_.changeNotified_ = true;
    notify_ = true;
  }
}

void DisplayMemory::Access::changedCells(int row1, int column1, int row2, int column2) {
  // Damage counts 8 x 8 units per cell in text modes too: the cell at row 2, column 3 covers x 24
  // to 31 and y 16 to 23.
  changed(column1 * 8, row1 * 8, column2 * 8 + 7, row2 * 8 + 7);
}

void DisplayMemory::Access::setCell(int row, int column, Cell cell) {
  picture_.cells[row * kMaxColumns + column] = cell;
  changedCells(row, column, row, column);
}

void DisplayMemory::Access::fillRows(int firstRow, int lastRow, Cell cell) {
  // Rows are stored kMaxColumns apart in every mode, so the whole stored row is filled, while the
  // damage covers only the columns shown.
  for (int row = firstRow; row <= lastRow; ++row)
    std::fill_n(&picture_.cells[row * kMaxColumns], kMaxColumns, cell);
  changedCells(firstRow, 0, lastRow, columns() - 1);
}

void DisplayMemory::Access::scrollRowsUp(int firstRow, int lastRow, Cell blank) {
  // The ranges overlap, hence memmove. With a single row there is nothing to move, and it is just
  // blanked.
  if (lastRow > firstRow)
    std::memmove(&picture_.cells[firstRow * kMaxColumns], &picture_.cells[(firstRow + 1) * kMaxColumns],
                 sizeof(Cell) * kMaxColumns * (lastRow - firstRow));
  std::fill_n(&picture_.cells[lastRow * kMaxColumns], kMaxColumns, blank);
  changedCells(firstRow, 0, lastRow, columns() - 1);
}

void DisplayMemory::Access::setPixel(int x, int y, std::uint8_t colour) {
  std::uint8_t& p = picture_.pixels[y * kMaxPixelWidth + x];
  // Redrawing a pixel in its own colour raises no version and causes no notice.
  if (p == colour) return;
  p = colour;
  changed(x, y, x, y);
}

void DisplayMemory::Access::setSpan(int x1, int x2, int y, std::uint8_t colour) {
  if (x1 > x2) std::swap(x1, x2);
  // x2 is included, so the end of the range is one past it.
  std::fill(&picture_.pixels[y * kMaxPixelWidth + x1], &picture_.pixels[y * kMaxPixelWidth + x2 + 1], colour);
  changed(x1, y, x2, y);
}

void DisplayMemory::Access::fillPixels(std::uint8_t colour) {
  picture_.pixels.fill(colour);
  picture_.screenText.fill(0);
  changed(0, 0, kMaxPixelWidth - 1, kPixelHeight - 1);
}

void DisplayMemory::Access::scrollPixelsUp(int rows, std::uint8_t fill) {
  // Keeps the sizes below from going negative; at the full height nothing is moved and the whole
  // picture is filled.
  rows = std::clamp(rows, 0, kPixelHeight);
  std::memmove(picture_.pixels.data(), picture_.pixels.data() + rows * kMaxPixelWidth,
               static_cast<std::size_t>(kPixelHeight - rows) * kMaxPixelWidth);
  std::fill(picture_.pixels.end() - rows * kMaxPixelWidth, picture_.pixels.end(), fill);
  // Screen text moves with whole cell rows.
  int cellRows = rows / 8;
  std::memmove(picture_.screenText.data(), picture_.screenText.data() + cellRows * kMaxColumns,
               static_cast<std::size_t>(kTextRows - cellRows) * kMaxColumns);
  std::fill(picture_.screenText.end() - cellRows * kMaxColumns, picture_.screenText.end(), 0);
  changed(0, 0, kMaxPixelWidth - 1, kPixelHeight - 1);
}

void DisplayMemory::Access::writeGlyph(int row, int column, std::uint8_t ch, std::uint8_t colour) {
  const Glyph& g = glyph(ch);
  for (int line = 0; line < 8; ++line) {
    std::uint8_t* p = &picture_.pixels[(row * 8 + line) * kMaxPixelWidth + column * 8];
    // The top bit is the leftmost pixel. Unset bits write 0, so the glyph replaces whatever the
    // cell showed.
    for (int bit = 0; bit < 8; ++bit) p[bit] = (g[line] & (0x80 >> bit)) ? colour : 0;
  }
  picture_.screenText[row * kMaxColumns + column] = ch;
  changedCells(row, column, row, column);
}

void DisplayMemory::Access::invertCell(int row, int column, std::uint8_t colour) {
  for (int line = 0; line < 8; ++line) {
    std::uint8_t* p = &picture_.pixels[(row * 8 + line) * kMaxPixelWidth + column * 8];
    // Exclusive or: a second call with the same colour restores the cell, provided nothing was
    // drawn there in between. With colour 3, a pixel of 1 turns to 2 and back. The recorded screen
    // text is not touched.
    for (int bit = 0; bit < 8; ++bit) p[bit] ^= colour;
  }
  changedCells(row, column, row, column);
}

std::uint8_t DisplayMemory::Access::screenText(int row, int column) const {
  return picture_.textAt(row, column);
}

void DisplayMemory::Access::setBackground(int colour) {
  if (picture_.background == colour) return;
  picture_.background = colour;
  changed(0, 0, kMaxPixelWidth - 1, kPixelHeight - 1);
}

void DisplayMemory::Access::setPalette(int palette) {
  if (picture_.palette == palette) return;
  picture_.palette = palette;
  changed(0, 0, kMaxPixelWidth - 1, kPixelHeight - 1);
}

void DisplayMemory::Access::setBorder(int colour) {
  if (picture_.border == colour) return;
  picture_.border = colour;
  changed(0, 0, kMaxPixelWidth - 1, kPixelHeight - 1);
}

void DisplayMemory::Access::setCursorPosition(int row, int column) {
  if (picture_.cursorRow == row && picture_.cursorColumn == column) return;
  int oldRow = picture_.cursorRow, oldColumn = picture_.cursorColumn;
  picture_.cursorRow = row;
  picture_.cursorColumn = column;
  // The old cell has to lose the cursor and the new one to gain it, so both are damaged. A hidden
  // cursor moves without any change to the version.
  if (picture_.cursorShown) {
    changedCells(oldRow, oldColumn, oldRow, oldColumn);
    changedCells(row, column, row, column);
  }
}

void DisplayMemory::Access::setCursorShown(bool shown) {
  if (picture_.cursorShown == shown) return;
  picture_.cursorShown = shown;
  changedCells(picture_.cursorRow, picture_.cursorColumn, picture_.cursorRow, picture_.cursorColumn);
}

void DisplayMemory::Access::setCursorShape(int start, int end) {
  picture_.cursorStart = start;
  picture_.cursorEnd = end;
  if (picture_.cursorShown)
    changedCells(picture_.cursorRow, picture_.cursorColumn, picture_.cursorRow, picture_.cursorColumn);
}

void DisplayMemory::setMode(int mode) {
  // One access spans the whole switch, so no other thread can copy the new mode with the old
  // contents.
  Access access(*this);
  Picture& p = picture_;
  p.mode = mode;
  p.cells.fill(Cell{});
  p.pixels.fill(0);
  p.screenText.fill(0);
  p.border = 0;
  p.background = 0;
  p.palette = 0;
  access.setCursorShown(p.cursorShown);
  access.changed(0, 0, kMaxPixelWidth - 1, kPixelHeight - 1);
}

int DisplayMemory::mode() {
  std::lock_guard lock(mutex_);
  return picture_.mode;
}

void DisplayMemory::reset() {
  {
    std::lock_guard lock(mutex_);
    std::uint64_t version = picture_.version;
    picture_ = Picture{};
    // The version goes on counting across a reset, so a picture from before it can't be taken for
    // the new one.
    picture_.version = version + 1;
    gaveBack_ = false;
    damage_ = PixelRect{0, 0, kMaxPixelWidth - 1, kPixelHeight - 1};
    // Marked as already notified because the notice is sent directly below, even when notices
    // otherwise wait for the program.
    changeNotified_ = true;
    changePending_ = true;
  }
  DisplayObserver* observer;
  {
    std::lock_guard lock(mutex_);
    observer = observer_;
  }
  if (observer) observer->displayChanged();
}

void DisplayMemory::snapshot(Picture& out) {
  std::lock_guard lock(mutex_);
  out = picture_;
}

PixelRect DisplayMemory::takeForPresent(Picture& out) {
  std::lock_guard lock(mutex_);
  out = picture_;
  // Cleared under the same lock as the copy: a change made after it is not in `out`, and so calls
  // for a new notice and new damage.
  changeNotified_ = false;
  changePending_ = false;
  PixelRect damage = damage_;
  damage_ = PixelRect{};
  return damage;
}

std::uint64_t DisplayMemory::version() {
  std::lock_guard lock(mutex_);
  return picture_.version;
}

void DisplayMemory::giveBack(int mode) {
  {
    std::lock_guard lock(mutex_);
    // Saved before setMode can wipe it, for lastPicture. The block ends first because mode() and
    // setMode take the lock themselves.
    lastPicture_ = picture_;
    gaveBack_ = true;
  }
  if (mode != this->mode()) setMode(mode);
  Access access(*this);
  access.setCursorShown(true);
}

void DisplayMemory::lastPicture(Picture& out) {
  std::lock_guard lock(mutex_);
  out = gaveBack_ ? lastPicture_ : picture_;
}

void DisplayMemory::setObserver(DisplayObserver* observer) {
  std::lock_guard lock(mutex_);
  observer_ = observer;
}

void DisplayMemory::setNotifyWhenProgramWaits(bool atWaits) {
  std::lock_guard lock(mutex_);
  notifyWhenProgramWaits_ = atWaits;
}

void DisplayMemory::programWaits() {
  DisplayObserver* observer = nullptr;
  {
    std::lock_guard lock(mutex_);
    // Nothing to send when notices go out at once, when nothing has changed since the last
    // present, or when a notice is already on its way.
    if (!notifyWhenProgramWaits_ || !changePending_ || changeNotified_) return;
    changeNotified_ = true;
    observer = observer_;
  }
  if (observer) observer->displayChanged();
}

void DisplayMemory::beforeWipe() {
  DisplayObserver* observer;
  {
    std::lock_guard lock(mutex_);
    observer = observer_;
  }
  // Called while the old picture is still in place, and without the lock, so the observer can copy
  // it.
  if (observer) observer->beforeWipe();
}

void DisplayMemory::presented(std::uint64_t version) {
  std::lock_guard lock(mutex_);
  // Taking the larger keeps a late report of an older picture from moving the count back.
  presentedVersion_ = std::max(presentedVersion_, version);
}

std::uint64_t DisplayMemory::presentedVersion() {
  std::lock_guard lock(mutex_);
  return presentedVersion_;
}

DisplayMemory& display() {
  // Built on the first call, which the language makes safe even when several threads arrive at
  // once.
  static DisplayMemory memory;
  return memory;
}

}  // namespace tock::platform
