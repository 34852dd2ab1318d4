#pragma once
// The base of the gimmicks that break for good: a placement whose record is marked finished
// refuses to appear again, so that a broken block or fixture stays broken while its record
// lives. Also the direction in which a breaking hit throws the debris.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/work/cGmkWork.h"

namespace GmkBreakable {

class cBase : public cGmkWork {
public:
    cBase(int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t groupLabel);
    ~cBase() override;

    // A finished record: gravity and solid box 0 off, no damage box, the position motion
    // stopped, and the object ends at once.
    bool onSpawnFromSet(bool reset, uint32_t word) override;
};

// The unit vector from the attacker's centre to the work's centre, times scale; the zero vector
// without an attacker or when the centres meet.
QorVec3 awayFromAttacker(cHitWork& work, cHitWork* attacker, float scale);
// The unit vector from the attacker's centre to point; zero as above.
QorVec3 fromAttackerTo(cHitWork* attacker, const QorVec3& point);

// The layer of the scene context that debris bursts fly in.
constexpr int32_t kDebrisLayer = 16;

// A burst added to a layer of the current scene context; nothing without one.
void addDebris(const EffBrokenPiece::PieceSet& set, const EffBrokenPiece::BurstParam& burst,
               const EffBrokenPiece::Origin& origin, int32_t layer);

// How far the solid cells stacked on a foot reach: the height from the foot to the first cell,
// from base upwards in steps of 16, that is not solid, after at most maxSteps steps.
float stackedSolidHeight(const QorVec3& foot, float base, int maxSteps);

}  // namespace GmkBreakable
