// Boss 10's attacks and its change of form: javelins from the top of the view, the six eyes and
// their homing shells, the split laser and the pillars of light.
#include <algorithm>
#include <array>
#include <utility>

#include "engine/render/QorSScrollEng.h"
#include "game/app/cTaskCamera.h"
#include "game/boss/bs10/Bs10Labels.h"
#include "game/boss/bs10/Bs10ParamSheets.h"
#include "game/boss/bs10/cBs10.h"
#include "game/boss/bs10/cBs10Eye.h"
#include "game/boss/bs10/cBs10Heart.h"
#include "game/boss/bs10/cBs10RoomLinks.h"
#include "game/boss/bs10/cEffBs10.h"
#include "game/boss/bs10/cEshBs10.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs10 {

namespace {

using namespace Bs10Label;

// One eye's offset, the parameter holding its angle, and the sign that mirrors this angle.
struct EyePlace {
    float dx;
    float dy;
    uint8_t angleParam;
    float sign;
};
// Three mirrored pairs, left eye first. The two of a pair share one angle parameter: a value of 30
// gives 30 to eye 0 and -30 to eye 1. The index is the eye number used in the firing order.
constexpr EyePlace kEyePlaces[6] = {
    {-104.0f, 56.0f, kHomingAngleUpper, 1.0f},  {104.0f, 56.0f, kHomingAngleUpper, -1.0f},
    {-144.0f, 0.0f, kHomingAngleMiddle, 1.0f},  {144.0f, 0.0f, kHomingAngleMiddle, -1.0f},
    {-156.0f, -68.0f, kHomingAngleLower, 1.0f}, {156.0f, -68.0f, kHomingAngleLower, -1.0f},
};
constexpr uint32_t kEyeCount = 6;
constexpr float kSphereSide = 80.0f;
constexpr float kSphereAbove = 32.0f;
// The farthest a pillar may stand from the body's x, 100 units to either side.
constexpr float kPillarReach = 136.0f - 36.0f;

// The sound's player is a local that goes away on return, so the caller keeps no handle to it.
void playCue(cWork& work, uint32_t cue, uint32_t bank) {
    cWork::SePlayer dropped;
    work.playSe(dropped, cue, bank, 0.0f);
}

QorScroll* firstScrollAttack() {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    return scrolls != nullptr ? scrolls->getScroll() : nullptr;
}

}  // namespace

// Draws without putting back: each chosen slot is refilled from the end of the shrinking pool, so
// every eye appears exactly once.
void makeBs10EyeOrder(uint8_t out[6], uint8_t excluded) {
    uint8_t pool[6] = {0, 1, 2, 3, 4, 5};
    uint32_t e = 0;
    // The excluded eye trades places with slot 5, which the first draw cannot reach. For 5 or more
    // no swap is needed, because eye 5 already sits there.
    if (excluded < 5) {
        e = 1;
        std::swap(pool[excluded], pool[5]);
    }
    for (uint32_t k = 0; k < 5; ++k) {
        const uint32_t r = randomInt(0);
        // With eye 2 excluded the pool is 0 1 5 3 4 2 and the first draw covers slots 0 to 3. If
        // every raw value is 0, eye 0 comes first, eye 2 moves into slot 0, and the finished order
        // is 0 2 4 3 5 1.
        const uint32_t j = r % (k == 0 ? 5 - e : 5 - k);
        out[k] = pool[j];
        pool[j] = pool[5 - k];
    }
    out[5] = pool[0];
}

