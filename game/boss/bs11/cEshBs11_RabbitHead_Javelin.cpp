/*
 * Drops rows of spears in timed volleys and answers each volley with a ground shock. The javelin's
 * coActStart starts the volleys as side coroutines, and each coUpdate_ShellShot creates its
 * spears, shows their rings, sets their fall byte and watches for the first one to end. Spears are
 * held by weak pointers, as they may go at any time, while the volleys are held by shared ones so
 * that the javelin can wait for them. A spear in turn stays until its rings have cleared ringShown
 * or a time limit runs out.
 */
#include "game/boss/bs11/cEshBs11_RabbitHead_Javelin.h"

#include <algorithm>
#include <vector>

#include "game/app/cTaskCamera.h"
#include "game/boss/bs11/Bs11AttackLabels.h"
#include "game/boss/bs11/Bs11Shells.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace {

using namespace Bs11Shells;
using namespace Bs11AttackLabel;

using cSpear = cEshBs11_RabbitHead_Javelin::cSpear;
using cShockWave = cEshBs11_RabbitHead_Javelin::cShockWave;

// The spears hang this far above the camera's centre.
constexpr float kSpearHeight = 128.0f;
// Paces both the showing of the rings and their ending.
constexpr float kRingStepWait = 3.0f;
// The ring end replays the rings first, this long after it is started.
constexpr float kRingEndDelay = 50.0f;
// A landed spear waits at most this long for its rings.
constexpr float kRingWaitLimit = 1800.0f;
constexpr float kShockLeft = -198.0f;
constexpr float kShockStep = 30.0f;
constexpr float kShockBelow = 88.0f;

