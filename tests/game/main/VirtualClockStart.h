#pragma once
// The game's own installation started on a virtual clock, as the program runs and the soak play
// it: the frames' milliseconds from `millis`, the game's random stream seeded by `localTime`,
// and the sound moved on with the frames (the mix renders into a buffer nobody hears and the
// music's sequencer reads the run's milliseconds), so that a wait for a tune's end lasts its
// frames and not the machine's time.
#include "engine/app/QorRunApplication.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorGraD3D11.h"
#include "engine/render/QorGraD3D9.h"
#include "engine/render/QorSGraEng.h"
#include "engine/storage/QorSSoundEng.h"
#include "engine/storage/QorSoundMIDIPlayer.h"
#include "game/app/sApplication.h"
#include "game/main/GameInstall.h"
#include "platform/audio/ManualAudioSink.h"
#include "platform/gpu/Renderer.h"
#include "tests/engine/app/AppTestSupport.h"

#include <cstdint>
#include <memory>

namespace virtualclock {

// The software device's renderer behind the graphics engine's back end, or null.
inline gpu::Renderer* deviceRenderer() {
    QorSGraEng* engine = QorSGraEng::instance();
    QorSGraEng::QorImpl* backEnd = engine != nullptr ? engine->getBackEnd() : nullptr;
    if (auto* dx9 = dynamic_cast<QorSGraEng::QorImplDX9*>(backEnd); dx9 != nullptr && dx9->getDevice() != nullptr)
        return &dx9->getDevice()->renderer();
    if (auto* dx11 = dynamic_cast<QorSGraEng::QorImplDX11*>(backEnd); dx11 != nullptr && dx11->getDevice() != nullptr)
        return &dx11->getDevice()->renderer();
    return nullptr;
}

// Starts the program with `options` (its folders already set) on `millis`, the game installed
// (cGameInstall) by the caller; `noCounter` is the sequencer's counter, left without a frequency
// so that it reads the milliseconds.
inline void startOnVirtualClock(QorRunState& state, QorRunOptions& options, FakeMilliseconds& millis,
                                FakeCounter& noCounter, uint32_t (*localTime)()) {
    options.useSystemClocks = false;
    options.installSignalHandlers = false;
    options.milliseconds = &millis;
    sApplication::localTime = localTime;
    sApplication::soundSink = []() -> std::unique_ptr<audio::AudioSink> {
        return std::make_unique<audio::ManualAudioSink>();
    };
    setPlatformGlobals();
    startApplication(state, options);
    noCounter.ticksPerSecond = 0;
    if (QorSSoundEng* sound = QorSSoundEng::instance())
        sound->impl->replaceSequencer(new QorSoundMIDIPlayer(sound, noCounter, millis, false));
}

}  // namespace virtualclock
