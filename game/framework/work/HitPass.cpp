/*
 * Runs the frame's hit pass: all six keys begin before the first pairing is tested and end after
 * the last, then the registrations go.
 */
#include "game/framework/work/HitPass.h"

#include "engine/core/QorSHitEng.h"

void updateHitPass(bool pairing) {
    QorSHitEng* hits = QorSHitEng::instance();
    if (hits == nullptr) return;
    if (pairing) {
        for (uint32_t key = 1; key <= 6; ++key) hits->beginPass(key);
        for (const cHitPairing& pair : kHitPairings) hits->checkHits(pair.attacker, pair.target);
        for (uint32_t key = 1; key <= 6; ++key) hits->endPass(key);
    }
    hits->clearRegistrations();
}