// Part 0 is the spear itself, so ring k takes the pair 2k+1 and 2k+2: ring 0 has parts 1 and 2,
// ring 3 has 7 and 8.
uint32_t ring0Part(int32_t k) { return static_cast<uint32_t>(2 * k + 1); }
uint32_t ring1Part(int32_t k) { return static_cast<uint32_t>(2 * k + 2); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The javelin

cEshBs11_RabbitHead_Javelin::cEshBs11_RabbitHead_Javelin(const cCreateParam& param)
    : cEshBs11_RabbitHead_Base(param),
      pattern(kPatterns[param.params[0] == 1 ? 1 : 0]),
      spacing(param.spacing),
      startSpeed(param.startSpeed),
      acceleration(param.acceleration),
      maxSpeed(param.maxSpeed),
      dropWait(param.dropWait),
      interval(param.interval) {
    createObjSeq(kEffectOsb, kRenderPass, 0);
    playObjSeq(kEnergySmall, 0);
    attachHitParamsToObjSeq(0);
    hits().flags |= kHitActive;
}

cEshBs11_RabbitHead_Javelin* cEshBs11_RabbitHead_Javelin::create(const cCreateParam& param) {
    return addToShellLayer<cEshBs11_RabbitHead_Javelin>(param);
}

// Asking also drops the finished volleys. An empty slot counts as done, so a javelin ended before
// its second volley waits only for the first.
bool cEshBs11_RabbitHead_Javelin::isShellShotDone() {
    bool done = true;
    for (QorTSharedPointer<QorCoArgscoUpdate_ShellShot>& volley : volleys) {
        if (volley && volley->isEnd != 0) volley = nullptr;
        if (volley) done = false;
    }
    return done;
}

// Volleys can overlap. With the defaults the first drops its spears about 132 frames in, after 12
// for the rings and 120 of waiting, and the second starts at 140 while those are still falling.
QorCo cEshBs11_RabbitHead_Javelin::coActStart(QorTask::QorCoArgs&) {
    for (int32_t i = 0;;) {
        // Beside the action, so that an early end leaves the volley running.
        volleys[i] = startCo<&cEshBs11_RabbitHead_Javelin::coUpdate_ShellShot>(this, kGroupPost, i, pattern[i], dropWait);
        if (++i >= kVolleyCount) break;
        co_await qorCall<&QorWorkBase::waitProc>(this, interval);
    }
    while (!isShellShotDone()) co_await qorNextFrame();
    endRequest = 1;
    co_return;
}

// The volleys run on this object, so it must not finish while one is still going.
QorCo cEshBs11_RabbitHead_Javelin::coActEnd(QorTask::QorCoArgs&) {
    while (!isShellShotDone()) co_await qorNextFrame();
    endRequest = 1;
    endDone = 1;
    co_return;
}

QorCo cEshBs11_RabbitHead_Javelin::coUpdate_ShellShot(QorCoArgscoUpdate_ShellShot& args) {
    QorVec3 c;
    getCameraPosition(c);
    cSpear::cCreateParam record;
    record.master = getMaster();
    record.boss = getBoss();
    // Half the row's width to the left of the camera: at a spacing of 64, three spears stand at
    // -64, 0 and 64, and four at -96, -32, 32 and 96. The two rows thus fall into each other's
    // gaps if the camera stays put.
    record.position = QorVec3(c.x - static_cast<float>(args.count - 1) * spacing * 0.5f, c.y + kSpearHeight, 0.0f);
    record.lifeRecord = getBossLifeRecord(7);
    record.attackRecord = getBossAttackRecord(7);
    record.ringHeight = kRingHeights[args.index == 1 ? 1 : 0];
    record.startSpeed = startSpeed;
    record.acceleration = acceleration;
    record.maxSpeed = maxSpeed;
    std::vector<QorTWeakPointer<cSpear>> spears;
    for (int32_t i = 0; i < args.count; ++i) {
        spears.emplace_back(cSpear::create(record));
        record.position.x += spacing;
    }

    // All spears show the same ring in the same frame, with one sound for the row.
    for (int32_t k = 0; k < cSpear::kRingCount; ++k) {
        playCue(this, 0x4a41ea64u, 0x8003);
        for (QorTWeakPointer<cSpear>& spear : spears) {
            if (cSpear* s = spear.get()) s->startRing(k);
        }
        co_await qorCall<&QorWorkBase::waitProc>(this, kRingStepWait);
    }
    // Only starts the ring ends, which run beside the wait below and do not delay the drop.
    for (QorTWeakPointer<cSpear>& spear : spears) {
        if (cSpear* s = spear.get()) s->startRingEnd();
    }
    co_await qorCall<&QorWorkBase::waitProc>(this, args.dropWait);

    playCue(this, 0x795c3155u, 0x8001);
    for (QorTWeakPointer<cSpear>& spear : spears) {
        if (cSpear* s = spear.get()) s->fall = 1;
    }
    // The first spear down, or gone, sends the shock.
    for (;;) {
        const bool landed = std::any_of(spears.begin(), spears.end(), [](const QorTWeakPointer<cSpear>& spear) {
            // A spear that is gone must count too, or a volley whose spears had all vanished would
            // wait for ever.
            const cSpear* s = spear.get();
            return s == nullptr || s->ending != 0;
        });
        if (landed) break;
        co_await qorNextFrame();
    }

    playCue(this, 0x3a2b62b9u, 0x8003);
    playCue(this, 0x3a2caafdu, 0x8004);
    playCue(this, 0x3a2ad994u, 0x8001);
    // Read again, since the camera may have moved since the row was placed.
    getCameraPosition(c);
    cShockWave::cCreateParam shock;
    shock.master = getMaster();
    shock.boss = getBoss();
    shock.position = QorVec3(c.x, c.y - kShockBelow, c.z);
    shock.lifeRecord = getBossLifeRecord(8);
    shock.attackRecord = getBossAttackRecord(8);
    shock.endTimer = -1.0f;
    cShockWave::create(shock);
    requestVibration({0.5f, 20.0f, 1, 0, kAlivePlayers});
    shakeCamera(1.5f, 20.0f);
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The spear

cSpear::cSpear(const cCreateParam& param)
    : cEshBs11_RabbitHead_Base(param),
      ringHeight(param.ringHeight),
      renderPass(param.renderPass),
      startSpeed(param.startSpeed),
      acceleration(param.acceleration),
      maxSpeed(param.maxSpeed) {
    const uint32_t pass = static_cast<uint32_t>(renderPass);
    for (int32_t k = 0; k < kRingCount; ++k) {
        createObjSeq(kEffectOsb, pass - 1, ring1Part(k));
        setObjSeqVisible(false, ring1Part(k));
        // Rings hang 32 pixels apart, at 0, -32, -64 and -96 below the point they are attached to.
        if (QorMatrix* m = getObjSeqParams(ring1Part(k))) m->translate(QorVec3(0.0f, -kRingStep * k, 0.0f));
    }
    createObjSeq(kEffectOsb, pass, 0);
    playObjSeq(kSpear, 0);
    attachHitParamsToObjSeq(0);
    for (int32_t k = 0; k < kRingCount; ++k) {
        createObjSeq(kEffectOsb, pass, ring0Part(k));
        setObjSeqVisible(false, ring0Part(k));
        if (QorMatrix* m = getObjSeqParams(ring0Part(k))) m->translate(QorVec3(0.0f, -kRingStep * k, 0.0f));
    }
    hits().flags |= kHitActive;
    // No map until it has come down to the camera's centre line.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    movement().body.anchorX = 0.0f;
    movement().body.anchorY = -0.5f;
    movement().body.width = 16.0f;
    movement().body.height = 16.0f;
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    // A spear with no floor below it would otherwise fall for its whole end timer while its
    // volley, the head and the boss wait on it.
    movement().outOfRangeX = kOutOfRange;
    movement().outOfRangeY = kOutOfRange;
}

cSpear::~cSpear() {
    // The ring pictures hang from the anchor, which goes with this object.
    for (int32_t k = 0; k < kRingCount; ++k) {
        for (uint32_t part : {ring0Part(k), ring1Part(k)}) {
            // Members are destroyed after this body but before the base class, so pictures the
            // base still holds would point at a dead anchor.
            if (QorObjSeq* seq = getObjSeq(part)) seq->QorObjParams::parent = &seqTransform;
        }
    }
}

cSpear* cSpear::create(const cCreateParam& param) { return addToShellLayer<cSpear>(param); }

void cSpear::startRing(int32_t k) {
    if (k < 0 || k >= kRingCount) return;
    // Keeps coActEnd waiting until coUpdate_EffRing_End clears it.
    ringShown = 1;
    setObjSeqVisible(true, ring0Part(k));
    playObjSeq(kRing0, ring0Part(k));
    setObjSeqVisible(true, ring1Part(k));
    playObjSeq(kRing1, ring1Part(k));
}

// Started beside the action, so the ring ends carry on through the switch to the fall and into the
// end.
void cSpear::startRingEnd() { startCo<&cSpear::coUpdate_EffRing_End>(this, kGroupPost); }

QorCo cSpear::coActStart(QorTask::QorCoArgs&) {
    // The rings stay where they showed while the spear falls.
    anchor.parent = QorObjParams::parent;
    const QorVec3 p = getPosition();
    // Fixed once from the start position under the spear's own parent, so the fall does not move
    // it. With a height of 40 the rings sit at 40, 8, -24 and -56 from where the spear started.
    anchor.localMatrix.setTranslation(QorVec3(p.x, p.y + ringHeight, p.z));
    for (int32_t k = 0; k < kRingCount; ++k) {
        for (uint32_t part : {ring0Part(k), ring1Part(k)}) {
            if (QorObjSeq* seq = getObjSeq(part)) seq->QorObjParams::parent = &anchor;
        }
    }
    while (fall == 0) co_await qorNextFrame();
    switchAction<&cSpear::coActFall>(this);
    co_return;
}

QorCo cSpear::coActFall(QorTask::QorCoArgs&) {
    QorVec3 c;
    getCameraPosition(c);
    // Taken once as the fall begins, so later camera moves do not change where the map starts to
    // count.
    const float threshold = c.y;
    float speed = -startSpeed;
    for (;;) {
        // The floor bit counts only once map checks are on. They are switched on further down, so
        // a landing is seen on a later pass at the earliest.
        if ((movement().flags & kMoveMap) != 0 && (movement().flags & kMoveFloor) != 0) {
            motion.stopMove(QorObjMotion::kPositionY);
            endRequest = 1;
            co_return;
        }
        // Solid cells above the view's middle let it through.
        if ((movement().flags & kMoveMap) == 0 && threshold >= getPosition().y) movement().flags |= kMoveMap;
        // Downwards is negative, and the upper bound of 0 keeps the spear from rising. From 0 at
        // 0.2 a frame, the limit of 8 is reached in about 40 frames.
        speed = std::clamp(speed - getDeltaTime() * acceleration, -maxSpeed, 0.0f);
        setTrackSpeed(1, speed);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cSpear::coUpdate_EffRing_End(QorTask::QorCoArgs&) {
    // Tied to the coroutine's end rather than to its last line, so that the spear's end action is
    // released even if this is stopped early.
    auto cleanup = co_await qorCleanup([this] { ringShown = 0; });
    co_await qorCall<&QorWorkBase::waitProc>(this, kRingEndDelay);
    for (int32_t k = 0; k < kRingCount; ++k) {
        setObjSeqVisible(true, ring0Part(k));
        playObjSeq(kRing0, ring0Part(k));
        setObjSeqVisible(true, ring1Part(k));
        playObjSeq(kRing1, ring1Part(k));
        // Each ring ends in its own coroutine, so the next one need not wait for this picture to
        // finish.
        startCo<&cSpear::coEffRing_End>(this, kGroupPost, k);
        co_await qorCall<&QorWorkBase::waitProc>(this, kRingStepWait);
        // The next ring ends from the frame after the wait, so the ends stagger wider than
        // the rings came.
        if (k + 1 < kRingCount) co_await qorNextFrame();
    }
    co_return;
}

// Only the first picture is waited for; the second is hidden with it, whatever its own length.
QorCo cSpear::coEffRing_End(QorCoArgscoEffRing_End& args) {
    const uint32_t ring0 = ring0Part(args.index), ring1 = ring1Part(args.index);
    playObjSeq(kRing0End, ring0);
    setObjSeqVisible(true, ring1);
    playObjSeq(kRing1End, ring1);
    while (isObjSeqPlaying(ring0)) co_await qorNextFrame();
    setObjSeqVisible(false, ring0);
    setObjSeqVisible(false, ring1);
    co_return;
}

QorCo cSpear::coActEnd(QorTask::QorCoArgs&) {
    playObjSeq(kSpearEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    setObjSeqVisible(false, 0);
    // If rings were shown but their end was never started, ringShown stays set, and this countdown
    // lets the spear go. Without rings the loop is skipped.
    float countdown = kRingWaitLimit;
    while (ringShown != 0 && countdown > 0.0f) {
        countdown -= getDeltaTime();
        co_await qorNextFrame();
    }
    endRequest = 1;
    endDone = 1;
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The ground shock

cShockWave::cShockWave(const cCreateParam& param) : cEshBs11_RabbitHead_Base(param) { hits().flags |= kHitActive; }

cShockWave* cShockWave::create(const cCreateParam& param) { return addToShellLayer<cShockWave>(param); }

QorCo cShockWave::coActStart(QorTask::QorCoArgs&) {
    QorVec3 c;
    getCameraPosition(c);
    const float right = c.x + kScreenRangeX;
    // Parts start 198 pixels left of the camera and follow every 30, at -198, -168, -138 and so
    // on, stopping short of the right edge.
    for (float x = c.x + kShockLeft; x < right; x += kShockStep) {
        createObjSeq(kEffectOsb, kRenderPass, partCount);
        playObjSeq(kGroundShock, partCount);
        attachHitParamsToObjSeq(partCount);
        // Pictures are placed relative to the object, so its own x is taken off the camera-based
        // one.
        if (QorMatrix* m = getObjSeqParams(partCount)) m->translate(QorVec3(x - getPosition().x, 0.0f, 0.0f));
        ++partCount;
    }
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    endRequest = 1;
    co_return;
}
