// Boss 10's death: the collapse that cleans the poisoned floor and sinks the body between the
// two rising hands, and the three finales the story chooses, each paced by the event's states.
#include "engine/core/QorHashName.h"
#include "engine/render/QorSScrollEng.h"
#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs10/Bs10Cues.h"
#include "game/boss/bs10/Bs10Labels.h"
#include "game/boss/bs10/cBs10.h"
#include "game/boss/bs10/cBs10Heart.h"
#include "game/boss/bs10/cBs10RoomLinks.h"
#include "game/boss/bs10/cEffBs10.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/SlotQueries.h"

namespace Bs10 {

namespace {

using namespace Bs10Label;

constexpr Cue kDeathCues[] = {{0x79f8daafu, 0x8002}, {0x79f8db3cu, 0x8003}, {0x79fa2380u, 0x8004}, {0x79f85217u, 0x8001}};
constexpr Cue kLastAttackCues[] = {{0x39c6f396u, 0x8002}, {0x39c6f423u, 0x8003}, {0x39c83c67u, 0x8004}, {0x39c66afeu, 0x8001}};
constexpr Cue kFinaleCues[] = {{0x0ca132afu, 0x8003}, {0x0ca27af3u, 0x8004}, {0x0ca0a98au, 0x8001}};
constexpr uint32_t kSinkRumble = 0x4f8829acu;
constexpr float kRumbleEvery = 28.0f;
constexpr float kSink = 48.0f;
constexpr float kSinkFrames = 120.0f;
constexpr float kHandSide = 168.0f;
constexpr float kHandBelow = 128.0f;

// Does nothing without an application or a current scene.
void slowMotion(float rate, float frames) {
    sApplication* app = sApplication::instance();
    if (cScene* scene = app != nullptr ? app->getCurrentScene() : nullptr) scene->setSlowMotion(rate, frames);
}

QorScroll* firstScrollDeath() {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    return scrolls != nullptr ? scrolls->getScroll() : nullptr;
}

}  // namespace

// The switch drops whatever attack is running. A heart whose life is already zero is not told
// again.
void cBs10Body::onDead() {
    // Both lives are one: the heart dies with the body even before its own life is taken.
    if (cBs10Heart* h = heart.get(); h != nullptr && !h->isLifeZero()) h->onDead();
    switchAction<&cBs10Body::coActLastAttack>(this);
}

void cBs10Body::startHandAction(HandAction action) {
    // A hand that is missing (never made, or gone) is skipped.
    for (QorTWeakPointer<cWork>* hand : {&handLeft, &handRight})
        if (cWork* w = hand->get()) roomLinks().startHandAction(*w, action);
}

// The result may be null, which simply leaves that hand's link empty.
cWork* cBs10Body::makeHand(const QorVec3& at, uint32_t side) {
    cWork* hand = roomLinks().createHand(at, side, static_cast<uint32_t>(layerIndex));
    if (hand == nullptr) return nullptr;
    // Adopted with the body's own parent as its frame, so that it stays put while the body sinks.
    addChildWork(hand, QorObjParams::parent);
    return hand;
}

// Collapses, sinks and then hands over to one of three finales. It holds once for the event,
// between the collapse and the rise of the hands.
QorCo cBs10Body::coActLastAttack(QorTask::QorCoArgs&) {
    slowMotion(0.5f, 60.0f);
    const QorVec3 p = getPosition();
    // Puts the ally 20 below the body before both sink, so that the two keep this distance.
    if (cWork* a = ally.get()) a->setPosition(QorVec3(p.x, p.y - 20.0f, p.z));
    startAllyAction(kAllyHeld);
    playCues(*this, kDeathCues);
    playBodyAnim(kDead);
    playObjSeq(kWingDead, kPartWings);
    // Undoes the form change's floor: the smoke ends, the poison loop stops before the cleaning
    // animation plays, and the clean chips are written at once, without the wait used when
    // poisoning.
    if (EffBs10::cEffBs10Poison* smoke = poison.get()) smoke->startEnd();
    if (QorScroll* scroll = firstScrollDeath()) {
        scroll->stopSequence(kMapPoisonAnime);
        scroll->playSequence(kMapChangeClean);
    }
    setPoisonFloor(false);
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);
    bodyFlags |= kFlagJavelinsGo;
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);
    // Reported 120 frames after the collapse began; the loop below then holds until the event
    // calls for the last attack.
    setBattleState8();
    while (!isBattleState(kStateLastAttack)) co_await qorNextFrame();

    QorVec3 label;
    getSetLabelPosition(label, kAppearLabel.text);
    // The hands are placed from the room's label, not from the body. A label at (400, 200) puts
    // them at x 232 and 568, both at y 72.
    handLeft = makeHand(QorVec3(label.x - kHandSide, label.y - kHandBelow, label.z), 0);
    handRight = makeHand(QorVec3(label.x + kHandSide, label.y - kHandBelow, label.z), 1);
    motion.startMove(QorObjMotion::kPositionY, 0, 0, -kSink, kSinkFrames);
    shakeCamera(2.0f, kSinkFrames);
    requestVibration({0.5f, kSinkFrames, 1, kVibFormChange, getPlayerCountMask()});
    // The ally is a separate work and needs its own movement. With the body going from y 200 to
    // 152, the ally goes from 180 to 132.
    if (cWork* a = ally.get()) a->motion.startMove(QorObjMotion::kPositionY, 0, 0, -kSink, kSinkFrames);
    // Starts full, so the first rumble comes with the start of the sinking and not 28 frames
    // later. The loop ends with the body's own movement.
    for (float timer = kRumbleEvery; motion.hasTrack(QorObjMotion::kPositionY);) {
        timer += getDeltaTime();
        if (timer >= kRumbleEvery) {
            timer = 0.0f;
            cWork::SePlayer dropped;
            playSe(dropped, kSinkRumble, 0x8001, 0.0f);
        }
        co_await qorNextFrame();
    }
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);
    playCues(*this, kLastAttackCues);
    playBodyAnim(kDeadAttack);
    setObjSeqVisible(false, kPartWings);
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);
    // Must come before the finale starts: each finale waits for state 0, and state 10 makes sure
    // it holds until the event gives that cue.
    setBattleState(kStateReadyForParty);
    const uint32_t story = getStoryState();
    startHandAction(HandAction::kAttack);
    if (story == kStoryGood) switchAction<&cBs10Body::coActLastAttackEP2>(this);
    else if (story == kStoryBad) switchAction<&cBs10Body::coActLastAttackEP2Bad>(this);
    else switchAction<&cBs10Body::coActLastAttackEPEX>(this);
    co_return;
}

