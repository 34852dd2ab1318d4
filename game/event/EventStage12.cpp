/*
 * Runs the final-episode events of stage 12: a campfire talk, the intro that hands control to the
 * players, a walk-out and a craft's take-off. The stage start picks the campfire scene or the
 * intro, and the campfire scene itself ends in the intro. The intro starts a watch coroutine in
 * its own group, which waits for the players to cross the exit line, walks them out and marks the
 * state finished. The stage end reads that state: if the stage event is not finished, the take-off
 * plays and first stops the watch. Scenes register a clean-up right after the locals it captures,
 * so those locals outlive it.
 */
#include "game/event/EventStage12.h"

#include <array>

#include "engine/core/QorHashName.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/app/SceneFunctions.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/event/EventSequence.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/body/CharacterIds.h"

namespace EventStage {

namespace {

using PlBase::kKessrin;
using PlBase::kLuvira;
using PlBase::kTemrick;
using PlBase::kDrevan;
using PlBase::kPalvena;
using PlBase::kOrvick;
using PlBase::kPumble;
using PlBase::kSecondForm;

// dx is added to the fire's x, so negative values stand to its left. The left group has facingLeft
// false and the right group true, which turns both towards the fire.
struct FireActor {
    uint32_t character;
    const char* stay;
    float dx;
    bool facingLeft;
};
// The party around the fire; the copy (third) only with two players.
constexpr FireActor kFireParty[9] = {
    {kPumble, "demo_ep2_good_stay", -24.0f, false}, {kKessrin, "stay0", -40.0f, false},
    {kSecondForm, "stay0", -56.0f, false},                {kLuvira, "stay0", -80.0f, false},
    {kOrvick, "stay0", -104.0f, false},             {kPumble, "demo_ep2_good_robot", -152.0f, false},
    {kPalvena, "stay0", 40.0f, true},               {kTemrick, "stay0", 80.0f, true},
    {kDrevan, "stay0", 120.0f, true},
};
// Index into kFireParty, so it must follow the copy's entry if the table is reordered.
constexpr int kFireCopy = 2;

constexpr cScriptBase::Line kCampFireTalk[] = {
    {"STAGE_START_EPFINAL_ST12_00", 2}, {"STAGE_START_EPFINAL_ST12_01", 0}, {"STAGE_START_EPFINAL_ST12_02", 2},
    {"STAGE_START_EPFINAL_ST12_03", 4}, {"STAGE_START_EPFINAL_ST12_04", 3}, {"STAGE_START_EPFINAL_ST12_05", 2},
    {"STAGE_START_EPFINAL_ST12_06", 2}, {"STAGE_START_EPFINAL_ST12_07", 4}, {"STAGE_START_EPFINAL_ST12_08", 3},
    {"STAGE_START_EPFINAL_ST12_09", 4}, {"STAGE_START_EPFINAL_ST12_10", 2},
};

bool skipInactiveStage12(uint32_t player) { return isEventPlayerInactive(player); }

void setMainHud(bool visible, bool fadeIn = false) {
    Event::cManager* manager = Event::cManager::getInstance();
    if (manager == nullptr) return;
    manager->setHudVisible(cBase::kHudReason, visible);
    if (fadeIn) manager->fadeInMainHud();
}

QorScroll* currentScroll() {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    return scrolls != nullptr ? scrolls->getScroll() : nullptr;
}

// Plays the label on the sequence nested under the node, not on the node itself. A missing
// sequence, node or child is passed over silently, so callers need no checks.
void playNodeLabel(QorObjSeq* seq, const char* node, const char* label, const void* user) {
    QorObjSeq::QorNode* n = seq != nullptr ? seq->findNode(hashName(node)) : nullptr;
    if (n != nullptr && n->child) n->child->play(hashName(label), user, 1, 0.0f);
}

// The smoke renderer on or off: its display and its blend together.
void setSmoke(QorObjSeq* seq, bool on) {
    QorObjSeq::QorNode* smoke = seq != nullptr ? seq->findNode(hashName("Smoke")) : nullptr;
    if (smoke == nullptr) return;
    smoke->visible = on ? 1 : 0;
    smoke->modColor.a = on ? 1.0f : 0.0f;
}

}  // namespace

cStage12::cStage12() : cScriptBase({12, -1, -1, 0}) {}

// Gives back the character change option that coEventIntroEpFinal switches off for the stay on
// this stage.
cStage12::~cStage12() { setOptionFlag(kCharacterChangeOption, true); }

void cStage12::collectOSBList(std::vector<QorKEMString>& names) {
    cBase::collectOSBList(names);
    // This path names both files the scenes create actors from: Set54_01.osb for the bonfire and
    // Scramble.osb for the craft.
    names.emplace_back("Set54_01.osb/Scramble.osb/Scramble_obj.osb");
}

void cStage12::collectTTBList(std::vector<QorKEMString>& names) { names.emplace_back("Base.ttb"); }

void cStage12::playStageBGM() { playEventBGM(kMusic, 0.0f); }

// Both parts must match: talk 9 with answer 1 departs, while talk 9 with answer 0 or talk 8 with
// answer 1 does not.
bool cStage12::isDepartureTalk(int32_t id, int32_t answer) { return (id == 7 || id == 9 || id == 15) && answer == 1; }

void cStage12::onPlayStartStage() {
    if (QorScroll* scroll = currentScroll()) scroll->playSequence(hashName(hasSecondPlayer() ? "2P" : "1P"));
    // The flag is set by the campfire scene's clean-up, so the scene is not repeated once it has
    // ended. The isRunning test below then keeps the intro from being started on top of it.
    if (episodeWord() == 3 && !isGameDataFlagSet(kCampFireFlag)) startEventMain(kModeStartEpFinal);
    if (!isRunning()) startEventMain(kModeIntroEpFinal);
}

void cStage12::onStageEndStage() {
    Event::cManager* manager = Event::cManager::getInstance();
    if (manager == nullptr) return;
    cBase* current = manager->getStageEvent();
    // coMain leaves kStateFinished after the walk-out, so players who left on foot get no
    // take-off. Every other state, or no current stage event, starts it.
    if (current == nullptr || current->stateWord != kStateFinished) startEventMain(kModeTalkOff);
}

QorCo cStage12::coEventMain(QorCoArgscoEventMain& args) {
    switch (args.mode) {
    case kModeStartEpFinal:
        co_await qorCall<&cStage12::coEventStartEpFinal>(this);
        break;
    case kModeIntroEpFinal:
        co_await qorCall<&cStage12::coEventIntroEpFinal>(this, true);
        break;
    case kModeTalkOff:
        co_await qorCall<&cStage12::coEventTalkOffEp4>(this);
        break;
    default:
        co_await qorCall<&cBase::coEventMainBase>(this, args.mode == kModeIntro ? kModeRestartIntro : args.mode);
        // Tested only after the base event has returned, so the state changes and the music stops
        // once the talk is over.
        if (args.mode == kModeTalk && args.isEnd == 0 && isDepartureTalk(talkId, talkAnswer)) {
            stateWord = kStateDeparting;
            stopEventBGM(30.0f, 0.0f);
        }
        break;
    }
    co_return;
}

QorCo cStage12::coEventIntroEpFinal(QorCoArgscoEventIntroEpFinal& args) {
    auto cleanup = co_await qorCleanup([] { setDemoMode(false); });
    setOptionFlag(kCharacterChangeOption, false);
    setPlayersCharacter(static_cast<int>(kKessrin), static_cast<int>(kSecondForm));
    setDemoMode(true);
    setMainHud(false);
    if (args.fadeIn) {
        setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 0.0f});
        fadeInCenter();
        while (isFading()) co_await qorNextFrame();
    }
    playStageBGM();
    co_await qorCall<&cEventBase::coStayActionPlayer>(this, true);
    setMainHud(true, true);
    // Started last, when the players already have control. It runs beside this coroutine in
    // kWatchGroup, the group coEventTalkOffEp4 stops.
    startCo<&cStage12::coMain>(this, kWatchGroup);
    co_return;
}

