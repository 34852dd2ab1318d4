// Feeds bytes, as the storage engine hands them over after unscrambling and inflating, to the
// sprite-sequence parser; what it accepts is built into a resource (no graphics engine runs, so
// nothing is recorded) and its labels and palette animations are looked up and played.
#include "engine/render/QorByteView.h"
#include "engine/render/QorPaletteAnimePlayer.h"
#include "engine/render/QorResObjSeq.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> block(data, size);
    std::optional<QorResObjSeq::Contents> contents = QorResObjSeq::parse(block);
    if (!contents) return 0;
    QorResObjSeq::SPtr res(new QorResObjSeq(""));
    res->build(block, *contents);

    const QorByteView sequence(res->data->data, res->data->size);
    for (uint32_t i = 0; i < res->labelCapacity && i < 64; ++i) {
        uint32_t hash = 0;
        if (!sequence.u32(res->labelBase + uint64_t(i) * QorResObjSeq::kLabelRecordSize + 4, hash)) break;
        (void)res->findLabel(hash);
    }
    (void)res->findLabel(0x12345678u);

    if (res->paletteAnimes) {
        const QorByteView table(res->paletteAnimes->data, res->paletteAnimes->size);
        const uint32_t animation = table.u32or0(0);
        const uint32_t tracks = table.u32or0(48);
        const uint32_t track = table.u32or0(tracks);
        QorPaletteAnimePlayer::SPtr player(new QorPaletteAnimePlayer(res->paletteAnimes, 0, animation, track,
                                                                      QorPaletteAnimePlayer::kDefaultRow));
        for (int i = 0; i < 64 && player->step(1.5f) == 0; ++i) (void)player->currentColors();
    }
    return 0;
}
