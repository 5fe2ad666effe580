// The outcome of comparing two texts or two numbers.
#pragma once

namespace tock {

// `unordered` only for numbers, when either is not a number.
enum class Comparison { less, equal, greater, unordered };

}  // namespace tock
