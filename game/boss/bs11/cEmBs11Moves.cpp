// The rabbit head's movement: the pose moves of its control points, the one-point motion move,
// the head turn and the idle sway; the temporary exit, the footings, the hit parameters and the
// cancel check beside the attacks.
#include <cmath>

#include "engine/core/QorObjMotion.h"
#include "engine/render/QorScroll.h"
#include "engine/render/QorSScrollEng.h"
#include "game/boss/bs11/Bs11Labels.h"
#include "game/boss/bs11/Bs11Sounds.h"
#include "game/boss/bs11/cBs11RoomLinks.h"
#include "game/boss/bs11/cBs11_Base.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameGeometry.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

using EmBs11::ObjLink::cData;
using EmBs11::ObjLink::cInfo;

namespace {

// Turns degrees into the radians that std::sin, std::cos and angleToVector are given below.
constexpr float kPi = 3.14159265358979f;
// The smallest positive normal float: a duration at or below it moves at once.
constexpr float kTinyFrames = 1.1754944e-38f;
// Control points taken back onto the neck sit this far behind a segment's anchor.
constexpr float kReseatDistance = 20.0f;
constexpr uint16_t kFloorChip = 15;

float linearCurve(float t) { return t; }
// Fast first and slow last: half the time already covers sin(45 degrees), about 0.71 of the path.
float easeOutCurve(float t) { return std::sin(t * kPi / 2.0f); }
// Slow at both ends: a quarter of the time covers (1 - cos(45 degrees)) / 2, about 0.15 of the
// path, and half the time covers 0.5. movePos also compares against this function's address to
// decide whether to reseat the points.
float easeOutInCurve(float t) { return (1.0f - std::cos(t * kPi)) / 2.0f; }

QorVec3 unitAt(float degrees) {
    QorVec3 v;
    angleToVector(v, degrees * kPi / 180.0f);
    return v;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pose moves

QorCo cEmBs11::coUpdate_MovePos_Linear(QorCoArgscoUpdate_MovePos& args) {
    // The curve travels inside args, which movePos keeps by reference across its frames, so the
    // argument block has to outlive the returned coroutine. The wrapper is no coroutine itself:
    // the curve is set at the call, before movePos first runs.
    args.curve = &linearCurve;
    return movePos(args);
}

QorCo cEmBs11::coUpdate_MovePos_EaseOut(QorCoArgscoUpdate_MovePos& args) {
    args.curve = &easeOutCurve;
    return movePos(args);
}

QorCo cEmBs11::coUpdate_MovePos_EaseOutIn(QorCoArgscoUpdate_MovePos& args) {
    args.curve = &easeOutInCurve;
    return movePos(args);
}

// Moves the four control points from where they are towards the pose, on the flagged axes only; z
// is left alone. Each frame is worked out from the stored start, not from the last frame, so no
// rounding builds up. With a duration of 4 and a step of 1 the curve is read at 0.25, 0.5 and
// 0.75, then the loop ends.
QorCo cEmBs11::movePos(QorCoArgscoUpdate_MovePos& args) {
    // Has to run before the starts are read: the deltas are then measured from the reseated
    // positions, and the first frame does not jump back.
    if (args.curve == &easeOutInCurve) reseatPoints(args.xFlag != 0, args.yFlag != 0);
    QorVec3 start[4];
    QorVec3 delta[4];
    for (uint32_t i = 0; i < 4; ++i) {
        const cInfo* point = chainControl ? chainControl->point(i) : nullptr;
        // A missing point gets a zero start only to fill the array; the write loop below skips it.
        start[i] = point != nullptr ? point->pos : QorVec3();
        delta[i] = (*args.pose)[i] - start[i];
    }
    float elapsed = 0.0f;
    for (;;) {
        elapsed += getDeltaTime();
        // The last frame writes nothing: the points stop one frame short of the pose.
        if (elapsed >= args.duration) break;
        const float f = args.curve(elapsed / args.duration);
        for (uint32_t i = 0; i < 4; ++i) {
            // Looked up anew each frame, because the chain or a point may have gone while the
            // coroutine was suspended.
            cInfo* point = chainControl ? chainControl->point(i) : nullptr;
            if (point == nullptr) continue;
            if (args.xFlag != 0) point->pos.x = start[i].x + delta[i].x * f;
            if (args.yFlag != 0) point->pos.y = start[i].y + delta[i].y * f;
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Places points 1 to 3 behind the neck's segments; point 0 is never touched. For point j it finds
// the first segment whose pathIndex is above j and takes the one before it as the reference. If
// that is segment 5 for point 1, the point goes behind segment 4; if it is segment 1, j < s fails
// and segment 1 itself is used.
void cEmBs11::reseatPoints(bool x, bool y) {
    if (!chainControl) return;
    const uint32_t count = static_cast<uint32_t>(chainControl->points.size());
    uint32_t s = 0;
    for (uint32_t j = 1; j <= 3; ++j) {
        cInfo* point = chainControl->point(j);
        // s carries over from one point to the next, which relies on pathIndex not falling along
        // the chain. The break leaves s in place, so the next point tests the same segment again.
        // Once s reaches count, the remaining points keep their positions.
        while (s < count) {
            const cData* segment = chainControl->segment(s);
            if (segment != nullptr && j < segment->pathIndex) {
                const cData* reference = chainControl->segment(j < s ? s - 1 : j);
                if (reference != nullptr && point != nullptr) {
                    const QorVec3 at = reference->getAnchor() - unitAt(reference->angle) * kReseatDistance;
                    if (x) point->pos.x = at.x;
                    if (y) point->pos.y = at.y;
                }
                break;
            }
            ++s;
        }
    }
}

// Shifts one control point by a displacement, with a separate curve for x and y. Unlike movePos,
// the finishing frame is written too, since the tracks are tested only after the step has been
// added.
QorCo cEmBs11::coUpdate_Move(QorCoArgscoUpdate_Move& args) {
    cInfo::SPtr point(chainControl ? chainControl->point(static_cast<uint32_t>(args.index)) : nullptr);
    if (!point) co_return;
    // Stepped with the head's own frame step, so the head's time scale holds.
    QorObjMotion motion;
    // The motion is given no parameters to drive; its step is read back each frame and added to
    // the point by hand.
    motion.initForParams(nullptr);
    motion.startMove(QorObjMotion::kPositionX, args.curveTypeX, 0, args.displacement.x, args.duration);
    motion.startMove(QorObjMotion::kPositionY, args.curveTypeY, 0, args.displacement.y, args.duration);
    // The position is summed in this local copy and written back whole, so a change made to the
    // point elsewhere during the move is overwritten, z included.
    QorVec3 position = point->pos;
    for (;;) {
        motion.update(getDeltaTime());
        const QorVec3 step = motion.displacement();
        motion.setPosition(motion.position() + step);
        motion.apply();
        position.x += step.x;
        position.y += step.y;
        point->pos = position;
        // A track disappears when its axis has finished, so the move lasts until both are gone.
        if (!motion.hasTrack(QorObjMotion::kPositionX) && !motion.hasTrack(QorObjMotion::kPositionY)) break;
        co_await qorNextFrame();
    }
    co_return;
}

// Turns segment 0 at an even rate and lands exactly on the target. From 30 to 90 over 20 frames,
// frame 5 gives 30 + 60 * 5 / 20 = 45.
QorCo cEmBs11::coUpdate_HeadAngle_Rot(QorCoArgscoUpdate_HeadAngle_Rot& args) {
    cData::SPtr lead(chainControl ? chainControl->segment(0) : nullptr);
    if (!lead) co_return;
    const float start = lead->angle;
    // A plain difference without wrapping: from 350 to 10 the head turns back through 340 degrees,
    // not on through 20.
    const float difference = args.target - start;
    float elapsed = 0.0f;
    for (;;) {
        elapsed += getDeltaTime();
        // Tested before the division, so a duration of zero sets the target in the first frame and
        // never divides by it.
        if (elapsed >= args.duration) {
            lead->angle = args.target;
            break;
        }
        lead->angle = start + difference * elapsed / args.duration;
        co_await qorNextFrame();
    }
    co_return;
}

// Sways point 0 around the place it had at the start. It has no end of its own once the point is
// found, so the caller has to stop it, and it overwrites other moves of this point while it runs.
QorCo cEmBs11::coUpdate_MoveShake(QorTask::QorCoArgs&) {
    cInfo::SPtr lead(chainControl ? chainControl->point(0) : nullptr);
    if (!lead) co_return;
    const QorVec3 base = lead->pos;
    float vertical = 0.0f;
    float horizontal = 0.0f;
    // The random phases keep heads from swaying in step. They cause no jump at the start, because
    // both amplitudes grow from zero.
    float verticalPhase = randomFloat(360.0f);
    float horizontalPhase = randomFloat(180.0f);
    for (;;) {
        const float dt = getDeltaTime();
        // At a step of 1 the vertical sway reaches its full 8 after 20 frames and the horizontal
        // sway its full 1 after 5.
        vertical = std::fmax(0.0f, std::fmin(8.0f, vertical + 0.4f * dt));
        horizontal = std::fmin(1.0f, horizontal + 0.2f * dt);
        verticalPhase += dt;
        // Wrapped by one full period, so the sine runs on without a break and the phase stays
        // small. The vertical sway repeats every 360 units of time, the horizontal one every 180.
        if (verticalPhase >= 360.0f) verticalPhase -= 360.0f;
        horizontalPhase += dt;
        if (horizontalPhase >= 180.0f) horizontalPhase -= 180.0f;
        lead->pos = QorVec3(base.x + std::sin(horizontalPhase / 180.0f * 2.0f * kPi) * horizontal,
                            base.y + std::sin(verticalPhase / 360.0f * 2.0f * kPi) * vertical, base.z);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEmBs11::coUpdate_TemporaryExit(QorTask::QorCoArgs&) {
    // kReqTempExitRunning has to be set before this coroutine starts; otherwise the wait below
    // passes at once and the return is requested in the same frame as the exit.
    requestFlags |= kReqPending | kReqExit;
    while ((requestFlags & kReqTempExitRunning) != 0) co_await qorNextFrame();
    requestFlags |= kReqPending | kReqApp;
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Footings

QorCo cEmBs11::coUpdate_Dead_Footing(QorTask::QorCoArgs&) {
    // Declared before the cleanup that refers to it: locals are destroyed in reverse order, so the
    // pointer still exists when the cleanup goes.
    QorTWeakPointer<cWork> footing;
    auto cleanup = co_await qorCleanup([&footing] {
        if (cWork* f = footing.get()) f->requestEnd();
        footing = nullptr;
    });
    // Made at the head's position first; the loop then gives it the lead segment's place as its
    // target. The loop's range test relies on the order of the state values between kStateStay and
    // kStateRevivalWait.
    footing = makeFooting(1, getPosition());
    // The platform follows the fallen head while it lies, waits or revives.
    while (stateWord >= kStateStay && stateWord <= kStateRevivalWait) {
        if (cWork* f = footing.get()) bs11RoomLinks().setFootingTarget(*f, getLeadPartPosBy(0.0f, 0.0f));
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEmBs11::coUpdate_DeadAssault_Footing(QorTask::QorCoArgs&) {
    QorTWeakPointer<cWork> footing;
    auto cleanup = co_await qorCleanup([&footing] {
        if (cWork* f = footing.get()) f->requestEnd();
        footing = nullptr;
    });
    footing = makeFooting(0, getPosition());
    // Follows the head until the stay state begins. The footing is not ended here but left to the
    // cleanup, so the floor below is laid first.
    while (stateWord != kStateStay) {
        if (cWork* f = footing.get()) bs11RoomLinks().setFootingTarget(*f, getLeadPartPosBy(0.0f, 0.0f));
        co_await qorNextFrame();
    }

    // The charge is over: fallen players are lifted beside the screen centre and a floor is
    // laid under the screen.
    QorVec3 c;
    getCameraPosition(c);
    const float limit = c.y - 24.0f;
    for (uint32_t player = 0; player < 2; ++player) {
        cHitWork* body = cWorkLinks::players().playerBody(player);
        // With the camera at y 100 the limit is 76: a player at 50 is moved up to 76, one at 80
        // stays where he is.
        if (body == nullptr || body->getPosition().y >= limit) continue;
        const float x = (movement().directionFlags & 1u) != 0 ? c.x - 128.0f : c.x + 128.0f;
        body->setPosition(QorVec3(x, limit, c.z));
    }
    QorSScrollEng* engine = QorSScrollEng::instance();
    QorScroll* scroll = engine != nullptr ? engine->getScroll() : nullptr;
    if (scroll != nullptr) {
        // Chips are 16 units wide. With the camera at x 1000 this gives 792 / 16 = 49, so columns
        // 49 to 76 are filled, 28 chips or 448 units. The rows start from the head's height, not
        // the camera's: at y 104 they are 5 to 8.
        const int32_t firstColumn = static_cast<int32_t>(c.x - 208.0f) / 16;
        const int32_t firstRow = static_cast<int32_t>((getPosition().y - 24.0f) * 0.0625f);
        for (int32_t row = firstRow; row <= firstRow + 3; ++row) {
            for (int32_t column = firstColumn; column <= firstColumn + 27; ++column) {
                // Chips that already are floor are not written again.
                if (scroll->getChip(0, column, row) != kFloorChip) scroll->setChip(0, column, row, kFloorChip);
            }
        }
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Hit parameters and the cancel check

QorCo cEmBs11::coUpdate_HitParam(QorTask::QorCoArgs&) {
    static constexpr cHitWork::FreezeBox kFreezeBox{-32.0f, 0.0f, 144.0f, 64.0f};
    static const cHitWork::FreezeSpriteEntry kFreezeSprites[] = {{&kFreezeBox, 1, 0, 0, 0, 0, 0}};
    // Matches neither kind used below, so the first pass always sets the attack tables.
    int32_t lastKind = 17;
    if (cBs11_Base* b = boss.get()) {
        HitParam::cHitParams& hit = *getHitParams();
        hit.lifeRecord = b->getLifeRecord(1);
        // Life is filled up whenever this coroutine starts with a boss and a life record; without
        // a record the old life stays.
        if (hit.lifeRecord != nullptr) hit.life = hit.lifeRecord->maxLife;
        hit.setDefenceTable(b->getDefenceRecord(1), 1);
    }
    freezing().sprites = kFreezeSprites;
    freezing().spriteCount = 1;
    for (;;) {
        cBs11_Base::SPtr b(boss.get());
        if (!b) break;
        // The head uses attack record 9 from assault to charge and record 1 otherwise; the neck
        // goes along with 10 and 2. Tables are replaced only when the kind changes, and a missing
        // record switches the attack off.
        const int32_t kind = stateWord >= kStateAssault && stateWord <= kStateAssaultCharge ? 9 : 1;
        if (kind != lastKind) {
            const HitParam::AttackEntry* attack = b->getAttackRecord(kind);
            getHitParams()->setAttackTable(attack, 1);
            setAttackEnabled(attack != nullptr);
            if (cBody* neck = body.get()) {
                const HitParam::AttackEntry* neckAttack = b->getAttackRecord(kind == 9 ? 10 : 2);
                neck->getHitParams()->setAttackTable(neckAttack, 1);
                neck->setAttackEnabled(neckAttack != nullptr);
            }
            lastKind = kind;
        }
        // The ice block hangs below the head: at the lead segment's offset, turned the way the
        // head faces, it stays on the head sprite.
        QorTWeakPointer<cWork> ice;
        getFrozenBody(ice);
        if (cWork* block = ice.get()) {
            QorVec3 offset = getLeadPartOffsetBy(0.0f, 0.0f);
            if ((movement().directionFlags & 1u) != 0) offset.x = -offset.x;
            block->setPosition(offset);
        }
        // Released before the suspension; otherwise the coroutine's frame would hold the boss
        // through the wait and keep it alive.
        b = nullptr;
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEmBs11::coSub_Check_ActionCancel(QorTask::QorCoArgs&) {
    while ((requestFlags & kReqCancel) == 0) co_await qorNextFrame();
    // Cleared before the switch, so one request leads to one cancel and the next check does not
    // fire on the old bit.
    requestFlags &= ~kReqCancel;
    switchAction<&cEmBs11::coAction_Cancel>(this);
    co_return;
}

// Sounds at once and then after each wait of 28, until it is stopped from outside.
QorCo cEmBs11::coPlaySound_BS11_QUAKE(QorTask::QorCoArgs&) {
    for (;;) {
        playBs11QuakeSound(this);
        co_await qorCall<&QorWorkBase::waitProc>(this, 28.0f);
    }
    co_return;
}
