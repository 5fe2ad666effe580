// Numbers for the places in the program that can fail, so that an error report names
// a fixed place: the source file's number times 65,536 plus the line.
#pragma once

#include <cstdint>

#include "core/frame.h"
#include <span>
#include <string_view>

namespace tock {

// The source files in their fixed order: a file's number is its position plus one.
// New files go at the end, so that numbers once shown keep their meaning.
std::span<const std::string_view> numberedSourceFiles();

// The number of the file a path names (matched by its ending), 0 when not listed.
int sourceFileNumber(std::string_view path);

std::int64_t placeNumber(const ProgramPlace& where);

}  // namespace tock
