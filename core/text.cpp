/*
 * Ties each non-empty text to one block of the text area. New blocks are taken in joined, which
 * the copying operations also go through, while moves hand the block over. A length of 0 means
 * that no block is owned, and release relies on it. The generation stored beside the block lets
 * view and release recognise a text that a reset has emptied.
 */
#include "core/text.h"

#include <cassert>
#include <cstring>

#include "core/frame.h"
#include "core/text_area.h"

namespace tock {

Text Text::joined(std::string_view first, std::string_view second) {
  Text made;
  const std::size_t length = first.size() + second.size();
  if (length == 0) return made;
  if (length > kMaxTextLength) reportRunError(15);
  const text_area::Placement placed = text_area::place(length);
  // An empty view may hold a null pointer, which memcpy must not get even for zero bytes.
  if (!first.empty()) std::memcpy(placed.bytes, first.data(), first.size());
  if (!second.empty()) std::memcpy(placed.bytes + first.size(), second.data(), second.size());
  made.block_ = placed.block;
  made.length_ = static_cast<std::uint32_t>(length);
  made.generation_ = placed.generation;
  return made;
}

Text::Text(std::string_view bytes) : Text(joined(bytes, {})) {}

Text::Text(const Text& other) : Text(joined(other.view(), {})) {}

// Without the self check the text would free the very bytes it is about to copy. Since the old
// block goes first, this text is already empty if storing the new one ends in error 14.
Text& Text::operator=(const Text& other) {
  if (this != &other) {
    // Two texts never share a block, so freeing ours leaves the other's bytes alone.
    release();
    *this = joined(other.view(), {});
  }
  return *this;
}

Text::Text(Text&& other) noexcept
    : block_(other.block_), length_(other.length_), generation_(other.generation_) {
  other.length_ = 0;
}

Text& Text::operator=(Text&& other) noexcept {
  if (this != &other) {
    release();
    block_ = other.block_;
    length_ = other.length_;
    generation_ = other.generation_;
    other.length_ = 0;
  }
  return *this;
}

Text::~Text() { release(); }

void Text::release() noexcept {
  if (length_ != 0) text_area::release(block_, generation_);
  length_ = 0;
}

std::string_view Text::view() const noexcept {
  if (length_ == 0) return {};
  const char* bytes = text_area::bytesOf(block_, generation_);
  return bytes ? std::string_view(bytes, length_) : std::string_view();
}

unsigned char Text::operator[](std::size_t i) const noexcept {
  const std::string_view bytes = view();
  assert(i < bytes.size());
  return static_cast<unsigned char>(bytes[i]);
}

}  // namespace tock
