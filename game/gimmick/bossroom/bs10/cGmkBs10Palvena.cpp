/*
 * Plays the exorcist's scripted actions, each a coroutine that startAction switches to after
 * raising busy. Most of them lower busy in a cleanup, which also runs when they are cut short; the
 * float lowers it only on arrival. Vertical travel runs on the y motion track, and coWaitMoveY
 * waits until that track is gone. Both falls share startFall and differ in their end: one sits her
 * down, the other keeps the falling pose until the catching figure starts the caught action.
 */
#include "game/gimmick/bossroom/bs10/cGmkBs10Palvena.h"

#include "engine/core/QorHashName.h"
#include "game/boss/bs10/Bs10Labels.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/HazardQueries.h"
#include "game/player/PlayerSheetGetters.h"

namespace GmkBs10 {

namespace {

const uint32_t kStartSit = hashName("demo_Bs010_start_sit");
const uint32_t kStartFloat = hashName("demo_Bs010_start_float");
const uint32_t kEndHold = hashName("demo_Bs010_end_hold");
const uint32_t kEndFall = hashName("demo_Bs010_end_fall");
const uint32_t kEndCatch = hashName("demo_Bs010_end_catch");
const uint32_t kStay1 = hashName("stay1");

constexpr float kBelowLabel = 14.0f;
constexpr float kBlinkFrames = 60.0f;

}  // namespace

cGmkBs10Palvena::cGmkBs10Palvena(const QorVec3& position) : cGmkBsWork(0, 0, 0, 0, 0, 3) {
    setPosition(position);
    subKind = 45;
    if (const char* osb = getCharacterOsbName(kCharacter)) createObjSeq(osb, 19, 0);
    playObjSeq(kStartSit, 0);
    // Map collision stays off until coActAppear turns it on together with the body box it sets.
    movement().flags &= ~kMoveMap;
    attachHitParamsToObjSeq(0);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 1;
}

void cGmkBs10Palvena::startAction(int32_t kind) {
    busy = true;
    visible = 1;
    if (kind < kFloat || kind > kStay) return;
    if (kind == kStay) {
        playObjSeq(kStay1, 0);
        return;
    }
    switch (kind) {
    case kFloat: switchAction<&cGmkBs10Palvena::coActFloat>(this); break;
    case kCaptured: switchAction<&cGmkBs10Palvena::coActCatured>(this); break;
    case kHeld: switchAction<&cGmkBs10Palvena::coActAppear>(this); break;
    case kFallingEp2: switchAction<&cGmkBs10Palvena::coActFallingEp2>(this); break;
    case kFallingEpEx: switchAction<&cGmkBs10Palvena::coActFallingEpEX>(this); break;
    // Only kCaughtEpEx gets here: the range test and the kStay branch have taken out the rest. A
    // new kind needs its own case and a wider range test.
    default: switchAction<&cGmkBs10Palvena::coActFalling2EpEX>(this); break;
    }
}

QorCo cGmkBs10Palvena::coWaitMoveY(QorTask::QorCoArgs&) {
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    co_return;
}

QorCo cGmkBs10Palvena::coActFloat(QorTask::QorCoArgs&) {
    GmkQuery::playSound(*this, 0xc59d43b4u, 0x8002);
    GmkQuery::playSound(*this, 0xc59d4441u, 0x8003);
    QorVec3 label;
    getSetLabelPosition(label, Bs10Label::kAppearLabel.text);
    // Measured once, before she moves, and covered in two equal halves. With the label at y 214
    // and her at 0, d is 200: 100 units in the first 100 frames and 100 in the next.
    const float d = label.y - getPosition().y - kBelowLabel;
    motion.startMove(QorObjMotion::kPositionY, 1, 0, d * 0.5f, 100.0f);
    // This wait runs inside the first half of the rise, so she is already moving for 6 frames when
    // the pose changes.
    co_await qorCall<&QorWorkBase::waitProc>(this, 6.0f);
    playObjSeq(kStartFloat, 0);
    co_await qorCall<&cGmkBs10Palvena::coWaitMoveY>(this);
    motion.startMove(QorObjMotion::kPositionY, 2, 0, d * 0.5f, 100.0f);
    co_await qorCall<&cGmkBs10Palvena::coWaitMoveY>(this);
    // Only a float that arrives frees her: one cut short leaves her busy for the next action.
    busy = false;
    co_return;
}

QorCo cGmkBs10Palvena::coActCatured(QorTask::QorCoArgs&) {
    cGmkBs10Palvena* self = this;
    auto cleanup = co_await qorCleanup([self] { self->busy = false; });
    float remaining = kBlinkFrames;
    uint32_t counter = 0;
    while (remaining > 0.0f) {
        ++counter;
        remaining -= getDeltaTime();
        // Shown for two passes and hidden on every third: counter 1 and 2 show her, 3 hides her.
        visible = counter % 3u != 0 ? 1 : 0;
        co_await qorNextFrame();
    }
    // The blink may stop on a shown pass, so she is hidden explicitly. The next startAction shows
    // her again.
    visible = 0;
    co_return;
}

// Nothing here waits for the pose, so busy drops as soon as the sequence, render pass and box are
// set, while the pose itself stays.
QorCo cGmkBs10Palvena::coActAppear(QorTask::QorCoArgs&) {
    cGmkBs10Palvena* self = this;
    auto cleanup = co_await qorCleanup([self] { self->busy = false; });
    playObjSeq(kEndHold, 0);
    if (QorObjSeq* seq = getObjSeq(0)) seq->setRenderPass(6);
    movement().flags |= kMoveMap;
    movement().body.anchorX = 0.0f;
    movement().body.anchorY = -0.6f;
    movement().body.width = 14.0f;
    movement().body.height = 24.0f;
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    co_return;
}

void cGmkBs10Palvena::startFall() {
    if (QorObjSeq* seq = getObjSeq(0)) seq->setRenderPass(20);
    playObjSeq(kEndFall, 0);
    const float floor = findFloorY();
    // The move takes an offset, not a height: with the floor at 10 and her y at 142 it is 10 + 32
    // - 142 = -100.
    motion.startMove(QorObjMotion::kPositionY, 1, 0, floor + 32.0f - getPosition().y, 25.0f);
}

QorCo cGmkBs10Palvena::coActFallingEp2(QorTask::QorCoArgs&) {
    cGmkBs10Palvena* self = this;
    auto cleanup = co_await qorCleanup([self] { self->busy = false; });
    startFall();
    co_await qorCall<&cGmkBs10Palvena::coWaitMoveY>(this);
    playObjSeq(kStartSit, 0);
    co_return;
}

QorCo cGmkBs10Palvena::coActFallingEpEX(QorTask::QorCoArgs&) {
    cGmkBs10Palvena* self = this;
    // The catch can replace this action while the y track still runs. Stopping it here matters
    // because she is then hung from the catcher at position zero, and a leftover track would pull
    // her off.
    auto cleanup = co_await qorCleanup([self] {
        self->motion.stopMove(QorObjMotion::kPositionY);
        self->busy = false;
    });
    startFall();
    co_await qorCall<&cGmkBs10Palvena::coWaitMoveY>(this);
    co_return;
}

// Only changes the pose; the catching figure places and reparents her right after starting this.
QorCo cGmkBs10Palvena::coActFalling2EpEX(QorTask::QorCoArgs&) {
    cGmkBs10Palvena* self = this;
    auto cleanup = co_await qorCleanup([self] { self->busy = false; });
    playObjSeq(kEndCatch, 0);
    co_return;
}

cGmkBs10Palvena* createBs10Palvena(const QorVec3& position) {
    cGmkBs10Palvena::SPtr made(new cGmkBs10Palvena(position));
    made->layerIndex = cGmkBs10Palvena::kLayer;
    // The layer holds her from here on; without it the local pointer was her only holder and she
    // is destroyed on return.
    if (!GmkQuery::joinSceneLayer(made.get(), cGmkBs10Palvena::kLayer)) return nullptr;
    return made.get();
}

}  // namespace GmkBs10
