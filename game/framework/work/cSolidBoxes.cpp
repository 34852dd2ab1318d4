/*
 * Holds a work's solid boxes in a map and finds the entry for a rider by the identity of the box
 * object, so a caller with only the box needs no key. References returned by place and find stay
 * valid until their key is removed, because map nodes do not move.
 */
#include "game/framework/work/cSolidBoxes.h"

#include <utility>

cSolidBoxes::SolidBox& cSolidBoxes::place(uint32_t key, QorObjAdjust::SPtr box) {
    SolidBox& entry = boxes[key];
    entry.box = std::move(box);
    return entry;
}

cSolidBoxes::SolidBox* cSolidBoxes::find(uint32_t key) {
    auto it = boxes.find(key);
    return it != boxes.end() ? &it->second : nullptr;
}

bool cSolidBoxes::addRider(const QorObjAdjust& box, cWork& rider) {
    for (auto& [key, entry] : boxes) {
        if (entry.box.get() != &box) continue;
        for (const auto& on : entry.riders) {
            // An expired reference yields null here, so it never matches a live rider.
            if (on.get() == &rider) return true;
        }
        entry.riders.emplace_back(&rider);
        return true;
    }
    return false;
}
