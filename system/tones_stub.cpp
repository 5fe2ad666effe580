#include "system/tones.h"
// Stand-in until the tone player exists.
namespace tock {
void playTone(int, Number) {}
void beep() {}
}  // namespace tock
