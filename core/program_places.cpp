/*
 * Turns a source location into one integer by way of a constant table of paths. placeNumber asks
 * sourceFileNumber for the file's part and adds the line to it. The lookup scans the table from
 * the front and compares path endings, so the directory the program was built in does not matter.
 */
#include "core/program_places.h"

#include <array>

namespace tock {
namespace {

// An entry's position is its number, so inserting, removing or reordering one renumbers those
// after it. The array size has to grow with the list: a size larger than the list leaves an empty
// entry, which would match a path ending in '/'.
constexpr std::array<std::string_view, 53> kFiles = {
    "core/frame.cpp",
    "core/machine_facts.cpp",
    "core/number_rounding.cpp",
    "core/number_text.cpp",
    "core/numeric_fault.cpp",
    "core/options.cpp",
    "core/program_places.cpp",
    "core/text.cpp",
    "core/text_area.cpp",
    "core/text_number.cpp",
    "core/texts.cpp",
    "core/trigonometry.cpp",
    "display/canvas.cpp",
    "display/character_writer.cpp",
    "display/clip.cpp",
    "display/display_state.cpp",
    "display/draw_path.cpp",
    "display/draw_reader.cpp",
    "display/draw_references.cpp",
    "display/ellipse.cpp",
    "display/fill.cpp",
    "display/graphics_state.cpp",
    "display/input_field.cpp",
    "display/line.cpp",
    "display/line_input.cpp",
    "display/text_screen.cpp",
    "display/video_modes.cpp",
    "system/command_keys.cpp",
    "system/command_line.cpp",
    "system/command_process.cpp",
    "system/command_screen.cpp",
    "system/escape_sequences.cpp",
    "system/interpreter.cpp",
    "system/key_poll.cpp",
    "system/run_shell.cpp",
    "system/terminal_keys.cpp",
    "system/terminal_text.cpp",
    "system/time_command.cpp",
    "system/time_entry.cpp",
    "system/time_of_day.cpp",
    "system/tone_player.cpp",
    "system/tone_queue.cpp",
    "system/tones.cpp",
    "clock/alarm_setup.cpp",
    "clock/byline.cpp",
    "clock/clock_hands.cpp",
    "clock/clock_program.cpp",
    "clock/clock_state.cpp",
    "clock/draw_scene.cpp",
    "clock/key_commands.cpp",
    "clock/pendulum_loop.cpp",
    "clock/start_up_dialog.cpp",
    "clock/tick.cpp",
};

}  // namespace

std::span<const std::string_view> numberedSourceFiles() { return kFiles; }

int sourceFileNumber(std::string_view path) {
  for (std::size_t i = 0; i < kFiles.size(); ++i) {
    std::string_view file = kFiles[i];
    // The ending must begin at a directory boundary: "src/core/text.cpp" matches "core/text.cpp",
    // but "hardcore/text.cpp" does not.
    if (path.size() >= file.size() && path.substr(path.size() - file.size()) == file &&
        (path.size() == file.size() || path[path.size() - file.size() - 1] == '/'))
      return static_cast<int>(i + 1);
  }
  return 0;
}

std::int64_t placeNumber(const ProgramPlace& where) {
  return std::int64_t{sourceFileNumber(where.file)} * 65536 + where.line;
}

}  // namespace tock
