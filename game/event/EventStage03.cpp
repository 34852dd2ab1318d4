/*
 * Runs stage 3's meeting and owns two things that outlast a single step of it: the freezing-cell
 * manager, created with the event and asked to end with it, and a looping cue. The loop is a
 * coroutine steered through a shared argument object: startLoop creates it, stopLoop raises its
 * stop flag. The tutorial hooks and the meeting both use that pair, and the meeting's cleanup
 * stops the loop as well.
 */
#include "game/event/EventStage03.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cGimmickLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/body/CharacterIds.h"

namespace EventStage {

namespace {

using PlBase::kKessrin;
using PlBase::kOrvick;
using PlBase::kPumble;
using PlBase::kSecondForm;

QorVec3 offsetStage03(const QorVec3& p, float dx) { return QorVec3(p.x + dx, p.y, p.z); }

constexpr cScriptBase::Line kStage03MeetingTalk[] = {{"STAGE_END_EP1_ST03_00", 0}, {"STAGE_END_EP1_ST03_01", 0}, {"STAGE_END_EP1_ST03_02", 5}, {"STAGE_END_EP1_ST03_03", 0}, {"STAGE_END_EP1_ST03_04", 5}, {"STAGE_END_EP1_ST03_05", 15, 4.0f}};

}  // namespace

// The local shared pointer gives up its reference on return, so the raw result relies on the scene
// layer keeping the manager alive. When the layer refuses it, null is returned instead of a
// pointer nobody holds.
cWork* addFreezeCellManager(uint32_t variant) {
    QorSSceneContext* contexts = QorSSceneContext::instance();
    if (contexts == nullptr) return nullptr;
    QorTSharedPointer<cWork> manager(cWorkLinks::gimmicks().createFreezeCellManager(variant, hashName("EventStage")));
    if (!manager || !contexts->addToLayer(manager.get(), cStage03::kFreezeLayer)) return nullptr;
    return manager.get();
}

cStage03::cStage03()
    : cScriptBase({3, kModeEndEp1, kModeEndEpFinal, kFinalCardFlag}), freezeCells(addFreezeCellManager(0)) {}

cStage03::~cStage03() {
    // The manager may be null, and dropping the pointer alone would not ask it to end, so the
    // request comes first.
    if (freezeCells) freezeCells->requestEnd();
    freezeCells = nullptr;
    loop = nullptr;
}

void cStage03::collectOSBList(std::vector<QorKEMString>& names) {
    cBase::collectOSBList(names);
    names.emplace_back("Set15_01.osb");
}

void cStage03::playStageBGM() { playEventBGM(26, 0.0f); }

// Stops a running loop first, so a second start replaces the loop instead of doubling the cue.
void cStage03::startLoop() {
    stopLoop();
    loop = new QorCoArgscoLoopSound();
    loop->cues.push_back(kLoopCue);
    loop->interval = kLoopInterval;
    startCoWith<&cStage03::coLoopSound>(loop, kMainGroup);
}

// The flag must be raised before the pointer is dropped, as it is the coroutine's only signal to
// end. The coroutine sees it when it next runs. A second call finds null and does nothing.
void cStage03::stopLoop() {
    if (loop) loop->stop = true;
    loop = nullptr;
}

QorCo cStage03::coLoopSound(QorCoArgscoLoopSound& args) {
    float left = 0.0f;
    for (;;) {
        if (args.stop) break;
        if (left <= 0.0f) {
            for (const Cue& cue : args.cues) playCues({cue});
            // Adding the interval instead of assigning it carries the overshoot on. With steps of
            // 3, left falls from 52 to -2 after 18 frames, and the next period starts at 50, so
            // the cue does not drift.
            left += args.interval;
        }
        left -= getSceneFrameStep();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cStage03::coEventEndEp1(QorCoArgs&) {
    QorTSharedPointer<cDemoWork> dog, gunner, sword, copy;
    TalkRecord talk;
    auto cleanup = co_await qorCleanup([&] {
        // The loop is a separate coroutine and would play on after the scene if it were not
        // stopped here.
        stopLoop();
        for (auto* a : {&dog, &gunner, &sword, &copy}) detach(*a);
        endMeeting(kJoinedFlag);
    });
    const Tutorial place = tutorialOf(3);
    const QorVec3 floor = place.floorPoint;
    beginMeeting(place.endPoint);
    dog = createActor(kPumble, "demo_ep1_st03_end01", offsetStage03(floor, 72.0f), true, true);
    gunner = createActor(kOrvick, "weapon4_stand2", floor, false, false);
    sword = createActor(kKessrin, "stay0", offsetStage03(floor, -240.0f), false, true);
    copy = createActor(kSecondForm, "stay0", offsetStage03(floor, -272.0f), false, hasSecondPlayer());
    co_await qorCall<&cEventBase::coWaitProc>(this, 120.0f);
    startLoop();
    co_await qorCall<&cScriptBase::coFadeIn>(this);
    // Both walk 216 units, from -240 to -24 and from -272 to -56, so the 32 between them is kept.
    startWalk(sword.get(), floor.x - 24.0f, kKessrin);
    startWalk(copy.get(), floor.x - 56.0f, kSecondForm);
    // A walk that ends short of the spot (no speed in the sheets) still uncovers him.
    while (sword->getPosition().x <= kGunnerX && sword->walkRequest && sword->walkRequest->isEnd == 0) {
        co_await qorNextFrame();
    }
    // The hidden gunner was created at the floor point; he is moved to the sword user's height and
    // depth just before he is shown.
    gunner->setPosition(QorVec3(kGunnerX, sword->getPosition().y, sword->getPosition().z));
    gunner->setDirection(0);
    gunner->startStay();
    gunner->visible = 1;
    co_await qorCall<&cScriptBase::coWaitWalks>(this, sword.get(), copy.get());
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    playCues({{0x21440dc7, 0x8003}});
    QorObjSeq::QorPlayer::SPtr scene(play(dog.get(), "demo_ep1_st03_end02"));
    co_await qorCall<&cScriptBase::coWaitAnimTime>(this, scene, 46.0f);
    playCues({{0x12487722, 0x8003}});
    co_await qorCall<&cScriptBase::coWaitAnimRest>(this, scene, 0.0f);
    startWalk(sword.get(), floor.x - 8.0f, kKessrin);
    startWalk(copy.get(), floor.x - 40.0f, kSecondForm);
    sword->stayLabel = copy->stayLabel = hashName("squat");
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    playEventBGM(kMeetingMusic, 0.0f);
    talk = startTalk(kStage03MeetingTalk);
    co_await qorCall<&cScriptBase::coWaitTalkLastLine>(this, talk);
    playEventBGM(kJoinMusic, 0.0f);
    // Starts while the last line is still up; the talk is waited for a second time below, now to
    // its end.
    play(gunner.get(), "intodoor");
    co_await qorCall<&cScriptBase::coWaitTalkEnd>(this, talk);
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    co_await qorCall<&cScriptBase::coFadeOut>(this);
    co_return;
}

}  // namespace EventStage
