// The probe's operations: each service folder has a table of them (probe_values.cpp,
// probe_display.cpp, ...), which tockprobe joins.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"

namespace tock::probe {

// A line the probe cannot read: "bad line N: why".
struct BadLine : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Arg {
  enum class Kind { number, text, omitted, word };
  Kind kind = Kind::omitted;
  Number number = 0;   // Kind::number
  Text text;           // Kind::text: made in the text area, freed after the line
  std::string word;    // Kind::word: B, background, foreground, a name

  bool omitted() const { return kind == Kind::omitted; }
};

class Args {
 public:
  explicit Args(std::vector<Arg>& args) : args_(args) {}
  std::size_t size() const { return args_.size(); }
  bool has(std::size_t i) const { return i < args_.size() && !args_[i].omitted(); }
  bool isWord(std::size_t i, std::string_view word) const;
  Arg& at(std::size_t i);  // BadLine when missing
  Number number(std::size_t i);                   // BadLine unless a number
  std::optional<Number> optionalNumber(std::size_t i);
  // A whole-number argument as the program makes it: toInteger and checkNumberError.
  int whole(std::size_t i);
  std::optional<int> optionalWhole(std::size_t i);
  std::string_view text(std::size_t i);           // BadLine unless a text
  void expectAtMost(std::size_t count);           // BadLine when more are given

 private:
  std::vector<Arg>& args_;
};

// What an operation gives, in the probe's exact forms.
class Out {
 public:
  void number(Number value);           // x:XXXXXXXXXXXXXXXXXXXX %.21Lg
  void text(std::string_view bytes);   // "..." with \xHH escapes
  void comparison(Comparison c);       // < = > unordered
  void raw(std::string_view line);     // a line as it stands
  const std::vector<std::string>& lines() const { return lines_; }
  // The last number given, for `store`.
  bool hasLastNumber() const { return hasLast_; }
  Number lastNumber() const { return last_; }
  void rememberNumber(Number value) { last_ = value; hasLast_ = true; }

 private:
  std::vector<std::string> lines_;
  Number last_ = 0;
  bool hasLast_ = false;
};

using Op = void (*)(Args& args, Out& out);
struct OpEntry {
  std::string_view name;
  Op op;
};

// The tables, one per service area.
std::span<const OpEntry> valueOps();       // probe_values.cpp
std::span<const OpEntry> textScreenOps();  // probe_text_screen.cpp
std::span<const OpEntry> graphicsOps();    // probe_graphics.cpp
std::span<const OpEntry> timeToneOps();    // probe_time_tones.cpp
std::span<const OpEntry> shellOps();       // probe_shell.cpp
std::span<const OpEntry> frameOps();       // probe_frame.cpp

}  // namespace tock::probe
