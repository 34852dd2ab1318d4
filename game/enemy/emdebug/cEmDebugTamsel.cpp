/*
 * Runs two ground walkers through one shared body class. The constructor fills in the hit, freeze
 * and movement settings and starts coActionWait, which turns on gravity and friction and hands
 * over to coActionMove, an endless cycle of walk, optional attack and rest. The walk alternates
 * between forwards and backwards, and its length depends on how far ahead player 0 is. The second
 * walker differs in its sequence file and in the attacks flag, which adds the attack and shortens
 * the rest.
 */
#include "game/enemy/emdebug/cEmDebugTamsel.h"

#include "engine/core/QorObjMotion.h"
#include "game/enemy/emdebug/cEmDebugTamselTables.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace EmDebugTamsel {

namespace {

// lifeRecord keeps the address of this record, so it has to outlive every walker; namespace scope
// gives it static lifetime.
constexpr HitParam::LifeRecord kLife{5.0f, 100};
constexpr HitParam::AttackEntry kAttack{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
constexpr uint32_t kRenderPass = 16;
constexpr uint32_t kPlayer = 0;

}  // namespace

cBody::cBody(const QorVec3& position, int32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cBody(position, a, b, c, d, e, "Em09_a.osb", false) {}

cBody::cBody(const QorVec3& position, int32_t a, int32_t b, int32_t c, int32_t d, uint32_t e, const char* osbName,
             bool attacksAfterWalk)
    : cEmWork(a, b, c, d, e), attacks(attacksAfterWalk) {
    const cEmDebugTamselTables& t = tables();
    subKind = kSubKind;
    setPosition(position);
    homePosition = position;
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setAttackTable(&kAttack, 1);
    hits().params->setDefenceTable(t.defence, 2);
    freezing().sprites = &t.freeze;
    freezing().spriteCount = 1;
    if (createObjSeq(osbName, kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 16.0f, .height = 32.0f,
                       .probeColumns = 3, .probeRows = 3, .skipMask = 0};
    // Half of the 32 high body, so the position lies at the walker's feet and not at its middle.
    movement().centerOffset = QorVec3(0.0f, 16.0f, 0.0f);
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    movement().directionFlags = 0;
    switchAction<&cBody::coActionWait>(this);
}

// Only the animation is reset. The action is not switched, so stay shows until coActionMove plays
// its next label.
void cBody::onFreezeEnd() { playObjSeq(tables().stay, 0); }

void cBody::onDead() { switchAction<&cBody::coActionDead>(this); }

// The speed has no end and holds until the next call, so each halt in coActionMove has to write 0
// itself.
void cBody::setSpeedX(float speed) { setSpeed(QorObjMotion::kPositionX, speed, QorObjMotion::kNeverEnds); }

bool cBody::isAnimationOver() const { return !isObjSeqPlaying(0); }

QorCo cBody::coActionWait(QorTask::QorCoArgs&) {
    playObjSeq(tables().stay, 0);
    movement().flags |= kMoveGravity | kMoveFriction;
    switchAction<&cBody::coActionMove>(this);
    co_return;
}

QorCo cBody::coActionMove(QorTask::QorCoArgs&) {
    const cEmDebugTamselTables& t = tables();
    bool forward = true;
    // Taken before the first turn: one that must turn round at once starts walking backwards.
    uint32_t seenFlags = movement().directionFlags;
    faceTowardsPlayer(kPlayer);
    for (;;) {
        // The rest below may have turned the walker. After a backward walk forward is true again,
        // but a turn during the rest sets it back to false, giving two backward walks in a row.
        if (movement().directionFlags != seenFlags) forward = false;
        seenFlags = movement().directionFlags;
        const float s = mirrorX();
        QorVec3 player;
        cWorkLinks::players().playerCenter(player, kPlayer);
        // The distance is signed along the facing, so a player behind the walker gives a negative
        // value and counts as near.
        const bool far = (player.x - getPosition().x) * s > kNearPlayer;
        int32_t t0;
        if (forward) {
            // Far off, 43 frames forwards against 30 backwards at 1.3 gain about 17 units on the
            // player. Near, the lengths swap and the walker loses the same ground.
            t0 = far ? kLongWalk : kShortWalk;
            playObjSeq(t.walk0, 0);
        } else {
            t0 = far ? kShortWalk : kLongWalk;
            playObjSeq(t.walk1, 0);
        }
        // The walk: time passes only on the ground, and an edge ahead ends it after this step.
        for (int32_t left = t0; left > 0;) {
            if (!isOnGround()) {
                setSpeedX(0.0f);
            } else {
                // With left at 0 the decrement makes it -1, so the loop ends, but only after this
                // frame's speed and wait.
                if (isMapFreeAtSide(forward ? s : -s, -1.0f)) left = 0;
                --left;
                setSpeedX(forward ? kWalkSpeed * s : -kWalkSpeed * s);
            }
            co_await qorNextFrame();
        }
        setSpeedX(0.0f);
        int32_t rest = kStayFrames;
        if (attacks) {
            const EmDebugTamsel2::cEmDebugTamsel2Tables& t2 = EmDebugTamsel2::tables();
            // The three labels play one after another, each to its end, while the walker stands
            // still.
            for (uint32_t label : {t2.atackStart, t2.atack, t2.atackEnd}) {
                playObjSeq(label, 0);
                while (!isAnimationOver()) co_await qorNextFrame();
            }
            rest = EmDebugTamsel2::cBody::kRestFrames;
        }
        playObjSeq(t.stay, 0);
        while (rest > 0) {
            // Frames in the air do not count towards the rest, and the walker turns only on the
            // ground.
            if (isOnGround()) {
                faceTowardsPlayer(kPlayer);
                --rest;
            } else {
                setSpeedX(0.0f);
            }
            co_await qorNextFrame();
        }
        forward = !forward;
    }
    co_return;
}

QorCo cBody::coActionDead(QorTask::QorCoArgs&) {
    requestEnd();
    co_return;
}

}  // namespace EmDebugTamsel

namespace EmDebugTamsel2 {

// Labels for standing and walking, defence and ice still come from the first walker's tables; just
// the three attack labels are read from the second one's.
cBody::cBody(const QorVec3& position, int32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : EmDebugTamsel::cBody(position, a, b, c, d, e, "Em09_b.osb", true) {}

}  // namespace EmDebugTamsel2

