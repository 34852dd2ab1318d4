/*
 * Opens an SDL device that pulls audio through fill, which forwards each request to the renderer.
 * The device stays paused until start has set the renderer, and stop undoes only what open
 * achieved, so it can run repeatedly.
 */
#include "platform/audio/SdlAudioSink.h"

#include <SDL.h>

namespace audio {

SdlAudioSink::~SdlAudioSink() { stop(); }

bool SdlAudioSink::open(uint32_t& sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioSink::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Only the frequency may differ from the request; SDL converts other differences, so fill can
    // count on 16-bit stereo.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        stop();
        return false;
    }
    sampleRate = static_cast<uint32_t>(obtained.freq);
    return true;
}

void SdlAudioSink::start(AudioRenderer& renderer) {
    if (device_ == 0) return;
    // The device lock keeps fill from running while the pointer changes.
    SDL_LockAudioDevice(device_);
    renderer_ = &renderer;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioSink::stop() {
    if (device_ != 0) {
        // Closing waits for a callback in progress; none follows.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    renderer_ = nullptr;
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

void SdlAudioSink::fill(void* self, uint8_t* stream, int length) {
    auto* sink = static_cast<SdlAudioSink*>(self);
    // A stereo frame of 16-bit samples is 4 bytes, so 4096 bytes are 1024 frames.
    const uint32_t frames = static_cast<uint32_t>(length) / 4;
    if (sink->renderer_ == nullptr) {
        SDL_memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    // SDL hands a byte stream of native 16-bit samples, aligned for them.
    sink->renderer_->render(reinterpret_cast<int16_t*>(stream), frames);
}

} // namespace audio
