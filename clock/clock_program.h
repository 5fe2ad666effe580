// The clock program: its first step, which runs until the program ends.
#pragma once

namespace tock {

void clockProgram();

}  // namespace tock
