// What the frame finds out about the machine at start and keeps for the run.
#pragma once

#include <optional>
#include <string_view>

namespace tock {

enum class SettingValue { yes, no, unset };  // "Y"/"T", "F", anything else

struct MachineFacts {
  bool coprocessorInUse = true;  // the host always has one: the probe finds it
  bool snowAvoidance = false;    // the host's display is never a CGA card
  SettingValue coprocessorSetting = SettingValue::unset;
  SettingValue snowSetting = SettingValue::unset;
};

// The value of an environment setting, by the frame's rule: the upper-case name
// followed by "=", and only the first character after it counts, in either case.
SettingValue readSetting(char** environment, std::string_view name);

// Reads `87` and CGASNOWCHK and decides; on the host neither changes anything visible.
MachineFacts findMachineFacts(char** environment);

const MachineFacts& machineFacts();
void setMachineFacts(const MachineFacts& facts);

}  // namespace tock
