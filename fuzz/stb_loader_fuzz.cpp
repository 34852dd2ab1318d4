// Feeds bytes, as the storage engine hands them over after unscrambling, to the object-set
// parser; what it accepts is kept as set data whose layers, placements and labels are then read,
// and whose records are disabled as a set layer does.
#include "engine/render/QorResSetData.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<QorResSetData::Contents> contents = QorResSetData::parse(std::span<const uint8_t>(data, size));
    if (!contents) return 0;
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(size)));
    if (size != 0) std::memcpy(buffer->data, data, size);
    QorResSetData::SPtr set(new QorResSetData("fuzz.stb"));
    set->build(buffer, *contents);

    if (const char* scroll = set->getScrollFileName()) (void)std::strlen(scroll);
    for (const char* name : {"Start0", "Start1", "Boss", "Door1", ""}) (void)set->findLabel(name);
    for (const QorResSetData::Layer& layer : set->contents.layers) {
        (void)set->findLayer(layer.nameHash);
        const uint32_t count = layer.objectCount < 4096 ? layer.objectCount : 4096;
        for (uint32_t i = 0; i < count; ++i) {
            const QorResSetData::Placement p = set->placementAt(layer, i);
            (void)set->objectX(layer, i);
            if (p.respawnMode == 2) set->disableObject(layer, i);
        }
        (void)set->placementAt(layer, layer.objectCount);
    }
    return 0;
}