// The good finale: the hands are hurt, then fall once the body's animation has played out.
QorCo cBs10Body::coActLastAttackEP2(QorTask::QorCoArgs&) {
    while (!isBattleState(kStateFinaleCue)) co_await qorNextFrame();
    slowMotion(0.2f, 120.0f);
    startHandAction(HandAction::kDamage);
    setObjSeqVisible(false, kPartBack);
    playCues(*this, kFinaleCues);
    playBodyAnim(kDeadGoodEndAll);
    co_await qorCall<&cBs10Body::coWaitBodyAnim>(this);
    // Tells the event it may close the act while the fade animation still has its 240 frames to
    // run.
    setBattleState(kStateFinaleClosing);
    startHandAction(HandAction::kFall);
    playBodyAnim(kDeadGoodEndFadeAll);
    co_await qorCall<&QorWorkBase::waitProc>(this, 240.0f);
    // Comes last, since it reports the boss as dead and the closing animation must have had its
    // time.
    setBattleStateDead();
    co_return;
}

// The extra ending looks exactly like the good one.
QorCo cBs10Body::coActLastAttackEPEX(QorTask::QorCoArgs&) {
    // Runs the good finale as a call inside this action, so a change there alters both endings.
    co_await qorCall<&cBs10Body::coActLastAttackEP2>(this);
    co_return;
}

// Differs from the good finale in that the hands react instead of falling, the back part stays
// visible, and an arm is dropped into the room.
QorCo cBs10Body::coActLastAttackEP2Bad(QorTask::QorCoArgs&) {
    while (!isBattleState(kStateFinaleCue)) co_await qorNextFrame();
    slowMotion(0.2f, 120.0f);
    playCues(*this, kFinaleCues);
    playBodyAnim(kDeadBadEnd);
    // Read after the sinking, so the slash and the arm follow the lowered body: at (400, 152) the
    // slash appears at (445, 134).
    const QorVec3 p = getPosition();
    createCommonEffect(hashName("SlashEffect"), QorVec3(p.x + 45.0f, p.y - 18.0f, p.z), 0, 0, 2, 20);
    roomLinks().createRoomGimmick(p, kRoomArm);
    startHandAction(HandAction::kDamage);
    co_await qorCall<&cBs10Body::coWaitBodyAnim>(this);
    co_await qorCall<&QorWorkBase::waitProc>(this, 120.0f);
    // Comes 120 frames after the body's animation has ended, and the closing state follows another
    // 60 frames later.
    startHandAction(HandAction::kReactive);
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);
    setBattleState(kStateFinaleClosing);
    playBodyAnim(kDeadBadEndShot);
    co_await qorCall<&QorWorkBase::waitProc>(this, 120.0f);
    setBattleStateDead();
    co_return;
}

}  // namespace Bs10
