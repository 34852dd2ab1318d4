/*
 * Passes the game's sound requests to the sound engine and opens the engine's output at start-up.
 * Both paths do nothing to the engine when there is no instance.
 */
#include "game/framework/helpers/SoundHelpers.h"

#include "engine/storage/QorSSoundEngPlayer.h"
#include "game/framework/links/cSoundLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "platform/audio/AudioSink.h"

// The bank word is split here: 0x0305 plays in group 5 with channel 3.
QorSSoundEng::PlayerPtr& playSoundEx(QorSSoundEng::PlayerPtr& out, float volume, float pitch, uint32_t cue,
                                     uint16_t bank) {
    // Cleared first, so that a reused pointer does not still show an earlier player when nothing
    // starts.
    out = nullptr;
    // Reported before the engine check, so the link hears of the request even without an engine.
    cWorkLinks::sound().soundStarted(cue, bank, volume, pitch);
    QorSSoundEng* engine = QorSSoundEng::instance();
    if (engine == nullptr) return out;
    // The engine refuses group 255, so the all-ones bank word gives no player.
    engine->play(out, bank & 0xffu, bank >> 8, cue, volume, pitch, 0);
    return out;
}

QorSSoundEng::PlayerPtr& playSound(QorSSoundEng::PlayerPtr& out, uint32_t cue, uint16_t bank) {
    return playSoundEx(out, 1.0f, 1.0f, cue, bank);
}

void startSoundOutput(std::unique_ptr<audio::AudioSink> sink) {
    QorSSoundEng* engine = QorSSoundEng::instance();
    if (engine == nullptr) return;
    engine->impl->initXAudio2(std::move(sink));
    for (uint32_t bus = 0; bus < 8; ++bus) engine->buses[bus].limit = 1;
    // The mastering voice is tested only after initXAudio2, which may leave none.
    if (engine->impl->masteringVoice) engine->impl->setMasterVolume(1.0f);
}