QorCo cStage12::coMain(QorCoArgs&) {
    std::vector<QorTWeakPointer<cHitWork>> bodies;
    const float line = exitPoint().x + kExitLine;
    for (;;) {
        // Positions are ignored while an event runs, so a talk near the exit cannot trigger the
        // walk-out.
        if (!isRunning()) {
            bodies.clear();
            cWorkLinks::players().collectPlayerBodies(bodies, &skipInactiveStage12);
            // Nobody active (every player dead or carried in the gourd) is nobody leaving.
            bool allPast = false;
            for (auto& weak : bodies) {
                QorTSharedPointer<cHitWork> body = weak.lock();
                if (!body) continue;
                // One body short of the line is enough to keep waiting: with the line at 400,
                // bodies at 410 and 399 stay, while 410 and 400 leave, since standing exactly on
                // it counts as past.
                if (body->getPosition().x < line) {
                    allPast = false;
                    break;
                }
                allPast = true;
            }
            if (allPast) break;
        }
        // Outside the test above, so the loop also yields while an event runs; otherwise it would
        // spin without giving the frame back.
        co_await qorNextFrame();
    }
    setDemoMode(true);
    co_await qorCall<&cEventBase::coWalkPlayer>(this, firePoint().x + kWalkOut, 0u, 32.0f, false, kAllPlayers);
    // Set only after the walk has ended; onStageEndStage reads it to skip the take-off.
    stateWord = kStateFinished;
    co_return;
}

