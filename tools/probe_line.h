// Reading one probe line: the operation's name and its arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/probe_ops.h"

namespace tock::probe {

struct ProbeLine {
  std::string name;
  std::string rest;       // everything after the name and its blank (type, key, ...)
  std::vector<Arg> args;  // for operations
};

// Splits a line into its name and the rest; throws BadLine.
ProbeLine splitLine(std::string_view line);
// Reads the arguments of an operation line; throws BadLine.
std::vector<Arg> parseArgs(std::string_view text);
// One number argument: a decimal literal, s:XXXXXXXX or x:XXXXXXXXXXXXXXXXXXXX.
std::optional<Number> parseNumber(std::string_view word);

}  // namespace tock::probe
