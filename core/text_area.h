// The text area's allocator: blocks of a text's bytes plus an 8-byte header in one
// 65,536-byte arena, first fit, freed blocks joined with free neighbours, never compacted.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/text.h"  // resetTextArea, textAreaUsed, textAreaFree

namespace tock::text_area {

struct Placement {
  std::uint32_t block;       // offset of the block in the area
  std::uint32_t generation;  // the area's generation it belongs to
  unsigned char* bytes;      // where the text's bytes go
};

// Places a block for `length` bytes (1 to 32,767); error 14 when no free range holds it.
Placement place(std::size_t length);

// Gives a block back; a block of an earlier generation is already free.
void release(std::uint32_t block, std::uint32_t generation) noexcept;

// The bytes of a block, or nullptr when the block belongs to an earlier generation.
const char* bytesOf(std::uint32_t block, std::uint32_t generation) noexcept;

}  // namespace tock::text_area
