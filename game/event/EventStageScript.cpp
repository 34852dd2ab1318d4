/*
 * Runs what the scripted stages share: choosing an ending when the stage ends, playing it, and
 * following it with a playable character tutorial. onStageEndStage picks a mode from the slot's
 * episode, and coScriptMain turns that mode back into a coroutine or hands it to the base. The
 * wait coroutines poll a shared record or an actor once a frame, so they return as soon as it
 * reports its end or is absent. Demo mode, HUD, camera and option flags belong to the whole play
 * rather than to a scene, so a scene that changes them has to put them back.
 */
#include "game/event/EventStageScript.h"

#include "engine/core/QorHashName.h"
#include "game/app/SceneFunctions.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/helpers/SoundHelpers.h"
#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/PlayerSheetGetters.h"

namespace EventStage {

namespace {

// Matches neither episode 0 nor episode 3, so a play without a story slot starts no ending in
// onStageEndStage.
constexpr uint32_t kNoEpisode = 5;
constexpr uint32_t kLastStorySlot = 32;

bool skipInactiveScript(uint32_t player) { return isEventPlayerInactive(player); }

// Derives the walking marks from the end point. For stage 2 the end (18792, 600) with drop 88 and
// place 120 gives a floor y of 512, a start x of 18672, a finish line at 18960 and a walk-out
// target of 19056.
cScriptBase::Tutorial makeTutorial(uint32_t character, const QorVec3& end, float drop, float place, uint32_t second) {
    cScriptBase::Tutorial t;
    t.character = character;
    t.secondCharacter = second;
    t.endPoint = end;
    t.floorPoint = QorVec3(end.x, end.y - drop, end.z);
    t.placeX = t.floorPoint.x - place;
    t.lineX = end.x + cScriptBase::kTutorialLine;
    t.walkOutX = t.floorPoint.x + cScriptBase::kTutorialWalkOut;
    return t;
}

}  // namespace

cScriptBase::Tutorial cScriptBase::tutorialOf(int32_t stage) {
    switch (stage) {
    case 2:
        return makeTutorial(5, QorVec3(18792.0f, 600.0f, 0.0f), 88.0f, 120.0f, 0xff);
    case 3:
        return makeTutorial(6, QorVec3(5832.0f, 360.0f, 0.0f), 88.0f, 120.0f, 0xff);
    case 4:
        // The one stage that names a character for player 2; the others pass 0xff.
        return makeTutorial(0, QorVec3(14472.0f, 1800.0f, 0.0f), 88.0f, 160.0f, 7);
    default:
        return makeTutorial(4, QorVec3(13608.0f, 2520.0f, 0.0f), 72.0f, 120.0f, 0xff);
    }
}

void cScriptBase::onStageEndStage() {
    const uint32_t episode = episodeWord();
    if (episode == 0) startEventMain(endings_.endMode);
    else if (episode == 3 && !isGameDataFlagSet(endings_.finalCardFlag)) startEventMain(endings_.finalMode);
}

QorCo cScriptBase::coEventMain(QorCoArgscoEventMain& args) {
    co_await qorCall<&cScriptBase::coScriptMain>(this, args.mode);
    co_return;
}

QorCo cScriptBase::coScriptMain(QorCoArgscoEventMain& args) {
    if (args.mode == endings_.endMode) {
        co_await qorCall<&cScriptBase::coEventEndEp1>(this);
        // The ending runs over many frames. If the script has been marked as ended by the time it
        // returns, the tutorial is skipped, so the players are not recast or moved.
        if (args.isEnd == 0) co_await qorCall<&cScriptBase::coEventTutorialEp1>(this, endings_.stage);
    } else if (args.mode == endings_.finalMode) {
        co_await qorCall<&cBase::coEventEndEpFinal>(this, endings_.stage);
    } else {
        co_await qorCall<&cBase::coEventMainBase>(this, args.mode);
    }
    co_return;
}

QorCo cScriptBase::coEventEndEp1(QorCoArgs&) { co_return; }

uint32_t cScriptBase::episodeWord() {
    const cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    // Slot 32 still counts as a story slot; from 33 up the stored episode is ignored.
    if (slot == nullptr || slot->getSlotIndex() > kLastStorySlot) return kNoEpisode;
    return slot->getEpisode();
}

bool cScriptBase::hasSecondPlayer() { return cWorkLinks::gameManager().playerCount() > 1; }

void cScriptBase::setStageHudVisible(bool visible) {
    if (Event::cManager* manager = Event::cManager::getInstance()) manager->setHudVisible(kStageHudReason, visible);
}

void cScriptBase::playCues(std::initializer_list<Cue> cues) {
    for (const Cue& cue : cues) {
        // The handle lives for one pass of the loop, so nothing here can stop or follow a cue once
        // it has started.
        QorSSoundEng::PlayerPtr handle;
        playSound(handle, cue.hash, cue.bank);
    }
}

// The bit is a mask, not an index, and other options keep their state. Without play flags the call
// does nothing.
void cScriptBase::setOptionFlag(uint32_t bit, bool on) {
    if (uint32_t* flags = cWorkLinks::gameManager().playFlags()) {
        if (on) *flags |= bit;
        else *flags &= ~bit;
    }
}

// The new actor is returned as a bare pointer; no parent is given and no reference kept here, so
// the caller has to take hold of it.
cDemoWork* cScriptBase::createActor(uint32_t character, const char* stay, const QorVec3& position, bool facingLeft,
                                    bool visible, uint32_t pass) {
    const char* file = getCharacterOsbName(character);
    auto* actor = new cDemoWork(file != nullptr ? file : "", pass);
    actor->setPosition(position);
    actor->setDirection(facingLeft ? cDemoWork::kFacingLeft : 0u);
    // The label is set before startStay and also for a hidden actor, which the caller shows and
    // starts later.
    actor->stayLabel = hashName(stay);
    actor->visible = visible ? 1 : 0;
    if (visible) actor->startStay();
    return actor;
}

// Speed comes from the character passed in, not from the actor, so the two have to agree or the
// steps will not fit the movement.
void cScriptBase::startWalk(cDemoWork* actor, float targetX, uint32_t character, bool run) {
    if (actor == nullptr) return;
    const float speed = run ? getCharacterRunSpeed(character) : getCharacterWalkSpeed(character);
    actor->startWalk(targetX, speed, hashName(run ? "dash" : "walk"));
}

// Takes the caller's pointer by reference and leaves it null, so a second call does nothing. The
// actor leaves its parent while this reference still keeps it alive.
void cScriptBase::detach(QorTSharedPointer<cDemoWork>& actor) {
    if (actor && actor->parentNode() != nullptr) actor->removeFromParent(true);
    actor = nullptr;
}

QorObjSeq::QorPlayer* cScriptBase::play(cDemoWork* actor, const char* label) {
    return actor != nullptr ? actor->playSeq(hashName(label)) : nullptr;
}

// The record is filled before the window starts, and the caller gets the same object back. That is
// how the talk waits can read the window's line index and end mark.
cScriptBase::TalkRecord cScriptBase::startTalk(std::span<const Line> lines, bool option, int32_t style) {
    TalkRecord talk(new QorCoArgscoOpenTalkWindow());
    for (const Line& line : lines) talk->lines.emplace_back(hashName("Demo.ttb"), line.key, line.speaker, line.wait);
    talk->option = option;
    talk->style = style;
    startCoWith<&cEventBase::coOpenTalkWindow>(talk, kMainGroup);
    return talk;
}

QorCo cScriptBase::coFadeIn(QorCoArgs&) {
    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 0.0f});
    fadeInYoko();
    while (isFading()) co_await qorNextFrame();
    co_return;
}

