#include "core/text_area.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "core/frame.h"
#include "core/text.h"

namespace tock::text_area {
namespace {

// The header in front of a text's bytes: the block's size, and a mark that tells a
// live block from a stray or twice-freed offset.
struct Header {
  std::uint32_t blockSize;
  std::uint32_t mark;
};
static_assert(sizeof(Header) == kTextOverhead);

constexpr std::uint32_t markOf(std::uint32_t block) { return block ^ 0x54585421u; }

struct FreeRange {
  std::uint32_t start;
  std::uint32_t size;
};

class Area {
 public:
  Area() { resetLocked(); }

  std::optional<Placement> place(std::uint32_t blockSize) {
    std::lock_guard guard(lock_);
    auto range = std::find_if(free_.begin(), free_.end(),
                              [&](const FreeRange& r) { return r.size >= blockSize; });
    if (range == free_.end()) return std::nullopt;
    const std::uint32_t block = range->start;
    range->start += blockSize;
    range->size -= blockSize;
    if (range->size == 0) free_.erase(range);
    used_ += blockSize;
    const Header header{blockSize, markOf(block)};
    std::memcpy(bytes_ + block, &header, sizeof header);
    return Placement{block, generation_.load(std::memory_order_relaxed),
                     bytes_ + block + sizeof header};
  }

  void release(std::uint32_t block, std::uint32_t generation) noexcept {
    std::lock_guard guard(lock_);
    if (generation != generation_.load(std::memory_order_relaxed)) return;
    Header header;
    std::memcpy(&header, bytes_ + block, sizeof header);
    assert(header.mark == markOf(block) && "a text block freed twice or never placed");
    header.mark = 0;
    std::memcpy(bytes_ + block, &header, sizeof header);
    used_ -= header.blockSize;
    joinIntoFree(FreeRange{block, header.blockSize});
  }

  const char* bytesOf(std::uint32_t block, std::uint32_t generation) const noexcept {
    if (generation != generation_.load(std::memory_order_relaxed)) return nullptr;
    return reinterpret_cast<const char*>(bytes_ + block + sizeof(Header));
  }

  void reset() {
    std::lock_guard guard(lock_);
    resetLocked();
  }

  std::size_t used() {
    std::lock_guard guard(lock_);
    return used_;
  }

 private:
  void resetLocked() {
    free_.clear();
    free_.push_back(FreeRange{kLiteralBytes, kTextAreaSize - kLiteralBytes});
    used_ = kLiteralBytes;
    generation_.fetch_add(1, std::memory_order_relaxed);
  }

  // Free ranges stay sorted and never touch: a freed block merges with the range
  // ending where it starts and the one starting where it ends.
  void joinIntoFree(FreeRange freed) {
    auto next = std::lower_bound(free_.begin(), free_.end(), freed.start,
                                 [](const FreeRange& r, std::uint32_t s) { return r.start < s; });
    if (next != free_.begin()) {
      auto before = std::prev(next);
      if (before->start + before->size == freed.start) {
        before->size += freed.size;
        if (next != free_.end() && before->start + before->size == next->start) {
          before->size += next->size;
          free_.erase(next);
        }
        return;
      }
    }
    if (next != free_.end() && freed.start + freed.size == next->start) {
      next->start = freed.start;
      next->size += freed.size;
      return;
    }
    free_.insert(next, freed);
  }

  std::mutex lock_;
  std::vector<FreeRange> free_;
  std::size_t used_ = 0;
  std::atomic<std::uint32_t> generation_{0};
  alignas(16) unsigned char bytes_[kTextAreaSize] = {};
};

// Never destroyed: the program's text variables live at namespace scope and give their
// space back when they die, after every function-local static.
Area& area() {
  static Area* const instance = new Area;
  return *instance;
}

}  // namespace

Placement place(std::size_t length) {
  assert(length > 0 && length <= kMaxTextLength);
  // The lock is gone before the error is reported: the report itself makes texts.
  if (auto placed = area().place(static_cast<std::uint32_t>(length + kTextOverhead))) return *placed;
  reportRunError(14);
}

void release(std::uint32_t block, std::uint32_t generation) noexcept {
  area().release(block, generation);
}

const char* bytesOf(std::uint32_t block, std::uint32_t generation) noexcept {
  return area().bytesOf(block, generation);
}

}  // namespace tock::text_area

namespace tock {

void resetTextArea() { text_area::area().reset(); }

std::size_t textAreaUsed() { return text_area::area().used(); }

std::size_t textAreaFree() { return kTextAreaSize - textAreaUsed(); }

}  // namespace tock