// Drops two pairs of javelins around the body and goes on at the first landing, without waiting
// for the other three.
QorCo cBs10Body::coActPierceJavelin(QorTask::QorCoArgs&) {
    attackPhase = kPhaseJavelin;
    playBodyAnim(kSpikeFall);
    // The parameter is a full width in cells of 16 units, and half of it goes to each side: 6
    // cells put the javelins at x - 48 and x + 48.
    const float a = getBs10Param(kJavelinACells) * 16.0f * 0.5f;
    const float b = getBs10Param(kJavelinBCells) * 16.0f * 0.5f;
    QorVec3 camera;
    getCameraPosition(camera);
    const float top = camera.y + kScreenRangeY;
    const float x = getPosition().x;
    createEshBs10(this, cEshBs10::kJavelin, 0, QorVec3(x + a, top, 0.0f), 0.0f);
    createEshBs10(this, cEshBs10::kJavelin, 0, QorVec3(x - a, top, 0.0f), 0.0f);
    createEshBs10(this, cEshBs10::kJavelin, 1, QorVec3(x + b, top, 0.0f), 0.0f);
    createEshBs10(this, cEshBs10::kJavelin, 1, QorVec3(x - b, top, 0.0f), 0.0f);
    while (landedJavelinCount == 0) co_await qorNextFrame();
    shakeCamera(2.0f, 20.0f);
    // Each room object may be missing (a room without its props): skip what is not there.
    if (EffBs10::cEffBs10Sofa* s = sofa.get()) s->breakSofa();
    for (QorTWeakPointer<cWork>* scaffold : {&scaffoldA, &scaffoldB})
        if (cWork* w = scaffold->get()) roomLinks().breakScaffold(*w);
    playBodyAnim(kSpikeFallEnd);
    co_await qorCall<&cBs10Body::coWaitBodyAnim>(this);
    playBodyAnim(kStayPhase1);
    switchAction<&cBs10Body::coActStay>(this, static_cast<uint8_t>(kPhaseHoming), 120.0f);
    co_return;
}

// Keeps the eyes firing in shuffled rounds until all six count as dead, then moves on to the
// change of form. There is no time limit.
QorCo cBs10Body::coActHormingBullet(QorTask::QorCoArgs&) {
    attackPhase = kPhaseHoming;
    std::array<QorTWeakPointer<cBs10Eye>, kEyeCount> eyes;
    for (uint8_t i = 0; i < kEyeCount; ++i) {
        const EyePlace& place = kEyePlaces[i];
        // Only weak links are kept, so an eye that has gone reads as null below.
        eyes[i] = createBs10Eye(this, i, place.sign * getBs10Param(place.angleParam), place.dx, place.dy).get();
    }
    // Gives the first round an eye to exclude, from 0 to 4, although none has fired yet.
    uint8_t lastEye = static_cast<uint8_t>(randomInt(0) % 5u);
    uint8_t order[kEyeCount];
    makeBs10EyeOrder(order, lastEye);
    for (;;) {
        bool allDead = false;
        for (uint32_t shot = 0; shot < kEyeCount && !allDead; ++shot) {
            float timer = getBs10Param(kHomingInterval);
            for (;;) {
                if (timer <= 0.0f) break;
                timer -= getDeltaTime();
                // Checked on each frame of the interval, so the attack ends soon after the last
                // eye dies instead of at the next shot.
                if (deadEyeCount >= kEyeCount) {
                    allDead = true;
                    break;
                }
                co_await qorNextFrame();
            }
            if (allDead) break;
            // Recorded even when the eye is gone. A dead eye's turn passes without a shot but
            // still takes its full interval.
            lastEye = order[shot];
            if (cBs10Eye* eye = eyes[lastEye].get()) eye->startActShot();
        }
        if (allDead) break;
        // Gives up at least one frame per round, which the loop needs if the interval is zero. The
        // next order then excludes the eye that came last, so it does not also open the new round.
        co_await qorNextFrame();
        makeBs10EyeOrder(order, lastEye);
    }
    for (QorTWeakPointer<cBs10Eye>& eye : eyes)
        if (cBs10Eye* e = eye.get()) e->startActDisappear();
    switchAction<&cBs10Body::coActFormChange>(this);
    co_return;
}

