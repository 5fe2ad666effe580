// Stand-in for the clock program: waits for Esc.
#include "clock/clock_program.h"
#include "core/frame.h"
#include "platform/key_buffer.h"
#include "platform/program_sleep.h"

namespace tock {

void clockProgram() {
  while (true) {
    while (auto key = platform::takeKey())
      if (key->code == 27) endProgram();
    checkBreak();
    platform::sleepProgram(platform::Wake::untilNotified());
  }
}

}  // namespace tock
