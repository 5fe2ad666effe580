#include "core/program_places.h"

#include <array>

namespace tock {
namespace {

constexpr std::array<std::string_view, 48> kFiles = {
    "core/frame.cpp",          "core/text_area.cpp",        "core/text.cpp",
    "core/texts.cpp",          "core/number_text.cpp",      "core/text_number.cpp",
    "core/number_rounding.cpp","core/numeric_fault.cpp",    "core/trigonometry.cpp",
    "core/machine_facts.cpp",  "core/program_places.cpp",   "core/main.cpp",
    "display/display_state.cpp", "display/text_screen.cpp", "display/character_writer.cpp",
    "display/line_input.cpp",  "display/graphics_state.cpp", "display/graphics.cpp",
    "display/line.cpp",        "display/ellipse.cpp",       "display/fill.cpp",
    "display/draw_path.cpp",   "display/clip.cpp",          "display/draw_variables.cpp",
    "system/time_of_day.cpp",  "system/tones.cpp",          "system/tone_queue.cpp",
    "system/tone_player.cpp",  "system/key_poll.cpp",       "system/run_shell.cpp",
    "system/interpreter.cpp",  "system/time_command.cpp",   "system/command_tail.cpp",
    "clock/clock_state.cpp",   "clock/start_up_dialog.cpp", "clock/alarm_setup.cpp",
    "clock/draw_scene.cpp",    "clock/clock_hands.cpp",     "clock/pendulum_loop.cpp",
    "clock/tick.cpp",          "clock/key_commands.cpp",    "clock/clock_program.cpp",
    "display/mode_table.cpp",  "display/field.cpp",         "display/scroll.cpp",
    "system/shell_screen.cpp", "system/interpreter_start.cpp", "clock/byline.cpp",
};

}  // namespace

std::span<const std::string_view> numberedSourceFiles() { return kFiles; }

int sourceFileNumber(std::string_view path) {
  for (std::size_t i = 0; i < kFiles.size(); ++i) {
    std::string_view file = kFiles[i];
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
