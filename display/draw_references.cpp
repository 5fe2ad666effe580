/*
 * Lets a draw string name program variables by number. drawReference stores a pointer to the
 * variable in one list and packs its type and list position into three bytes; referencedNumber and
 * referencedText look the pointer up again and check the type. Values are read through the pointer
 * at that moment, so a string built earlier sees the variable's present value.
 */
#include "display/draw_references.h"

#include <algorithm>
#include <variant>
#include <vector>

#include "core/frame.h"

namespace tock {
namespace {

using Variable = std::variant<const std::int32_t*, const std::int16_t*, const float*, const double*, const Text*>;

std::vector<Variable>& registered() {
  static std::vector<Variable> variables;
  return variables;
}

constexpr std::uint8_t typeByte(const Variable& v) {
  // In the order of Variable's alternatives, so the two must change together.
  constexpr std::uint8_t bytes[] = {1, 2, 4, 8, 3};
  return bytes[v.index()];
}

std::string referenceTo(Variable variable) {
  auto& variables = registered();
  // Compares type and pointer, not value, so the same variable gets its first address again.
  auto found = std::find(variables.begin(), variables.end(), variable);
  if (found == variables.end()) {
    if (variables.size() > 0xFFFF) reportRunError(7);  // no address left
    variables.push_back(variable);
    found = variables.end() - 1;
  }
  const auto address = static_cast<std::uint16_t>(found - variables.begin());
  // Address 300 gives the low byte 44 and the high byte 1. The braces make a string of exactly
  // three characters, zero bytes included.
  return std::string{static_cast<char>(typeByte(variable)), static_cast<char>(address & 0xFF),
                     static_cast<char>(address >> 8)};
}

const Variable* lookUp(std::uint8_t type, std::uint16_t address) {
  const auto& variables = registered();
  if (address >= variables.size() || typeByte(variables[address]) != type) return nullptr;
  // Points into the list, so it holds only until the next registration or clearing.
  return &variables[address];
}

}  // namespace

std::string drawReference(const std::int32_t& variable) { return referenceTo(&variable); }
std::string drawReference(const std::int16_t& variable) { return referenceTo(&variable); }
std::string drawReference(const float& variable) { return referenceTo(&variable); }
std::string drawReference(const double& variable) { return referenceTo(&variable); }
std::string drawReference(const Text& variable) { return referenceTo(&variable); }

// Numbering starts at 0 again, so strings built with earlier references must not be run
// afterwards.
void forgetDrawReferences() { registered().clear(); }

std::optional<Number> referencedNumber(std::uint8_t type, std::uint16_t address) {
  const Variable* v = lookUp(type, address);
  if (!v || std::holds_alternative<const Text*>(*v)) return std::nullopt;
  return std::visit(
      [](auto* p) -> Number {
        if constexpr (std::is_same_v<decltype(p), const Text*>) return 0;
        else return static_cast<Number>(*p);
      },
      *v);
}

const Text* referencedText(std::uint8_t type, std::uint16_t address) {
  const Variable* v = lookUp(type, address);
  return v && std::holds_alternative<const Text*>(*v) ? std::get<const Text*>(*v) : nullptr;
}

}  // namespace tock
