// A stand-in for the running clock's sound, for measure_tones.sh: once a second, at
// the second boundary, a click (or, with tones off, the stop request the clock makes
// instead). After a warm-up it reports its own processor time and wake-ups (context
// switches of all its threads) per second.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "system/tones.h"
#include "platform/sound.h"
#include "platform/system_clock.h"
#include "system/time_of_day.h"
#include "system/tones.h"

namespace {

struct Usage {
  double cpuSeconds;
  long switches;
};

Usage usage() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return {seconds(r.ru_utime) + seconds(r.ru_stime), r.ru_nvcsw + r.ru_nivcsw};
}

void oneSecond(bool clicks) {
  tock::platform::LocalTime start = tock::platform::clockSource().now();
  while (tock::platform::clockSource().now().second == start.second) tock::sleepUntilNextSecond();
  tock::playTone(5000, clicks ? 0.1L : 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "clicks") != 0 && std::strcmp(argv[1], "stopped") != 0)) {
    std::fprintf(stderr, "usage: tone_load clicks|stopped SECONDS\n");
    return 2;
  }
  bool clicks = std::strcmp(argv[1], "clicks") == 0;
  int seconds = std::atoi(argv[2]);
  tock::platform::SystemClock clock;
  tock::platform::setClockSource(&clock);
  std::string problem;
  if (!tock::platform::startSound({}, tock::platform::SoundDriverKind::audioDevice, problem)) {
    std::fprintf(stderr, "tone_load: %s\n", problem.c_str());
    return 1;
  }
  tock::resetTones();
  for (int i = 0; i < 3; ++i) oneSecond(clicks);  // the device opens, the clock settles
  Usage before = usage();
  auto began = std::chrono::steady_clock::now();
  for (int i = 0; i < seconds; ++i) oneSecond(clicks);
  Usage after = usage();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  tock::finishTones();
  tock::platform::stopSound();
  std::printf("%s: %.3f ms of processor time and %.1f wake-ups per second\n", argv[1],
              (after.cpuSeconds - before.cpuSeconds) * 1000 / wall, (after.switches - before.switches) / wall);
  return 0;
}