QorCo cScriptBase::coFadeOut(QorCoArgs&) {
    fadeOutYoko();
    while (isFading()) co_await qorNextFrame();
    // Keeps the screen covered after the fade has finished; coFadeIn clears this colour before it
    // starts its own.
    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 1.0f});
    co_return;
}

QorCo cScriptBase::coWaitTalkLastLine(QorCoArgscoWaitTalkLine& args) {
    // Three lines give 2, so the wait ends when the third line shows. One line gives 0 and an
    // empty talk gives -1, and both return without waiting a frame.
    const int32_t last = args.talk ? static_cast<int32_t>(args.talk->lines.size()) - 1 : 0;
    while (args.talk && args.talk->isEnd == 0 && args.talk->lineIndex < last) co_await qorNextFrame();
    co_return;
}

QorCo cScriptBase::coWaitTalkEnd(QorCoArgscoWaitTalkLine& args) {
    while (args.talk && args.talk->isEnd == 0) co_await qorNextFrame();
    co_return;
}

QorCo cScriptBase::coWaitAnimTime(QorCoArgscoWaitAnimTime& args) {
    while (args.player && args.player->ended == 0 && args.player->time < args.time) co_await qorNextFrame();
    co_return;
}

// The remainder is taken once: length 90 at time 30 waits 60, even if the animation is changed or
// stopped meanwhile. Use coWaitAnimTime to follow the player itself.
QorCo cScriptBase::coWaitAnimRest(QorCoArgscoWaitAnimTime& args) {
    float rest = 0.0f;
    if (args.player && args.player->ended == 0) rest = args.player->length - args.player->time;
    co_await qorCall<&cEventBase::coWaitProc>(this, rest);
    co_return;
}

