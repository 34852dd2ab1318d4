/*
 * Runs the bomb as a cycle of coroutines: coActionAppear waits for a player, coActionMove flies
 * out and back, and coActionDelete hides it, pauses and starts the cycle again. A defeat joins the
 * same path through coActionDead, so the object is reused. The flight does not rely on gravity:
 * its speed is computed anew each frame from the distance to the turning point. launchPoint and
 * height fix that path, and the direction flags carry the sense of travel, which is why a freeze
 * has to save them.
 */
#include "game/enemy/em18/cEm18.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em18 {

namespace {

// Title and item names are lookup keys: the constructor reads with the same constants that
// registerEm18ParamSheet registers.
constexpr const char* kTitle = "[EM]18 火山弾";
constexpr const char* kIntervalItem = "間隔";
constexpr const char* kAppearRangeItem = "出現範囲";

constexpr HitParam::LifeRecord kLife{0.1f, 0};
constexpr HitParam::AttackEntry kAttack{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 0.0f, 16.0f, 16.0f}};
// A hit does not hold the bomb still.
HitParam::DefenceEntry defence() {
    HitParam::DefenceEntry entry = EmShared::plainDefence();
    entry.hitStopFactor = 0.0f;
    return entry;
}
const HitParam::DefenceEntry kDefence = defence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

constexpr float kCell = 16.0f;
constexpr float kLaunchSpeed = 8.0f;
// Within this share of the height of its turning point it hangs for 2.2 frames per cell.
constexpr float kHangShare = 0.1f;
constexpr float kHangFramesPerCell = 2.2f;
constexpr uint32_t kEruptionCue = 0x007cfb6cu;
constexpr uint32_t kEruptionBank = 0x8001u;
constexpr uint32_t kKnockedCue = 0xcc707df6u;
constexpr uint32_t kKnockedBank = 0x8001u;

struct Labels {
    // The hash depends on the exact spelling, so "atack" must stay as it is for the label to
    // match.
    uint32_t attack = hashName("atack");
    uint32_t attackEnd = hashName("atack_end");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

}  // namespace

cBody::cBody(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {
    subKind = 38;
    movement().directionFlags = p0 != 0 ? 1u : 0u;
    setHitRecords(kLife, kAttack, kDefence, kIce);
    createMainPart("Em_18.osb");
    // The second creation word counts cells of 16: 3 gives 48, and 0 still gives 16. The minimum
    // keeps the divisions by height in coActionMove away from zero.
    height = std::max(kCell, kCell * static_cast<float>(static_cast<uint32_t>(p1)));
    interval = EmShared::readSheetInt(kTitle, kIntervalItem);
    appearRange = EmShared::readSheetFloat(kTitle, kAppearRangeItem);
    setGroundBody(QorVec3(), 8.0f, 8.0f);
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    movement().body.skipMask = 0;
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    launchPoint = position;
    // Nothing shows at the vent until it erupts.
    visible = 0;
}

void cBody::onStartAction() { switchAction<&cBody::coActionAppear>(this); }

void cBody::onFreezeStart() {
    cEmStdWork::onFreezeStart();
    // coActionMove reads its sense of travel from this word, so a bomb frozen on its way back
    // needs the old value again afterwards; upright applies just while it is frozen.
    savedDirection = movement().directionFlags;
    movement().directionFlags = kUpright;
}

void cBody::onFreezeEnd() {
    movement().directionFlags = savedDirection;
    playObjSeq(labels().attack, 0);
}

void cBody::onDead() { switchAction<&cBody::coActionDead>(this); }

QorCo cBody::coActionAppear(QorTask::QorCoArgs&) {
    // A defeated bomb comes back through here, so its life must be refilled before the next
    // flight.
    hits().params->life = hits().params->lifeRecord->maxLife;
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    for (;;) {
        const QorVec3 p = getPosition();
        // With nobody to sort the empty answer stands at the origin.
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, EmShared::nearestPlayer(p));
        // Only the horizontal distance counts, and the limit itself is outside: with a range of 88
        // a player 87 away sets it off, one 88 away does not.
        if (std::fabs(c.x - p.x) < appearRange) break;
        co_await qorNextFrame();
    }
    setAimPointAtCentre();
    playObjSeq(labels().attack, 0);
    visible = 1;
    switchAction<&cBody::coActionMove>(this);
    co_return;
}

QorCo cBody::coActionMove(QorTask::QorCoArgs&) {
    SePlayer se;
    playSe(se, kEruptionCue, kEruptionBank, 0.0f);
    // The local would otherwise live in the coroutine frame for the whole flight; clearing it lets
    // go of the handle at once.
    se = nullptr;
    const bool upwards = createWord0 == 0;
    float counter = 0.0f;
    movement().directionFlags = upwards ? kUpright : kMirroredY;
    for (;;) {
        const float y = getPosition().y;
        const float rest = upwards ? (launchPoint.y + height) - y : y - (launchPoint.y - height);
        if (rest / height < kHangShare) {
            // The counter is tested before it is raised. For a height of 48 the limit is 6.6, so
            // the direction turns on the eighth frame spent within 4.8 of the turning point, when
            // the counter stands at 7.
            if (counter > height / kCell * kHangFramesPerCell) movement().directionFlags = upwards ? kMirroredY : kUpright;
            counter += 1.0f;
        }
        // At the start the bomb already stands at its launch height, so position alone would end
        // the flight on the first frame; the direction test makes this hold only after the turn.
        if ((upwards && y <= launchPoint.y && movement().directionFlags == kMirroredY) ||
            (!upwards && y >= launchPoint.y && movement().directionFlags == kUpright)) {
            switchAction<&cBody::coActionDelete>(this);
            co_return;
        }
        const float sign = (movement().directionFlags & 2u) != 0 ? -1.0f : 1.0f;
        // Speed is proportional to the remaining distance: with a height of 48 it is 8 at the
        // launch point and 4 halfway, and it grows again after the turn as the distance does.
        setSpeed(QorObjMotion::kPositionY, rest / height * kLaunchSpeed * sign, QorObjMotion::kNeverEnds);
        co_await qorNextFrame();
    }
}

QorCo cBody::coActionDelete(QorTask::QorCoArgs&) {
    clearOffsetPoint();
    movement().directionFlags = kUpright;
    // The flight speed was set without an end, so it must be zeroed here or the bomb would drift
    // on through the end animation and the pause.
    setSpeed(QorObjMotion::kPositionY, 0.0f, QorObjMotion::kNeverEnds);
    playObjSeq(labels().attackEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    visible = 0;
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), static_cast<float>(interval));
    // A bomb knocked out in flight is not at its launch point; it has to be put back before
    // coActionMove measures the next flight from there.
    setPosition(launchPoint);
    switchAction<&cBody::coActionAppear>(this);
    co_return;
}

QorCo cBody::coActionDead(QorTask::QorCoArgs&) {
    SePlayer se;
    playSe(se, kKnockedCue, kKnockedBank, 0.0f);
    se = nullptr;
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    switchAction<&cBody::coActionDelete>(this);
    co_return;
}

}  // namespace Em18

void registerEm18ParamSheet() {
    // The flag true stands on the item that is read with readSheetInt. The defaults 55 and 88
    // equal the member initialisers in the class.
    EmShared::registerSheet(Em18::kTitle, {{Em18::kIntervalItem, 55.0f, true}, {Em18::kAppearRangeItem, 88.0f}});
}
