// Feeds bytes as a MIDI file to the sequencer, with a one-instrument bank, and runs its event
// pass over several updates, loops and rewinds included; notes go to no engine.
#include "FuzzClock.h"
#include "engine/storage/QorSoundMIDIPlayer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

QorSharedBuffer::SPtr oneInstrumentBank() {
    std::vector<uint8_t> bank(16 + 520 + 16, 0);
    bank[0] = 16;
    bank[4] = 0x08, bank[5] = 0x02;  // entry size 520
    bank[12] = 1;
    bank[17] = 127;
    for (int note = 0; note < 128; ++note) bank[16 + 8 + 4 * note + 3] = 1;
    bank[16 + 520 + 5] = 127;
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(bank.size())));
    std::memcpy(buffer->data, bank.data(), bank.size());
    return buffer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzClock clock;
    static const QorSharedBuffer::SPtr bank = oneInstrumentBank();
    QorSoundMIDIPlayer::SPtr sequencer(new QorSoundMIDIPlayer(nullptr, clock, clock, false));
    QorSharedBuffer::SPtr file(new QorSharedBuffer(static_cast<uint32_t>(size)));
    if (size != 0) std::memcpy(file->data, data, size);
    const uint32_t loopStart = size > 0 ? data[size - 1] * 16u : 0u;
    QorSoundMIDIPlayer::PlayerSPtr player =
        sequencer->play(loopStart, file, file->data, file->size, bank, bank->data, bank->size, 0);
    for (int i = 0; i < 8 && player->playing.load() != 0; ++i) {
        clock.ticks += 250;
        sequencer->step();
    }
    player->playing.store(0);
    sequencer->step();
    sequencer->shutdown();
    return 0;
}
