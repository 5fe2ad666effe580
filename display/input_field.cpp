/*
 * Narrows a view onto the typed line without copying, so the result lives only as long as the
 * caller's characters.
 */
#include "display/input_field.h"

namespace tock {

std::string_view firstInputField(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  if (line.front() == '"') {
    line.remove_prefix(1);
    return line.substr(0, line.find('"'));
  }
  return line.substr(0, line.find(','));
}

}  // namespace tock
