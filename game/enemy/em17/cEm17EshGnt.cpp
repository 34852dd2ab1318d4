/*
 * Lays a row of standard shells along the floor from one coroutine that the constructor starts.
 * Each turn makes a shell, waits an interval, moves one step ahead and tests range and floor
 * before going on; when a test fails the work removes itself. The values that shape the row are
 * copied from the param at construction.
 */
#include "game/enemy/em17/cEm17EshGnt.h"

#include "game/app/cTaskCamera.h"
#include "game/enemy/common/EnemyQueries.h"
#include "game/framework/work/cEshStdParam.h"

namespace Em17::Common {

namespace {

constexpr float kBelow = 1.0f / 256.0f;
constexpr float kShakeAmplitude = 1.0f;
constexpr float kShakeFrames = 30.0f;
constexpr uint32_t kShellBank = 0x8001u;

bool isSolid(uint32_t attribute) { return (attribute & cHitWork::kCellAnySolid) != 0; }

// The shells' sound by the caster that laid them; 0 for none.
uint32_t shellCueFor(int32_t ownerKind) {
    switch (ownerKind) {
    case 33:
    case 137:
        return 0x59fca48eu;
    case 34:
        return 0xc6e60abbu;
    case 36:
        return 0xc7974434u;
    case 37:
        return 0x0da23d42u;
    case 130:
        return 0xd0efd1b8u;
    default:
        return 0;
    }
}

}  // namespace

cEm17EshGnt::cEm17EshGnt(const cEm17EshGntParam& param, uint32_t drawLayer)
    : cEmWork(0, 0, 0, 0, drawLayer),
      shellParams(param.shellParams),
      shellInterval(param.interval),
      shellStep(param.step),
      shellRange(param.range),
      shakeOn(param.shake),
      ownerKind(param.ownerKind),
      kindTable(param.kindTable),
      kindCount(param.kindCount) {
    setPosition(param.position);
    clearOffsetPoint();
    movement().directionFlags = param.directionFlags;
    if (shellParams == nullptr) requestEnd();
    switchAction<&cEm17EshGnt::coGenerator>(this);
}

bool cEm17EshGnt::canPlaceShell(float step, const QorVec3& at) {
    // With a step of 32 the probe lies 16 ahead of the given point, so the first shell at 48 needs
    // open space and floor at 64.
    QorVec3 probe(at.x + step * 0.5f * mirrorX(), at.y, at.z);
    if (isSolid(getMapCellFlags(probe)) || isSolid(EmShared::mapAttributeAt(probe.x, probe.y))) return false;
    probe.y -= kBelow;
    return isSolid(getMapCellFlags(probe)) || isSolid(EmShared::mapAttributeAt(probe.x, probe.y));
}

int32_t cEm17EshGnt::kindOf(int32_t shellCount) const {
    if (kindTable == nullptr || kindCount == 0) return 0;
    // The table repeats: with six entries, shell number 7 takes entry 1.
    return kindTable[static_cast<uint32_t>(shellCount) % kindCount];
}

void cEm17EshGnt::makeShell(int32_t shellCount, int32_t shellKind, const QorVec3& at) {
    fireStdShell(static_cast<uint32_t>(shellCount), shellParams[shellKind], at, movement().directionFlags);
    if (const uint32_t cue = shellCueFor(ownerKind); cue != 0) {
        SePlayer se;
        playSe(se, cue, kShellBank, 0.0f);
    }
    if (shakeOn) shakeCamera(kShakeAmplitude, kShakeFrames);
}

QorCo cEm17EshGnt::coGenerator(QorTask::QorCoArgs&) {
    int32_t shellCount = 0;
    int32_t shellKind = kindOf(0);
    QorVec3 at = getPosition();
    at.x += kFirstDistance * mirrorX();
    if (canPlaceShell(shellStep, at) && shellParams[shellKind].osbName != nullptr) {
        for (;;) {
            makeShell(shellCount, shellKind, at);
            co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), shellInterval);
            at.x += shellStep * mirrorX();
            ++shellCount;
            shellKind = kindOf(shellCount);
            // With a step of 32 and a range of 180 the shells stand at 48, 80, 112, 144 and 176;
            // the next would stand at 208, so the row ends after five.
            if (static_cast<float>(shellCount) * shellStep + kFirstDistance > shellRange) break;
            if (!canPlaceShell(shellStep, at)) break;
        }
    }
    switchAction<&cEm17EshGnt::coRemove>(this);
    co_return;
}

QorCo cEm17EshGnt::coRemove(QorTask::QorCoArgs&) {
    requestEnd();
    co_return;
}

}  // namespace Em17::Common