// Raises the body, floods the floor and opens the chest, in that order, and then starts the first
// attack of the second form.
QorCo cBs10Body::coActFormChange(QorTask::QorCoArgs&) {
    attackPhase = kPhaseFormChange;
    playBodyAnim(kDamagePhase1);
    playObjSeq(kWingDamage, kPartWings);
    co_await qorCall<&QorWorkBase::waitProc>(this, 120.0f);
    heart = createBs10Heart(this).get();
    // Lifts the body by 48 over 120 frames; the death sinks it by the same amount.
    motion.startMove(QorObjMotion::kPositionY, 0, 0, 48.0f, 120.0f);
    shakeCamera(2.0f, 120.0f);
    requestVibration({0.5f, 120.0f, 1, kVibFormChange, kAlivePlayers});
    // The timer starts full, so the rumble sounds on the first pass. At a delta of 1 it repeats on
    // passes 28, 56, 84 and 112 of a 120 frame rise.
    for (float timer = 28.0f; hasSpeed(QorObjMotion::kPositionY);) {
        timer += getDeltaTime();
        if (timer >= 28.0f) {
            timer = 0.0f;
            playCue(*this, 0x85f616aau, 0x8001);
        }
        co_await qorNextFrame();
    }
    co_await qorCall<&QorWorkBase::waitProc>(this, 30.0f);
    playCue(*this, 0xfc50fc8eu, 0x8002);
    playCue(*this, 0xfc50fd1bu, 0x8003);
    playBodyAnim(kPoisonStage);
    playObjSeq(kWing, kPartWings);
    setObjSeqVisible(true, kPartWings);
    co_await qorCall<&QorWorkBase::waitProc>(this, 90.0f);
    // Read after the rise: a body lifted from y 200 to 248 releases the poison at y 120.
    const QorVec3 p = getPosition();
    createEshBs10(this, cEshBs10::kPoison, 0, QorVec3(p.x, p.y - 128.0f, p.z), 120.0f);
    co_await qorCall<&QorWorkBase::waitProc>(this, getBs10Param(kPoisonFloorWait1));
    if (QorScroll* scroll = firstScrollAttack()) scroll->playSequence(kMapChangePoison);
    playCue(*this, 0xc7c755bcu, 0x8003);
    playCue(*this, 0xc7c89e00u, 0x8004);
    co_await qorCall<&QorWorkBase::waitProc>(this, getBs10Param(kPoisonFloorWait2));
    // The chips change only after the map's change animation has had its wait, and the looping
    // poison animation starts on the new chips.
    setPoisonFloor(true);
    if (QorScroll* scroll = firstScrollAttack()) scroll->playSequence(kMapPoisonAnime);
    // Kept so that the death can end the smoke.
    poison = EffBs10::cEffBs10Poison::create(getPosition());
    co_await qorCall<&QorWorkBase::waitProc>(this, 76.0f);
    playBodyAnim(kSpikeFallEnd);
    co_await qorCall<&cBs10Body::coWaitBodyAnim>(this);
    playBodyAnim(kStayPhase1);
    co_await qorCall<&QorWorkBase::waitProc>(this, 30.0f);
    playCue(*this, 0xb1be5996u, 0x8002);
    playCue(*this, 0xb1be5a23u, 0x8003);
    playCue(*this, 0xb1bfa267u, 0x8004);
    playCue(*this, 0xb1bdd0feu, 0x8001);
    playBodyAnim(kDemoChestOpen);
    co_await qorCall<&cBs10Body::coWaitBodyAnim>(this);
    playBodyAnim(kStayPhase2);
    // Set as the last step before the attacks begin, once the chest stands open. The heart may
    // already be gone, so the link is tested.
    if (cBs10Heart* h = heart.get()) h->hits().flags |= kHitActive;
    startAttack(chooseFirstSecondFormAttack(randomInt(0)));
    co_return;
}

