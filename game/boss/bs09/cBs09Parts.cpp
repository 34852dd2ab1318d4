/*
 * Keeps the boss's body parts and neck attached to it frame by frame. cBs09Parts holds eight
 * sequences on one work: coAdjust copies the boss's anchor position and stops playback during
 * hit-stop, while coActStay seeks the parts to syncTime and times the debris bursts. cBs09Neck is
 * a separate work that adds a sway offset to the same anchor. The fields syncTime, debris,
 * slowDebris and swayIndex are inputs that these coroutines read but do not write. Both stay
 * actions end their work once the boss pointer is null.
 */
#include "game/boss/bs09/cBs09Parts.h"

#include <iterator>

#include "game/boss/bs09/Bs09Labels.h"
#include "game/boss/bs09/cBs09.h"
#include "game/boss/bs09/cEffBs09OneShot.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/GameRandom.h"

namespace BS09 {

namespace {

using namespace Bs09Label;

// The body parts in the order the pose routine visits them, with their passes at rest.
struct PartPass {
    Column column;
    uint32_t pass;
};
// The order matters: setRenderPasses splits this table by index and takes the first five as the
// rear group. The passes here apply from creation until that method replaces them.
constexpr PartPass kBodyParts[] = {{kWing, 12}, {kHip, 12}, {kArm, 12}, {kBody, 12},
                                   {kHorn, 13}, {kWaist, 13}, {kCrown, 13}, {kHand, 13}};

constexpr cLabelWord kBodyStay{"body_stay"};
constexpr cLabelWord kBodyBreakL{"body_break_l"};
constexpr cLabelWord kBodyBreakR{"body_break_r"};
constexpr cLabelWord kHandBreakL{"hand_break_l"};
constexpr cLabelWord kHandBreakR{"hand_break_r"};

// Both works have their position written from the boss's anchor, so map collision, solid boxes and
// gravity are switched off to leave it alone.
void holdStill(cHitWork& work) {
    work.movement().flags &= ~(cHitWork::kMoveMap | cHitWork::kMoveSolidBoxes | cHitWork::kMoveGravity);
}

}  // namespace

cBs09Parts::cBs09Parts(cBs09* owner) : cBsWork(0, 0, 0, 0, 0), boss(owner) {
    holdStill(*this);
    for (const PartPass& part : kBodyParts) {
        createObjSeq(kOsb, part.pass, kPartKeys[part.column]);
        setObjSeqVisible(false, kPartKeys[part.column]);
    }
    startCo<&cBs09Parts::coAdjust>(this, kGroupUpdate);
    switchAction<&cBs09Parts::coActStay>(this);
}

cBs09Parts::~cBs09Parts() { boss = nullptr; }

void cBs09Parts::setPartAnim(uint32_t label, uint32_t partKey) {
    if (label == kKeep) return;
    if (label == 0) {
        setObjSeqVisible(false, partKey);
        return;
    }
    setObjSeqVisible(true, partKey);
    playObjSeq(label, partKey);
}

void cBs09Parts::setPartVisible(bool shown, uint32_t partKey) { setObjSeqVisible(shown, partKey); }

void cBs09Parts::setRenderPasses(bool silhouette) {
    // Wing, hip, arm, body and horn stand behind the waist, crown and hand.
    for (size_t i = 0; i < std::size(kBodyParts); ++i) {
        const uint32_t pass = silhouette ? 9u : (i < 5 ? 10u : 13u);
        if (QorObjSeq* seq = getObjSeq(kPartKeys[kBodyParts[i].column])) seq->setRenderPass(pass);
    }
}

// Both products are cut to signed 8 bits before the remainder. For c = 3, a = 9 % 10 - 5 = 4 and b
// = 18 % 10 - 5 = 3. For c = 43, 129 wraps to -127, so a = -7 - 5 = -12: negative remainders take
// a as low as -14.
void cBs09Parts::debrisOffsets(uint8_t c, int32_t& a, int32_t& b) {
    const int8_t s = static_cast<int8_t>(c);
    a = static_cast<int8_t>(3 * s) % 10 - 5;
    b = static_cast<int8_t>(6 * s) % 10 - 5;
}

QorCo cBs09Parts::coAdjust(QorTask::QorCoArgs&) {
    for (;;) {
        if (cBs09* b = boss.get()) {
            setPosition(b->anchorPosition);
            // While the boss is frozen the parts keep the rate they were last given here.
            if (!b->isFrozen()) {
                const float scale = b->hits().hitStopTimer != 0.0f ? 0.0f : 1.0f;
                for (const PartPass& part : kBodyParts) BossShared::setPartRate(*this, kPartKeys[part.column], scale);
            }
        }
        co_await qorNextFrame();
    }
}

void cBs09Parts::debrisBurst(uint8_t c) {
    const uint32_t hand = kPartKeys[kHand];
    if (!isObjSeqVisible(hand)) return;
    int32_t a = 0, b = 0;
    debrisOffsets(c, a, b);
    const uint32_t handLabel = getObjSeqLabel(hand);
    const QorVec3 at = getPosition();
    const auto emit = [&](float side, float dy) {
        // With c = 0, a is -5, so an upper emission sits at y = -10 + 64 = 54. Smoke takes the
        // offset as it is, being a child of this work; rubble is not, so it needs the position
        // added.
        const float y = static_cast<float>(2 * a) + dy;
        EffBs09::cEffBs09Smoke::create(QorVec3(side, y, 0.0f), this, slowDebris);
        EffBs09::cEffBs09Piece::create(at + QorVec3(static_cast<float>(b) + side, y, 0.0f), static_cast<uint8_t>(c % 2));
    };
    if (handLabel != kHandBreakL) emit(-200.0f, 64.0f);
    if (handLabel != kHandBreakR) emit(200.0f, 64.0f);
    emit(-200.0f, -64.0f);
    emit(200.0f, -64.0f);
}

QorCo cBs09Parts::coActStay(QorTask::QorCoArgs&) {
    clearOffsetPoint();
    float timer = 0.0f;
    uint8_t counter = static_cast<uint8_t>(randomRange(0, 10));
    for (;;) {
        if (boss.get() == nullptr) {
            requestEnd();
            co_return;
        }
        const uint32_t body = getObjSeqLabel(kPartKeys[kBody]);
        // Under any other body label none of the eight parts is sought, and they run at their own
        // playback rate.
        if (body == kBodyStay || body == kBodyBreakL || body == kBodyBreakR) {
            for (const PartPass& part : kBodyParts)
                if (QorObjSeq::QorPlayer* player = getObjSeqPlayer(kPartKeys[part.column])) player->seek(syncTime);
        }
        const float interval = slowDebris != 0 ? 10.0f : 5.0f;
        // The timer holds its value while debris is 0. With a delta of 1 and an interval of 5,
        // five frames fill it and the sixth bursts.
        if (timer < interval) {
            if (debris != 0) timer += getDeltaTime();
        } else {
            debrisBurst(counter);
            ++counter;
            timer = 0.0f;
        }
        co_await qorNextFrame();
    }
}

// ---------------------------------------------------------------------------------------------
// Neck

const QorVec3 cBs09Neck::kSwayOffsets[12] = {
    {0, 0, 0},   {-10, -3, 0}, {-21, -4, 0}, {-26, 0, 0}, {-21, 6, 0}, {-10, 2, 0},
    {0, 0, 0},   {10, -3, 0},  {21, -4, 0},  {26, 0, 0},  {21, 6, 0},  {10, 2, 0},
};

cBs09Neck::cBs09Neck(cBs09* owner) : cBsWork(0, 0, 0, 0, 0), boss(owner) {
    holdStill(*this);
    createObjSeq(kOsb, 11, 0);
    playObjSeq(kNeckStay, 0);
    startCo<&cBs09Neck::coActStay>(this, kGroupUpdate);
}

cBs09Neck::~cBs09Neck() { boss = nullptr; }

QorCo cBs09Neck::coActStay(QorTask::QorCoArgs&) {
    clearOffsetPoint();
    uint8_t frozenLook = 0;
    for (;;) {
        cBs09* b = boss.get();
        if (b == nullptr) {
            requestEnd();
            co_return;
        }
        // The modulo keeps any index inside the table: 14 uses entry 2, the offset (-21, -4).
        setPosition(b->anchorPosition + kSwayOffsets[swayIndex % 12]);
        // frozenLook remembers which label was played last, so playObjSeq is called once per
        // change and not every frame.
        if (b->isFrozen() && frozenLook == 0) {
            playObjSeq(kNeckStayFrozen, 0);
            frozenLook = 1;
        } else if (!b->isFrozen() && frozenLook == 1) {
            playObjSeq(kNeckStay, 0);
            frozenLook = 0;
        }
        co_await qorNextFrame();
    }
}

}  // namespace BS09
