// The PC speaker as the tone player drives it: the speaker channel loaded with a
// divisor and the speaker switched on, or switched off. Whatever renders the sound
// reads it, on any thread.
#pragma once

#include <cstdint>

namespace tock::platform {

// Divisor 0 counts as 65,536, as the timer channel takes it.
void speakerOn(std::uint16_t divisor);
void speakerOff();
// The divisor sounding now (1 to 65,536), 0 while the speaker is off.
std::uint32_t speakerDivisor();
inline bool speakerSounding() { return speakerDivisor() != 0; }

}  // namespace tock::platform
