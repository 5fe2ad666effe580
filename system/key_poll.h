// The keyboard poll: one look at the keyboard, never waiting.
#pragma once

#include "core/text.h"

namespace tock {

// The next key typed, as a key text: empty when none waits; its character; or code 0
// and the scan code for a key without a character code. A pending break is acted on
// when a key is taken.
Text pollKey();

}  // namespace tock
