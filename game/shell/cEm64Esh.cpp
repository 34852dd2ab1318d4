/*
 * Drops a shell that falls at constant speed and, in spreading mode, turns into flames that creep
 * along the floor both ways. launch builds the drop, coMove watches its fall, and coDiffusion
 * creates the first piece on either side. Each piece then burns in coBurning while
 * coBurningDiffusion creates its successor, so the chain carries itself: parameters, sheet name,
 * direction and remaining distance pass from piece to piece. Drops and pieces alike end through
 * coOnDestroy.
 */
#include "game/shell/cEm64Esh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cBsWork.h"

namespace Em64Esh {

namespace {

constexpr HitParam::LifeRecord kLife{0.1f, 0};
constexpr HitParam::AttackEntry kAttacks[2] = {{{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f}, {{4.0f, 4.0f, 4.0f}, 2, 0, 6.0f}};
// Freeze time 0: neither drops nor pieces can be frozen.
constexpr HitParam::DefenceEntry kDefence = makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f);
constexpr uint32_t kRenderPass = 16;
constexpr uint32_t kBurstCue = 0x2253d419u;
constexpr uint32_t kEndCue = 0xcc707df6u;
constexpr uint32_t kCueBank = 0x8001u;
constexpr float kBodySize = 16.0f;
constexpr float kAnchorY = -0.25f;
constexpr uint32_t kFloorBits = cHitWork::kCellAnySolid;
// The last move's contacts: wall right, wall left, floor, ceiling.
constexpr uint32_t kContactBits =
    cHitWork::kMoveWallRight | cHitWork::kMoveWallLeft | cHitWork::kMoveFloor | cHitWork::kMoveCeilingMet;
constexpr float kUnlimited = QorObjMotion::kNeverEnds;

// Indexes into Params::value, so this order must match the order in which the values are filled
// in.
enum Param { kFallSpeed, kStepFrames, kDistance, kUnit, kBurnFrames };

struct Labels {
    uint32_t shell = hashName("shell");
    uint32_t shellEnd = hashName("shell_end");
    uint32_t grand = hashName("grandshell");
    uint32_t grandEnd = hashName("grandshell_end");
};
const Labels& labels() {
    static const Labels l;
    return l;
}

uint32_t mapChipAt(const QorVec3& point) { return QorSScrollEng::chipAttrAt(point); }

}  // namespace

cEm64Esh::cEm64Esh(const QorVec3& pos, int32_t shellMode, const Params& values, const char* osb, int32_t attackIndex)
    : cEshWork(shellMode, 0, 0, 0, 0), mode(shellMode), params(values) {
    setPosition(pos);
    setupBody(osb, attackIndex);
    switchAction<&cEm64Esh::coOnCreate>(this);
}

cEm64Esh::cEm64Esh(const QorVec3& pos, const Params& values, const char* osb, float dir, float left)
    : cEshWork(kModePiece, 0, 0, 0, 0), mode(kModePiece), params(values), spreadDir(dir), spreadLeft(left) {
    setPosition(pos);
    // Pieces take the second attack entry, whichever one their drop was given.
    setupBody(osb, 1);
    switchAction<&cEm64Esh::coOnCreate>(this);
}

void cEm64Esh::launch(const QorVec3& pos, int32_t shellMode, const Params& values, const char* osb,
                      int32_t attackIndex) {
    // The local pointer lets go when the function returns, so the object has to be in the scene
    // layer before that.
    SPtr made(new cEm64Esh(pos, shellMode, values, osb, attackIndex));
    addToSceneLayer(made.get(), kLayer, nullptr);
}

void cEm64Esh::spawnPiece(const QorVec3& at, float dir, float left) {
    SPtr made(new cEm64Esh(at, params, osbName.c_str(), dir, left));
    addToSceneLayer(made.get(), kLayer, nullptr);
}

void cEm64Esh::setupBody(const char* osb, int32_t attackIndex) {
    subKind = kSubKind;
    // The name is kept because spawnPiece needs it again for later pieces. Null becomes an empty
    // name, so c_str can be used without a test.
    osbName = osb != nullptr ? osb : "";
    if (createObjSeq(osbName.c_str(), kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    // An index below 0 uses the first entry and one above 1 the second, so the table is not
    // overrun.
    hits().params->setAttackTable(&kAttacks[std::clamp(attackIndex, 0, 1)], 1);
    hits().params->setDefenceTable(&kDefence, 1);
    movement().body = {.anchorX = 0.0f, .anchorY = kAnchorY, .width = kBodySize, .height = kBodySize,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    // Map movement sets the contact bits that coMove waits for. Gravity is off because the fall
    // speed is constant.
    movement().flags |= kMoveMap;
    movement().flags &= ~(kMoveSolidBoxes | kMoveGravity);
    hits().flags |= kHitActive;
    visible = 1;
}

bool cEm64Esh::canSpreadTo(const QorVec3& p) {
    // Exactly 0 still allows a piece, so the last one may stand at the full distance.
    if (spreadLeft < 0.0f) return false;
    // A unit of 0 or less never uses the distance up: a chain at one spot would burn for ever.
    if (params.value[kUnit] <= 0.0f) return false;
    const QorVec3 below(p.x, p.y - 1.0f, p.z);
    // Solid ground one unit below the point is enough, found either in the map cell or in the
    // scroll chip. Where both lack it, as at a ledge, the chain stops.
    return (getMapCellFlags(below) & kFloorBits) != 0 || (mapChipAt(below) & kFloorBits) != 0;
}

void cEm64Esh::endWith(bool withSound) { switchAction<&cEm64Esh::coOnDestroy>(this, withSound); }

void cEm64Esh::onDamage(DamageInfo& info) {
    hits().params->life = std::clamp(hits().params->life - info.damage, 0.0f, kLife.maxLife);
    addDefeatScore();
    endWith(true);
}

void cEm64Esh::onBrokenByGuard() {
    // Removes the attack before the end animation, so a drop or piece broken on a guard cannot hit
    // again. No score is added on this path.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    endWith(true);
}

QorCo cEm64Esh::coOnCreate(QorTask::QorCoArgs&) {
    if (mode == kModePiece) switchAction<&cEm64Esh::coBurning>(this);
    else switchAction<&cEm64Esh::coMove>(this);
    co_return;
}

QorCo cEm64Esh::coMove(QorTask::QorCoArgs&) {
    playObjSeq(labels().shell, 0);
    // The parameter is a positive speed, negated here to point down.
    setSpeed(QorObjMotion::kPositionY, -params.value[kFallSpeed], kUnlimited);
    for (;;) {
        const bool contact = (movement().flags & kContactBits) != 0;
        // Tested before the screen range, so a spreading drop that lands out of view still lays
        // its flames; coDiffusion then merely leaves out the cue.
        if (contact && mode == kModeSpreading) {
            switchAction<&cEm64Esh::coDiffusion>(this);
            co_return;
        }
        if (!contact && isInScreenRange(getPosition())) {
            co_await qorNextFrame();
            continue;
        }
        // A drop that leaves the screen ends silently; one that lands on screen with its sound.
        endWith(isInScreenRange(getPosition()));
        co_return;
    }
}

QorCo cEm64Esh::coDiffusion(QorTask::QorCoArgs&) {
    spreading = 1;
    playObjSeq(labels().shellEnd, 0);
    if (isInScreenRange(getPosition())) {
        SePlayer se;
        playSe(se, kBurstCue, kCueBank, 0.0f);
    }
    while (getObjSeqLabel(0) == labels().shellEnd && isObjSeqPlaying(0)) co_await qorNextFrame();
    // The drop keeps its attack and stays visible until its burst animation is over, and the
    // flames appear after that.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    // One unit is used up here because the first pieces already stand one unit away from the drop.
    spreadLeft = params.value[kDistance] - params.value[kUnit];
    // The pieces stand on the floor the drop's body rests on: its height times the anchor below.
    const QorVec3 lift(0.0f, kBodySize * kAnchorY, 0.0f);
    const QorVec3 step(params.value[kUnit], 0.0f, 0.0f);
    const QorVec3 right = getPosition() + step + lift;
    // The two sides are tested separately, so a drop at the edge of a platform can spread one way
    // alone.
    if (canSpreadTo(right)) spawnPiece(right, 1.0f, spreadLeft);
    const QorVec3 left = getPosition() - step + lift;
    if (canSpreadTo(left)) spawnPiece(left, -1.0f, spreadLeft);
    spreading = 0;
    // Ends without the end cue, as the burst cue already belongs to this landing.
    endWith(false);
    co_return;
}

QorCo cEm64Esh::coBurning(QorTask::QorCoArgs&) {
    playObjSeq(labels().grand, 0);
    // Runs beside the burn timer, so the next flame can appear while this one still burns. With a
    // step of 10 frames and a burn of 30, about three flames on a side overlap.
    startCo<&cEm64Esh::coBurningDiffusion>(this, kGroupAction);
    float timer = 0.0f;
    while (timer < params.value[kBurnFrames]) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    endWith(false);
    co_return;
}

QorCo cEm64Esh::coBurningDiffusion(QorTask::QorCoArgs&) {
    float timer = 0.0f;
    while (timer < params.value[kStepFrames]) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    // Taken off before the test, so the successor receives what is left after its own step.
    // Distance 64 and unit 16 start the first piece with 48; the next get 32, 16 and 0, and -16 is
    // refused. That makes four flames on a side, the last one 64 from the drop.
    spreadLeft -= params.value[kUnit];
    // The height is kept, so the flames follow level floor and do not climb or descend steps.
    const QorVec3 next = getPosition() + QorVec3(params.value[kUnit] * spreadDir, 0.0f, 0.0f);
    if (canSpreadTo(next)) spawnPiece(next, spreadDir, spreadLeft);
    co_return;
}

QorCo cEm64Esh::coOnDestroy(QorCoArgscoOnDestroy& args) {
    // The fall speed has no end of its own; without this the shell would keep sinking through its
    // end animation.
    motion.stopPositionMoves();
    // Remembered for the wait below, which also ends if another animation takes over the slot, not
    // just when this one has finished.
    const uint32_t end = mode == kModePiece ? labels().grandEnd : labels().shellEnd;
    playObjSeq(end, 0);
    if (args.withSound) {
        SePlayer se;
        playSe(se, kEndCue, kCueBank, 0.0f);
    }
    while (getObjSeqLabel(0) == end && isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Em64Esh
