// The one character writer behind printText, printNewline, readLine's echo and the
// error report. It works at the text position of the display state: a character goes
// into the text memory (text modes) or through the platform character writer as an
// 8 x 8 cell (graphics modes), and the position advances with no pending state at the
// end of a row. Control codes 7, 9-13 and 28-31 act; every other code is a character.
// Code 28 (right) at the last column moves on as a written character does: to column 1
// of the next row, scrolling from row 24.
#pragma once

#include <cstdint>
#include <string_view>

namespace tock {

// One character or control code at the text position.
void writeCharacter(std::uint8_t code);
// Each byte through writeCharacter, without the fit rule and without the break check.
void writeCharacters(std::string_view text);
// Column 1 of the next row; from row 24 (or 25) the screen scrolls and the row is 24.
void newLine();

// Break check first; then a new line when the text does not fit in the rest of the row
// (a text longer than a row starts on a new row and runs on); then the characters.
void printText(std::string_view text);
// A new line through the writer. No break check.
void printNewline();

// The frame's error report: a line break, then the characters one after another as
// writeCharacters does, in text attribute 7 (text modes) or colour 3 (the four-colour
// screen; 1 on the two-colour screen). The attribute and colour in force are kept.
void writeErrorReport(std::string_view line);

}  // namespace tock
