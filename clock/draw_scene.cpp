// The longcase clock on the four-colour screen: the growing case with its rising
// tones, the face, window and base, the body, the numerals, the byline, the hands.
#include <array>
#include <string_view>

#include "clock/clock.h"
#include "clock/clock_values.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "display/draw_path.h"
#include "display/graphics.h"
#include "display/text_screen.h"
#include "system/tones.h"

namespace tock {
namespace {

constexpr std::string_view kCaseOutline = "BU20 R7 D12 L1 D20 R2 D6 R1 D1 L18 U1 R1 U6 R2 U20 L1 U12 R7";

// XII, III, VI, IX, each from the face centre. The blanks inside VI are its own.
constexpr std::array<std::string_view, 4> kNumerals = {
    "C1 S3 BU25 BL5 H4 BR4 G4 BR8 U4 BR4 D4",
    "C1 S3 BR28 D2 U4 BR4 D4 BR4 U4",
    "C1 S3 BD25 BL5 F2 D2 F2  E2 U2 E2 BR4 D4 ",
    "C1 S3 BL36 U2 D4 BR4 E4 BL4 F4",
};

constexpr PlotColour kBackground{PlotColour::Kind::background};
constexpr PlotColour kForeground{PlotColour::Kind::foreground};

// Ten outlines at scales 2 to 20, each on a cleared screen, each with its tone.
void growCase(ClockState& c) {
  const float step = c.growthStep;  // the step is taken when the loop starts
  c.growth = storeNumber(2);
  while (numberTest(c.growth, 20) != Comparison::greater) {
    c.growthText = numberToText(c.growth);
    c.growthPath = joinTexts(joinTexts("C2 S ", c.growthText), c.caseOutline);
    clearScreen();
    playTone(toInteger(Number{c.growth} * 50), Number{c.soundOn} * 1);
    plotPoint(c.caseOriginX, c.caseOriginY, kBackground);  // only places the pen
    drawPath(c.growthPath);
    c.growth = storeNumber(Number{c.growth} + step);
  }
}

void drawNumerals(const ClockState& c) {
  for (std::string_view numeral : kNumerals) {
    plotPoint(c.faceX, c.faceY, kForeground);  // the hub dot, and the pen
    drawPath(numeral);
  }
}

}  // namespace

Entry drawScene() {
  EntryFrame frame;
  noteDrawSceneFrame(&frame);
  ClockState& c = clockState();
  hideKeyLine();
  clearScreen();
  selectScreenMode(1);
  setColours(9, 1);
  c.caseOutline = Text(kCaseOutline);
  growCase(c);
  drawCircle(c.faceX, c.faceY, 29, 2);
  drawCircle(c.faceX, c.faceY, 19, 2);
  fillRegion(Number{c.faceX} + 20, c.faceY, 2, 2);
  drawLine(133, c.pivotY, 183, 160, 2, true);
  drawLine(124, 165, 193, 177, 2, true);
  fillRegion(160, 5, 3, 2);
  drawNumerals(c);
  drawByline();
  drawHands();
  return Entry::pendulumLoop;
}

}  // namespace tock
