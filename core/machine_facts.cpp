#include "core/machine_facts.h"

#include <cstring>

namespace tock {
namespace {
MachineFacts facts;
}

SettingValue readSetting(char** environment, std::string_view name) {
  if (!environment) return SettingValue::unset;
  for (char** entry = environment; *entry; ++entry) {
    std::string_view text(*entry);
    if (text.size() <= name.size() || text.substr(0, name.size()) != name || text[name.size()] != '=')
      continue;
    char first = name.size() + 1 < text.size() ? text[name.size() + 1] : '\0';
    switch (first) {
      case 'Y': case 'y': case 'T': case 't': return SettingValue::yes;
      case 'F': case 'f': return SettingValue::no;
      default: return SettingValue::unset;
    }
  }
  return SettingValue::unset;
}

MachineFacts findMachineFacts(char** environment) {
  MachineFacts found;
  found.coprocessorSetting = readSetting(environment, "87");
  found.snowSetting = readSetting(environment, "CGASNOWCHK");
  // "Y"/"T" uses the co-processor without probing; "F" forgoes it; otherwise the probe
  // runs, and on the host it always finds one.
  found.coprocessorInUse = found.coprocessorSetting != SettingValue::no;
  // Snow avoidance is for a CGA card only, which the host never has, unless forced.
  found.snowAvoidance = found.snowSetting == SettingValue::yes;
  return found;
}

const MachineFacts& machineFacts() { return facts; }

void setMachineFacts(const MachineFacts& f) { facts = f; }

}  // namespace tock