QorCo cBs10Body::coActSplitLaser(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(this, getBs10Param(kLaserWait));
    // Set after the opening wait; the chooser has read the earlier value by then, and coActStaySec
    // reads this one afterwards.
    attackPhase = kPhaseSplitLaser;
    playBodyAnim(kLaser);
    co_await qorCall<&QorWorkBase::waitProc>(this, getBs10Param(kLaserSphereWait));
    // Remainders 0 to 10 out of 20 put sphere 0 on the left, 11 cases against 9.
    const bool fireLeft = randomInt(0) % 20u <= 10u;
    const QorVec3 p = getPosition();
    // With the body at x 200, sphere 0 stands at 120 and sphere 1 at 280, or the reverse. The
    // direction flag follows the side: 1 on the left, 0 on the right.
    const float x0 = fireLeft ? p.x - kSphereSide : p.x + kSphereSide;
    const float x1 = fireLeft ? p.x + kSphereSide : p.x - kSphereSide;
    QorTWeakPointer<cEshBs10> sphere0(createEshBs10Dir(this, cEshBs10::kSphere, 0, 0, fireLeft ? 1u : 0u,
                                                       QorVec3(x0, p.y + kSphereAbove, p.z), 0.0f));
    QorTWeakPointer<cEshBs10> sphere1(createEshBs10Dir(this, cEshBs10::kSphere, 1, 0, fireLeft ? 0u : 1u,
                                                       QorVec3(x1, p.y + kSphereAbove, p.z), 0.0f));
    // A sphere already gone has nothing left to fire.
    for (;;) {
        // Only sphere 1 is watched; when it has fired or gone, both spheres are broken.
        const cEshBs10* s = sphere1.get();
        if (s == nullptr || (s->flags & cEshBs10::kFlagFired) != 0) break;
        co_await qorNextFrame();
    }
    if (cEshBs10* s = sphere0.get()) s->onBrokenByGuard();
    if (cEshBs10* s = sphere1.get()) s->onBrokenByGuard();
    co_await qorCall<&QorWorkBase::waitProc>(this, 40.0f);
    playBodyAnim(kLaserEnd);
    co_await qorCall<&cBs10Body::coWaitBodyAnim>(this);
    playBodyAnim(kStayPhase2);
    switchAction<&cBs10Body::coActStaySec>(this, getBs10Param(kLaserAfterWait));
    co_return;
}

// Places a set number of pillars one after another, each aimed afresh, so the target can change
// between them.
QorCo cBs10Body::coActPillarOfLight(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(this, getBs10Param(kPillarWait));
    attackPhase = kPhasePillar;
    playBodyAnim(kBeam);
    co_await qorCall<&QorWorkBase::waitProc>(this, getBs10Param(kPillarStartWait));
    const uint32_t total = getParamValueInt(kSheet, kParamNames[kPillarCount]);
    for (uint32_t count = 0; count < total; ++count) {
        cPlayerOrder players;
        cWorkLinks::players().sortPlayersByLife(players);
        // With no player to aim at, the pillar is left out but its turn and interval still pass,
        // so the attack ends on time.
        if (players.count > 0) {
            QorVec3 centre;
            cWorkLinks::players().playerCenter(centre, players.player[0]);
            const float x = getPosition().x;
            // With the body at x 400, a player at 520 draws the pillar to 500, while one at 350 is
            // hit where they stand.
            const float px = std::clamp(centre.x, x - kPillarReach, x + kPillarReach);
            createEshBs10(this, cEshBs10::kPillar, 0, QorVec3(px, centre.y, centre.z), 0.0f);
        }
        co_await qorCall<&QorWorkBase::waitProc>(this, getBs10Param(kPillarInterval));
    }
    playBodyAnim(kBeamEnd);
    co_await qorCall<&cBs10Body::coWaitBodyAnim>(this);
    playBodyAnim(kStayPhase2);
    switchAction<&cBs10Body::coActStaySec>(this, getBs10Param(kPillarAfterWait));
    co_return;
}

}  // namespace Bs10