QorCo cStage12::coEventStartEpFinal(QorCoArgs&) {
    // Slots 0 to 8 follow kFireParty and slot 9 is the bonfire.
    std::array<QorTSharedPointer<cDemoWork>, 10> actors;
    TalkRecord talk;
    // Detaches the same slots as the end of the scene does, so detach must accept a slot it has
    // already handled. The flag is set here, which on a full run is after the nested intro has
    // returned.
    auto cleanup = co_await qorCleanup([&actors] {
        for (auto& actor : actors) detach(actor);
        setGameDataFlag(kCampFireFlag);
    });
    setDemoMode(true);
    setPlayersVisible(false);
    setMainHud(false);
    setSetLayersSleep(true);
    const QorVec3 fire = firePoint();
    for (int i = 0; i < 9; ++i) {
        const FireActor& a = kFireParty[i];
        // With one player the copy is still created, only hidden, so the other actors keep their
        // slots. With the fire at x 500 it stands at 444.
        const bool visible = i != kFireCopy || hasSecondPlayer();
        actors[i] = createActor(a.character, a.stay, fire + QorVec3(a.dx, 0.0f, 0.0f), a.facingLeft, visible);
    }
    actors[9] = new cDemoWork("Set54_01.osb", kActorPass);
    actors[9]->setPosition(fire);
    actors[9]->stayLabel = hashName("Bonfire1");
    actors[9]->startStay();
    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 0.0f});
    fadeInCenter();
    while (isFading()) co_await qorNextFrame();
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    playStageBGM();
    talk = startTalk(kCampFireTalk);
    co_await qorCall<&cScriptBase::coWaitTalkEnd>(this, talk);
    co_await qorCall<&cEventBase::coWaitProc>(this, 30.0f);
    fadeOutCenter();
    while (isFading()) co_await qorNextFrame();
    // Full black is held while the actors go and the players and set layers come back, so the
    // exchange is not seen; the intro then fades in.
    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 1.0f});
    for (auto& actor : actors) detach(actor);
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    setDemoMode(false);
    setPlayersVisible(true);
    setSetLayersSleep(false);
    co_await qorCall<&cStage12::coEventIntroEpFinal>(this, true);
    co_return;
}

