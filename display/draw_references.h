// Variables of the program that a draw string may name: "=" followed by a reference to a
// numeric variable stands for its value, X followed by a reference to a text variable
// runs that text.
//
// A reference is three bytes: the type byte (1 32-bit integer, 2 16-bit integer,
// 4 single, 8 double, 3 text), then the variable's address, low byte first. An address
// is the number under which the variable was registered, 0 to 65535; the first
// drawReference to a variable registers it. A registered variable must outlive its
// registration (forgetDrawReferences ends them all).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/numbers.h"
#include "core/text.h"

namespace tock {

std::string drawReference(const std::int32_t& variable);
std::string drawReference(const std::int16_t& variable);
std::string drawReference(const float& variable);
std::string drawReference(const double& variable);
std::string drawReference(const Text& variable);

void forgetDrawReferences();

// The value of the numeric variable at `address`, when it is registered with that type.
std::optional<Number> referencedNumber(std::uint8_t type, std::uint16_t address);
// The text variable at `address`, when it is registered as a text and `type` is 3.
const Text* referencedText(std::uint8_t type, std::uint16_t address);

}  // namespace tock