void cScriptBase::beginMeeting(const QorVec3& cameraPoint) {
    setStageHudVisible(false);
    setDemoMode(true);
    setSetLayersSleep(true);
    lockCamera(cameraPoint);
    setPlayersVisible(false);
}

// Undoes beginMeeting. The flag is set first and without any condition, so the meeting counts as
// done however far its scene got.
void cScriptBase::endMeeting(uint32_t joinedFlag) {
    setGameDataFlag(joinedFlag);
    setSetLayersSleep(false);
    setDemoMode(false);
    setPlayersVisible(true);
    releaseCamera(false);
    setStageHudVisible(true);
}

QorCo cScriptBase::coJoinFinish(QorCoArgscoJoinFinish& args) {
    playEventBGM(kJoinMusic, 0.0f);
    // Unused places in the cast may be null, since play passes over them.
    for (cDemoWork* actor : args.cast) play(actor, "pose3");
    co_await qorCall<&cEventBase::coWaitProc>(this, 25.0f);
    playCues({{kJoinCue, kJoinBank}});
    co_await qorCall<&cScriptBase::coWaitTalkEnd>(this, args.talk);
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    co_await qorCall<&cScriptBase::coFadeOut>(this);
    co_return;
}

// Holds bare pointers across frames, so the actors must stay alive until it returns. An actor that
// is null or was never given a walk counts as finished.
QorCo cScriptBase::coWaitWalks(QorCoArgscoWaitWalks& args) {
    for (;;) {
        bool walking = false;
        for (cDemoWork* actor : args.actors) {
            if (actor != nullptr && actor->walkRequest && actor->walkRequest->isEnd == 0) walking = true;
        }
        if (!walking) break;
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cScriptBase::coEventTutorialEp1(QorCoArgscoEventTutorialEp1& args) {
    const Tutorial t = tutorialOf(args.stage);
    // Registered before the option and demo mode are changed, so that leaving at any later wait
    // still restores both.
    auto cleanup = co_await qorCleanup([this] {
        setOptionFlag(kNoCostOption, false);
        setDemoMode(false);
        onTutorialEnd();
    });
    setStageHudVisible(false);
    setOptionFlag(kNoCostOption, true);
    setPlayersCharacter(static_cast<int>(t.character), static_cast<int>(t.secondCharacter));
    setDemoMode(true);
    pushPlayersDemoCommand(makeDemoCommand(kDemoLeaveHyoutan, 1), kAllPlayers, true);
    // Recasting, moving and settling the players all come before coFadeIn, so none of it shows as
    // long as the ending left the screen dark.
    placePlayers(QorVec3(t.placeX, t.floorPoint.y, t.floorPoint.z), kSecondPlayerGap);
    co_await qorCall<&cEventBase::coStayActionPlayer>(this, false);
    co_await qorCall<&cEventBase::coWaitProc>(this, 30.0f);
    onTutorialFadeIn();
    co_await qorCall<&cScriptBase::coFadeIn>(this);
    playEventBGM(kTutorialMusic, 0.0f);
    setDemoMode(false);
    setStageHudVisible(true);
    if (Event::cManager* manager = Event::cManager::getInstance()) manager->fadeInMainHud();
    std::vector<QorTWeakPointer<cHitWork>> bodies;
    for (;;) {
        // Collected afresh each frame, because players can become inactive or lose their body
        // during the tutorial. Such a player no longer holds up the others.
        bodies.clear();
        cWorkLinks::players().collectPlayerBodies(bodies, &skipInactiveScript);
        // Starts true, so with no active body the tutorial ends at once. Otherwise all must be
        // past in the same frame: one who walks back holds it open again, while one standing
        // exactly on the line counts as past.
        bool allPast = true;
        for (auto& weak : bodies) {
            QorTSharedPointer<cHitWork> body = weak.lock();
            if (body && body->getPosition().x < t.lineX) allPast = false;
        }
        if (allPast) break;
        co_await qorNextFrame();
    }
    // Demo mode returns before the scripted walk, which leads to a point 96 beyond the finish line
    // (264 - 168). The fade starts only when that walk is over.
    setDemoMode(true);
    stopEventBGM(30.0f, 0.0f);
    co_await qorCall<&cEventBase::coWalkPlayer>(this, t.walkOutX, 0u, 32.0f, false, kAllPlayers);
    co_await qorCall<&cScriptBase::coFadeOut>(this);
    co_return;
}

}  // namespace EventStage
