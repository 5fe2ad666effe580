// Text values: 0 to 32,767 bytes of the PC character set, kept in the one text area.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tock {

constexpr std::size_t kTextAreaSize = 65536;
// The program's literals stay in its code, as constants; the area keeps their 932
// bytes (bookkeeping included) so that its limits are the program's.
constexpr std::size_t kLiteralBytes = 932;
constexpr std::size_t kTextOverhead = 8;    // each stored non-empty text costs this beyond its bytes
constexpr std::size_t kMaxTextLength = 32767;

// A text owns its place in the area and gives it back when it dies. Every text is a
// value: copying stores a second text (error 14 when the area cannot hold it).
//
// resetTextArea() empties every text alive at that moment: such a text reads as empty
// from then on and gives nothing back when it dies, so the program's text variables may
// outlive a restart of the program (tests start it many times in one process).
class Text {
 public:
  Text() noexcept = default;  // empty: takes no space
  // Error 15 beyond 32,767 bytes; error 14 when the area cannot hold it.
  explicit Text(std::string_view bytes);
  Text(const Text& other);
  Text& operator=(const Text& other);  // frees the old text, then stores the new
  Text(Text&& other) noexcept;
  Text& operator=(Text&& other) noexcept;
  ~Text();

  // One new text of `first` followed by `second`, placed while both still exist.
  static Text joined(std::string_view first, std::string_view second);

  std::string_view view() const noexcept;
  operator std::string_view() const noexcept { return view(); }
  std::size_t size() const noexcept { return view().size(); }
  bool empty() const noexcept { return size() == 0; }
  unsigned char operator[](std::size_t i) const noexcept;

 private:
  void release() noexcept;

  std::uint32_t block_ = 0;       // offset of the block (header, then bytes) in the area
  std::uint32_t length_ = 0;      // 0: empty, no block
  std::uint32_t generation_ = 0;  // the area's generation when the block was placed
};

void resetTextArea();        // program start: all free but the literals' 932 bytes
std::size_t textAreaUsed();  // bytes in use, literals and overheads included
std::size_t textAreaFree();

}  // namespace tock
