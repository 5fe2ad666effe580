// Draw strings: texts of one-letter pen commands that move lastPoint and draw strokes
// at drawScale and drawAngle, in drawColour.
#pragma once

#include <string_view>

namespace tock {

// X texts open at once; one more is error 5, so references that nest without end stop
// there. An X text counts as open until its end, also when the X stands last in the text
// that opened it.
constexpr int kMaxDrawNesting = 32;

// Error 5 on a text screen (nothing drawn) and at a command it cannot read or carry out
// (what came before stays); error 7 after a P whose fill overflowed the seed store.
//
// Beyond the command table, these are error 5 too: a move whose target (after turning
// and scaling) leaves -32768..32767, since the pen holds 16 bits (nothing drawn, the pen
// stays); a signed number above 32767 in magnitude; a sign not followed by digits or
// "=". A number does not run on past the end of an X text; the marks B and N do.
void drawPath(std::string_view drawString);

}  // namespace tock
