#pragma once
// The game's sound identifiers turned into plays of the sound engine. An identifier is a cue name
// hash and a 16-bit bank word: its low byte is the sound group (the engine's bus), its high byte
// the channel inside the group (the engine's priority). The all-ones bank word plays nothing.
#include "engine/storage/QorSSoundEng.h"

#include <cstdint>
#include <memory>

namespace audio { class AudioSink; }

constexpr uint16_t kNoSoundBank = 0xffff;

// Plays the cue at volume 1.0 and pitch 1.0; out gets the player, or stays empty when nothing
// started (no sound engine, or a group of 16 and more).
QorSSoundEng::PlayerPtr& playSound(QorSSoundEng::PlayerPtr& out, uint32_t cue, uint16_t bank);
QorSSoundEng::PlayerPtr& playSoundEx(QorSSoundEng::PlayerPtr& out, float volume, float pitch, uint32_t cue,
                                     uint16_t bank);

// Once, when the game's application object is built: opens the sound output (the sound card, or
// the given sink), lets one player at a time be heard on each of the groups 0 to 7 and puts the
// master voice at full volume. Without an output the game goes on silently.
void startSoundOutput(std::unique_ptr<audio::AudioSink> sink = nullptr);
