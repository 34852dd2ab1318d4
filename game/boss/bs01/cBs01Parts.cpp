/*
 * Builds and runs the works around the boss body: a shared constructor leaves a part hidden and
 * unable to take hits, then the derived constructor sets its life and starts its coroutines. The
 * head passes its hits to the body and copies the body's life back on every pass of its loop. The
 * tail is driven by the command word: coActStay starts the matching action, which sets the word to
 * idle or waits for idle, then switches back to coActStay. An end request is picked up by a
 * separate watch coroutine, so it can cut into any of these actions. The tail's timer and isOut
 * tell coActEnd how far out the tail is.
 */
#include "game/boss/bs01/cBs01Parts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/QorMatrix.h"
#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/common/BossDispatch.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Bs01 {

namespace {

// Both necks and the tail point at this one record, so a change here reaches all of them.
constexpr HitParam::LifeRecord kSegmentLife{5.0f, 100};
constexpr cLabelWord kPartsShotPos{"shotpos"};
constexpr uint32_t kTailCues[2][2] = {{0xebb56b9au, 0x8001}, {0xebb73d03u, 0x8004}};
// The go-back move: x home over its frames, up, then down over the last frames.
constexpr float kTailGoBackX = 104.0f;
// Keep the go-back in step with the come-out in coActApp, which it undoes: x moves -104 and then
// 104, y moves 32 - 64 = -32 and then 64 - 32 = 32.
constexpr float kTailGoBackFrames = 45.0f;
constexpr float kTailGoBackRise = 64.0f;
constexpr float kTailGoBackRiseFrames = 20.0f;
constexpr float kTailGoBackFall = -32.0f;
constexpr float kTailGoBackFallFrames = 10.0f;

// Keeps the group from running: the part runs its own coroutines, never the boss's main.
void stopActionGroups(cBsWork& work) {
    work.stopCoroutines(cWork::kGroupAction);
    work.stopCoroutines(cWork::kGroupAction2);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// What the parts share

cBs01Part::cBs01Part(cBs01* bodyWork, const QorVec3& pos, int32_t index, uint32_t startLabel, bool hard)
    : cBsWork(index, 0, 0, 0, 0), owner(bodyWork) {
    stopActionGroups(*this);
    subKind = 1;
    setPosition(pos);
    const std::span<const HitParam::AttackEntry> attacks = cBs01::attackTableFor(hard);
    getHitParams()->setAttackTable(attacks.data(), static_cast<uint32_t>(attacks.size()));
    // Sequence 0 has to exist before the hit parameters are attached to it and a label is played
    // on it.
    createObjSeq(cBs01::kOsbName, kRenderPass, 0);
    attachHitParamsToObjSeq(0);
    playObjSeq(startLabel, 0);
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    OffsetPoint& none = getOffsetPoint(0);
    none = {FLT_MAX, FLT_MAX, 0};
    movement().directionFlags = 0;
    visible = 0;
    // The tail's constructor runs after this one and turns visibility and kHitActive back on; the
    // head and neck constructors leave both off.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    startCo<&cBs01Part::coChkDead>(this, cBs01::kGroupWatch);
}

// The weak pointer reads null once the body is destroyed, which is what ends the wait.
QorCo cBs01Part::coChkDead(QorTask::QorCoArgs&) {
    while (owner.get() != nullptr) co_await qorNextFrame();
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The head

cBs01::cBs01Head::cBs01Head(cBs01* bodyWork, const QorVec3& pos)
    : cBs01Part(bodyWork, pos, 0, Bs01Label::kStayHead, bodyWork->isHardBossDifficulty()) {
    // bodyWork must not be null: the initializer list has already read the difficulty through it.
    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = &cBs01::lifeRecordFor(isHardBossDifficulty());
    params.life = params.lifeRecord->maxLife;
    params.setDefenceTable(Bs01Record::kDefence);
    freezing().sprites = &Bs01Record::kHeadFreeze;
    freezing().spriteCount = 1;
    movement().body = {0.0f, -0.5f, 16.0f, 48.0f, 4, 5, 0x00020000};
    movement().centerOffset = QorVec3();
    startCo<&cBs01Head::coActMove>(this, kGroupAction);
}

// Both damage handlers ask this first. With splitWindow set and attackFlag80 at 0, the hit is
// refused and kHitFlash is cleared.
bool cBs01::cBs01Head::passesHit(const DamageInfo& info) {
    cBs01* b = getBody();
    if (b == nullptr) return false;
    if (b->splitWindow != 0 && info.attackFlag80 == 0) {
        hits().flags &= static_cast<uint8_t>(~kHitFlash);
        return false;
    }
    return true;
}

void cBs01::cBs01Head::onDamage(DamageInfo& info) {
    if (!passesHit(info)) return;
    cEmWork::onDamage(info);
    if (cBs01* b = getBody()) b->onHeadDamage(info);
}

void cBs01::cBs01Head::onDamageFrozen(DamageInfo& info) {
    if (!passesHit(info)) return;
    HitParam::cHitParams& params = *getHitParams();
    // Without a life record the current life is the ceiling, so a negative damage value cannot
    // raise it. With life 30 and damage 50 the clamp gives 0, and onDeadFrozen runs before the
    // body is told.
    const float maxLife = params.lifeRecord != nullptr ? params.lifeRecord->maxLife : params.life;
    params.life = std::clamp(params.life - info.damage, 0.0f, maxLife);
    if (params.life <= 0.0f) onDeadFrozen();
    if (cBs01* b = getBody()) b->onHeadDamage(info);
}

// Label and time are saved together so that onFreezeEnd can resume the animation where the ice
// stopped it.
void cBs01::cBs01Head::onFreezeStart() {
    frozenLabel = getObjSeqLabel(0);
    frozenTime = BossShared::partTime(*this, 0);
}

void cBs01::cBs01Head::onFreezeEnd() { BossShared::playFromTime(*this, 0, frozenLabel, frozenTime); }

void cBs01::cBs01Head::onDead() {
    if (!death_.take()) return;
    // Hits are switched off before the base handler runs; when take() refuses, neither step
    // happens.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    cBsWork::onDead();
}

// The offset is relative to bodyPos, the bound is in world x. With a bound of 100 and the body at
// 80, an offset of 10 becomes 20, while 30 stays as it is. The other coordinates pass through
// unchanged.
QorVec3 cBs01::cBs01Head::shownOffset(const QorVec3& bodyPos, const QorVec3& offset) {
    QorVec3 camera;
    getCameraPosition(camera);
    const float bound = camera.x - kScreenRangeX + kLeftMargin;
    QorVec3 shown = offset;
    if (bodyPos.x + shown.x < bound) shown.x = bound - bodyPos.x;
    return shown;
}

QorCo cBs01::cBs01Head::coActMove(QorTask::QorCoArgs&) {
    for (;;) {
        cBs01* b = getBody();
        if (b == nullptr) co_return;
        // The head never leaves the screen on the left: the body reads the moved offset.
        offset = shownOffset(b->getPosition(), offset);
        setPosition(offset);
        movement().directionFlags = b->movement().directionFlags;
        // The body's life is the one that counts: whatever the head's own damage handlers left
        // here is overwritten.
        getHitParams()->life = b->getHitParams()->life;

        float y = 0.0f;
        if (sway != 0) {
            // The phase is clamped to 1 either way, so the sprite moves at most sin(1) * 2.5,
            // about 2.1. At the default step of 0.05 it takes about 20 frames from the middle to
            // an end.
            swayPhase = std::clamp(swayPhase + swaySpeed, -1.0f, 1.0f);
            y = std::sin(swayPhase) * kSwayHeight;
            // The sign of the speed is tested too, so a head at the end that is already turning
            // back is not sent outward again.
            if ((swayPhase >= 1.0f && swaySpeed >= 0.0f) || (swayPhase <= -1.0f && swaySpeed <= 0.0f))
                swaySpeed = -swaySpeed;
        } else {
            // The speed keeps its sign, so a later sway starts from the middle in the direction it
            // last had.
            swayPhase = 0.0f;
        }
        // The sway goes into the sprite's matrix and leaves the position set above alone.
        if (QorMatrix* m = getObjSeqParams(0)) m->setTranslation(QorVec3(0.0f, y, 0.0f));
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The neck

cBs01::cBs01Neck::cBs01Neck(cBs01* bodyWork, const QorVec3& pos, int32_t index)
    : cBs01Part(bodyWork, pos, index, index == 0 ? Bs01Label::kNeckF : Bs01Label::kNeckB,
                bodyWork->isHardBossDifficulty()) {
    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = &kSegmentLife;
    params.life = kSegmentLife.maxLife;
    startCo<&cBs01Neck::coActMove>(this, kGroupAction);
}

QorCo cBs01::cBs01Neck::coActMove(QorTask::QorCoArgs&) {
    while (cBs01* b = getBody()) {
        movement().directionFlags = b->movement().directionFlags;
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The tail

cBs01::cBs01Tail::cBs01Tail(cBs01* bodyWork, const QorVec3& pos)
    : cBs01Part(bodyWork, pos, 0, Bs01Label::kKillertailStandbyTail, bodyWork->isHardBossDifficulty()), home(pos) {
    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = &kSegmentLife;
    params.life = kSegmentLife.maxLife;
    visible = 1;
    movement().directionFlags = 1;
    // The tail can be seen and hit from the start, even before the first come-out.
    hits().flags |= kHitActive;
    startCo<&cBs01Tail::coChkAct>(this, cBs01::kGroupWatch);
    startCo<&cBs01Tail::coActStay>(this, kGroupAction);
}

QorVec3* cBs01::cBs01Tail::getShotPos(QorVec3* out) {
    getObjSeqNodePosition(*out, kPartsShotPos, 0);
    // Mirror before adding the position, or the point would flip about the world's origin. A node
    // at x 12 with mirrorX() at -1 and the tail at 100 gives 88.
    out->x *= mirrorX();
    *out = *out + getPosition();
    return out;
}

// A move is held in place with its command kept, while an attack is cut short: coActAttack sees
// idle and plays its end label.
void cBs01::cBs01Tail::pause() {
    if (command == kComeOut || command == kGoBack) {
        setCoroutineGroupPaused(kGroupAction, true);
        setCoroutineGroupPaused(kGroupSubAction, true);
        timeScale = 0.0f;
    } else if (command == kAttack) {
        command = kIdle;
    }
}

void cBs01::cBs01Tail::resume() {
    // The command must still be the one that was paused, otherwise the groups stay held.
    if (command != kComeOut && command != kGoBack) return;
    setCoroutineGroupPaused(kGroupAction, false);
    setCoroutineGroupPaused(kGroupSubAction, false);
    timeScale = 1.0f;
}

void cBs01::cBs01Tail::playMoveSounds() {
    for (const auto& cue : kTailCues) {
        SePlayer handle;
        playSe(handle, cue[0], cue[1], 0.0f);
    }
}

// Serves one request and finishes, since coActEnd leads to the end of the work.
QorCo cBs01::cBs01Tail::coChkAct(QorTask::QorCoArgs&) {
    while (getBody() != nullptr) {
        if (endRequest != 0) {
            endRequest = 0;
            switchAction<&cBs01Tail::coActEnd>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBs01::cBs01Tail::coActStay(QorTask::QorCoArgs&) {
    // The action of each command; idle, like any value out of the table, waits for the next.
    struct Start {
        int32_t value;
        void (*start)(cBs01Tail*);
    };
    // The come-out row names the base method, but coActApp is virtual and the tail's override
    // runs.
    static constexpr Start kStarts[] = {
        {kIdle, nullptr},
        {kComeOut, [](cBs01Tail* self) { self->switchAction<&cBsWork::coActApp>(self); }},
        {kAttack, [](cBs01Tail* self) { self->switchAction<&cBs01Tail::coActAttack>(self); }},
        {kGoBack, [](cBs01Tail* self) { self->switchAction<&cBs01Tail::coActOut>(self); }},
    };
    static_assert(BossDispatch::isIndexedByValue(kStarts), "the rows are indexed by command");
    for (;;) {
        const Start* row = BossDispatch::rowAt(kStarts, command);
        // The command is left set while the action runs, because pause(), resume() and coActEnd
        // read it to tell what is going on.
        if (row != nullptr && row->start != nullptr) {
            row->start(this);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBs01::cBs01Tail::coActApp(QorTask::QorCoArgs&) {
    if (isOut == 0) {
        // Set before the move, so that an end request during the come-out makes the tail withdraw
        // instead of vanishing.
        isOut = 1;
        playObjSeq(Bs01Label::kKillertailStandbyTail, 0);
        // Over 60 frames y rises 32 in the first 20, holds for 10, then falls 64 in the last 30.
        co_await qorCall<&cBs01Tail::coTimedMove>(this, -104.0f, 60.0f, 32.0f, 20.0f, -64.0f, 30.0f);
    }
    command = kIdle;
    switchAction<&cBs01Tail::coActStay>(this);
    co_return;
}

QorCo cBs01::cBs01Tail::coTimedMove(QorCoArgscoTimedMove& args) {
    playMoveSounds();
    motion.startMove(0, 0, 0, args.dx, args.frames);
    motion.startMove(1, 0, 0, args.rise, args.riseFrames);
    timer = args.frames;
    bool fell = false;
    for (;;) {
        co_await qorNextFrame();
        timer -= getDeltaTime();
        // The flag starts the fall once; without it the track would restart every frame. In a
        // go-back of 45 frames with a fall of 10, it starts about 35 frames in.
        if (!fell && timer <= args.fallFrames) {
            motion.startMove(1, 0, 0, args.fall, args.fallFrames);
            fell = true;
        }
        if (timer <= 0.0f) break;
    }
    // Zero tells coActEnd that no timed move was interrupted.
    timer = 0.0f;
    co_return;
}

QorCo cBs01::cBs01Tail::coActAttack(QorTask::QorCoArgs&) {
    playObjSeq(Bs01Label::kKillertailTail, 0);
    while (command != kIdle) co_await qorNextFrame();
    playObjSeq(Bs01Label::kKillertailEndTail, 0);
    switchAction<&cBs01Tail::coActStay>(this);
    co_return;
}

QorCo cBs01::cBs01Tail::coActOut(QorTask::QorCoArgs&) {
    if (isOut != 0) {
        co_await qorCall<&cBs01Tail::coTimedMove>(this, kTailGoBackX, kTailGoBackFrames, kTailGoBackRise,
                                                  kTailGoBackRiseFrames, kTailGoBackFall, kTailGoBackFallFrames);
        // Cleared after the move, so an end request on the way back still finds the tail out.
        isOut = 0;
    }
    command = kIdle;
    switchAction<&cBs01Tail::coActStay>(this);
    co_return;
}

QorCo cBs01::cBs01Tail::coActEnd(QorTask::QorCoArgs&) {
    if (isOut == 0) {
        requestEnd();
        co_return;
    }
    const bool moving = command == kComeOut || command == kAttack;
    // Out and idle, every retreat below would take no time: the tail withdraws the way it goes
    // back during the fight, and is gone once it is home.
    if (!moving && timer <= 0.0f) {
        co_await qorCall<&cBs01Tail::coTimedMove>(this, home.x - getPosition().x, kTailGoBackFrames, kTailGoBackRise,
                                                  kTailGoBackRiseFrames, kTailGoBackFall, kTailGoBackFallFrames);
        requestEnd();
        co_return;
    }
    const float dx = home.x - getPosition().x;
    // Frames of travel to undo: those already spent on the come-out, or those left of a go-back. A
    // come-out stopped with 40 on the timer gives 20. The 60 must match the frames in coActApp.
    const float t = moving ? 60.0f - timer : timer;
    // Keeps the go-back's speed of 104 in 45 frames: 52 left to cover takes 22.5.
    const float xDuration = moving ? dx / 104.0f * 45.0f : timer;
    playMoveSounds();
    motion.startMove(0, 0, 0, dx, xDuration);
    // Rise and fall both run at 3.2 a frame. With t at 30 the rise is 32 over 10 frames, and the
    // fall further down is -64 over 20. A t of 10 or less gives neither.
    const float rise = std::max(t - 20.0f, 0.0f);
    if (rise > 0.0f) motion.startMove(1, 0, 0, rise / 20.0f * 64.0f, rise);
    while (motion.hasTrack(1)) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(this, std::max(t - 15.0f, 0.0f));
    const float fall = std::max(t - 10.0f, 0.0f);
    if (fall > 0.0f) motion.startMove(1, 0, 0, fall / 10.0f * -32.0f, fall);
    while (motion.hasTrack(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Bs01
