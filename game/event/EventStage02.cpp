/*
 * Plays stage 2's meeting after the boss as one coroutine, coEventEndEp1. Four actors are placed
 * around the tutorial's floor point, and the script alternates walks, sequences and talk with
 * waits between them. The exorcist starts hidden and is uncovered at the sword user's spot. The
 * last talk and the four actors are then handed to coJoinFinish for the tail of the scene.
 */
#include "game/event/EventStage02.h"

#include <array>

#include "engine/core/QorHashName.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/player/body/CharacterIds.h"

namespace EventStage {

namespace {

using PlBase::kKessrin;
using PlBase::kPalvena;
using PlBase::kOrvick;
using PlBase::kSecondForm;

QorVec3 endPointStage02() { return QorVec3(18792.0f, 600.0f, 0.0f); }
QorVec3 offsetStage02(const QorVec3& p, float dx) { return QorVec3(p.x + dx, p.y, p.z); }

constexpr cScriptBase::Line kGreetingTalk[] = {{"STAGE_END_EP1_ST02_00", 5}, {"STAGE_END_EP1_ST02_01", 0}, {"STAGE_END_EP1_ST02_02", 5}, {"STAGE_END_EP1_ST02_03", 4}};
constexpr cScriptBase::Line kHandshakeTalk[] = {{"STAGE_END_EP1_ST02_04", 5}};
constexpr cScriptBase::Line kJoinTalk[] = {{"STAGE_END_EP1_ST02_05", 0}, {"STAGE_END_EP1_ST02_06", 5}, {"STAGE_END_EP1_ST02_07", 15, 4.0f}};

}  // namespace

void cStage02::playStageBGM() { playEventBGM(27, 0.0f); }

QorCo cStage02::coEventEndEp1(QorCoArgs&) {
    QorTSharedPointer<cDemoWork> gunner, palvena, sword, copy;
    TalkRecord talk;
    // The lambda holds the actors by reference, so they are declared before the guard and outlive
    // it; endMeeting comes after all four are detached.
    auto cleanup = co_await qorCleanup([&] {
        for (auto* a : {&gunner, &palvena, &sword, &copy}) detach(*a);
        endMeeting(kJoinedFlag);
    });
    const QorVec3 floor = tutorialOf(2).floorPoint;
    beginMeeting(endPointStage02());
    gunner = createActor(kOrvick, "pose2", offsetStage02(floor, 96.0f), true, true);
    palvena = createActor(kPalvena, "stay0", floor, false, false);
    sword = createActor(kKessrin, "stay0", offsetStage02(floor, -72.0f), false, true);
    copy = createActor(kSecondForm, "stay0", offsetStage02(floor, -104.0f), false, hasSecondPlayer());
    co_await qorCall<&cEventBase::coWaitProc>(this, 120.0f);
    co_await qorCall<&cScriptBase::coFadeIn>(this);
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    playEventBGM(kMeetingMusic, 0.0f);
    talk = startTalk(kGreetingTalk);
    co_await qorCall<&cScriptBase::coWaitTalkEnd>(this, talk);
    // She appears exactly where the sword user stands, at floor.x - 72, as if stepping out from
    // behind him. Her walk ends at floor.x + 96 - 64 = floor.x + 32.
    palvena->setPosition(sword->getPosition());
    palvena->setDirection(0);
    palvena->startStay();
    palvena->visible = 1;
    startWalk(palvena.get(), gunner->getPosition().x - 64.0f, kPalvena);
    co_await qorCall<&cScriptBase::coWaitWalks>(this, palvena.get());
    play(palvena.get(), "demo_Bs02_shakehands");
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    play(gunner.get(), "weapon4_stand2");
    co_await qorCall<&cEventBase::coWaitProc>(this, 24.0f);
    talk = startTalk(kHandshakeTalk);
    co_await qorCall<&cScriptBase::coWaitTalkEnd>(this, talk);
    startWalk(sword.get(), gunner->getPosition().x - 40.0f, kKessrin, true);
    // The pose for his next stay. His walk takes him to floor.x + 56, which is 24 past her,
    // between her and the gunner.
    sword->stayLabel = hashName("demo_Bs02_guard");
    co_await qorCall<&cScriptBase::coWaitWalks>(this, sword.get());
    palvena->startStay();
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    talk = startTalk(kJoinTalk);
    // Waits for the last line rather than the talk's end, because coJoinFinish still needs the
    // talk.
    co_await qorCall<&cScriptBase::coWaitTalkLastLine>(this, talk);
    co_await qorCall<&cScriptBase::coJoinFinish>(
        this, talk, std::array<cDemoWork*, 4>{gunner.get(), palvena.get(), sword.get(), copy.get()});
    co_return;
}

}  // namespace EventStage
