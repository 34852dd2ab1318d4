/*
 * Tests points against weakly held squares, dropping dead entries only as far as a search gets
 * before its first hit.
 */
#include "game/event/cOnewayRectManager.h"

#include <cmath>

namespace GmkStairsOneway {

void cOnewayRectManager::add(cOnewayRect* rect) {
    if (rect != nullptr) rects_.emplace_back(rect);
}

bool cOnewayRectManager::contains(float x, float y) {
    for (auto it = rects_.begin(); it != rects_.end();) {
        const cOnewayRect* rect = it->get();
        if (rect == nullptr) {
            it = rects_.erase(it);
            continue;
        }
        // Measured from the centre: centerX 100 with width 32 accepts x from 84 to 116.
        if (std::fabs(x - rect->centerX) <= rect->width / 2.0f && std::fabs(y - rect->centerY) <= rect->height / 2.0f) {
            return true;
        }
        ++it;
    }
    return false;
}

}  // namespace GmkStairsOneway