QorCo cStage12::coEventTalkOffEp4(QorCoArgs&) {
    QorTSharedPointer<cDemoWork> craft;
    QorObjSeq::QorPlayer::SPtr player;
    // On a full run this comes after the fade-out, so the craft's removal and the camera lock stay
    // out of sight.
    auto cleanup = co_await qorCleanup([&craft] {
        lockCamera(launchPoint());
        detach(craft);
        setDemoMode(false);
    });
    // Without this coMain could still see the players past the line and start its walk-out during
    // the take-off.
    stopCoroutines(kWatchGroup);
    setDemoMode(true);
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    const QorVec3 launch = launchPoint();
    craft = new cDemoWork("Scramble.osb", kActorPass);
    // The player is kept for the timed waits below, which follow the craft's animation instead of
    // counting frames from here. It stays empty if the sequence does not start.
    if (play(craft.get(), "Scramble") != nullptr) player = craft->currentPlayer;
    // Must come before the figures are placed, because placeSequenceFigures needs the parameters
    // returned here.
    QorObjParams* world = detachFromParent(*craft);
    QorObjSeq* seq = craft->seq;
    anchorSequenceCamera(seq, launch);
    placeSequenceFigures(seq, launch, world);
    // The smoke stays hidden until the animation reaches kSmokeTime.
    setSmoke(seq, false);
    if (QorScroll* scroll = currentScroll()) scroll->setLayerClipRect(0.0f, 0.0f, 0.0f, 0.0f);
    playCues({{0xf6cc6ae0, 0x8002}, {0xf6cc6b6d, 0x8003}, {0xf6cbe248, 0x8001}, {0xf6cd68c9, 0x8007},
              {0xf6ce3cd6, 0x8005}, {0xf6ce3d63, 0x8006}});
    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 0.0f});
    fadeInCenter();
    while (isFading()) co_await qorNextFrame();
    if (!hasSecondPlayer()) {
        if (QorObjSeq::QorNode* base = seq != nullptr ? seq->findNode(hashName("1PBase")) : nullptr) {
            // A lone player is centred: only x is replaced, while y and z come from the matrix's
            // translation row. A base at (-30, 12, 4) moves to (0, 12, 4), and the second base is
            // hidden below.
            const QorVec3 at(0.0f, base->localMatrix.m[3][1], base->localMatrix.m[3][2]);
            setNodeTranslation(base, at);
        }
        setNodeVisible(seq, "2PBase", false);
    }
    co_await qorCall<&cScriptBase::coWaitAnimTime>(this, player, kSmokeTime);
    setSmoke(seq, true);
    playCues({{0x71c72bc9, 0x8002}, {0x71c8749a, 0x8004}, {0x71c6a331, 0x8001}, {0x71c829b2, 0x8007},
              {0x71c8fdbf, 0x8005}, {0x71c8fe4c, 0x8006}});
    co_await qorCall<&cScriptBase::coWaitAnimTime>(this, player, kCueTime);
    playCues({{0x25a12424, 0x8002}, {0x25a124b1, 0x8003}, {0x25a26cf5, 0x8004}, {0x25a09b8c, 0x8001},
              {0x25a2220d, 0x8007}, {0x25a2f61a, 0x8005}, {0x25a2f6a7, 0x8006}});
    co_await qorCall<&cScriptBase::coWaitAnimTime>(this, player, kBoostTime);
    playNodeLabel(seq, "1P", "1p_boost", &craft->nameString);
    playNodeLabel(seq, "2P", "2p_boost", &craft->nameString);
    co_await qorCall<&cScriptBase::coWaitAnimTime>(this, player, kBoostEndTime);
    playNodeLabel(seq, "1P", "1p_boost_end", &craft->nameString);
    playNodeLabel(seq, "2P", "2p_boost_end", &craft->nameString);
    co_await qorCall<&cEventBase::coWaitProc>(this, 120.0f);
    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 0.0f});
    fadeOutTate();
    while (isFading()) co_await qorNextFrame();
    co_return;
}

}  // namespace EventStage
