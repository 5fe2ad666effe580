/*
 * Builds the sound output for one run and takes it down again, holding it in one file-wide object.
 * Under the virtual clock a recorder listens to the sub-ticks, but only when a WAV file is open;
 * otherwise a real-time object becomes the timer driver. The object is published once every step
 * has succeeded, and stopSound detaches each hook before what it points to goes.
 */
#include "platform/sound.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/realtime_sound.h"
#include "platform/sound_recorder.h"
#include "platform/timer.h"
#include "platform/tone_log.h"
#include "platform/wav_file.h"

namespace tock::platform {
namespace {

constexpr int kRecordingRate = 48000;

struct Sound {
  // Declared first so that it is destroyed last: the recorder writes through a reference to it.
  WavFile recording;
  std::unique_ptr<SoundRecorder> recorder;  // virtual clock
  std::unique_ptr<RealTimeSound> realTime;  // audio device or timer thread
  bool audioSubsystem = false;
  std::FILE* toneLog = nullptr;
};

std::unique_ptr<Sound> sound;

}  // namespace

bool startSound(const SoundOptions& options, SoundDriverKind kind, std::string& problem) {
  stopSound();
  if (!options.toneLog.empty() && kind != SoundDriverKind::virtualClock) {
    problem = "the tone log goes with the virtual clock";
    return false;
  }
  auto s = std::make_unique<Sound>();
  if (!options.audioOut.empty() && !s->recording.open(options.audioOut, kRecordingRate, problem)) return false;
  if (!options.toneLog.empty()) {
    s->toneLog = std::fopen(options.toneLog.c_str(), "w");
    if (!s->toneLog) {
      problem = "cannot write " + options.toneLog + ": " + std::strerror(errno);
      return false;
    }
    setToneLog(s->toneLog);
  }
  if (kind == SoundDriverKind::virtualClock) {
    if (s->recording.isOpen()) {
      s->recorder = std::make_unique<SoundRecorder>(s->recording, options.model);
      setSubTickListener(s->recorder.get());
    }
  } else {
    // A failed start of SDL audio is no error here: RealTimeSound is told, and stopSound skips the
    // matching quit.
    s->audioSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    s->realTime = std::make_unique<RealTimeSound>(options.model, s->audioSubsystem, &s->recording);
    setTimerDriver(s->realTime.get());
  }
  sound = std::move(s);
  return true;
}

void stopSound() {
  if (!sound) return;
  if (sound->realTime) {
    setTimerDriver(nullptr);
    sound->realTime.reset();
  }
  if (sound->audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (sound->recorder) {
    setSubTickListener(nullptr);
    // Comes before the close, since finish still writes the wave's last samples to the file.
    sound->recorder->finish();
  }
  sound->recording.close();
  if (sound->toneLog) {
    setToneLog(nullptr);
    std::fclose(sound->toneLog);
  }
  sound.reset();
}

}  // namespace tock::platform
