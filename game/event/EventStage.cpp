/*
 * Turns the main game's play hooks into script modes and runs each mode as a coroutine. A hook
 * picks the boss-rush or the stage variant, whose start and restart call startEventMain; from
 * there control goes through coEventMain, coEventMainBase and coEventMainCommon to the script
 * itself. The handle stored at the start is what isRunning reads, and a talk is refused while it
 * is live. The scripts share the demo mode, the HUD and the fade, so they hand them on in a known
 * state: an intro ends with the players still in demo mode, and its caller releases them.
 */
#include "game/event/EventStage.h"

#include <cstdio>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorWorkBase.h"
#include "game/app/SceneFunctions.h"
#include "game/event/EventDoor.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/event/EventStairsWarp.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/talk/StageTalk.h"
#include "game/framework/work/cDemoWork.h"
#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/links/cStageTitleLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace EventStage {

namespace {

constexpr uint32_t kBossRushSlot = 32;
constexpr int32_t kTalkWaitLine = 5;
constexpr int32_t kAnswerYes = 1;
constexpr int32_t kTalkOutro = 7;
constexpr uint32_t kBlackBgPass = 12;

void setHudVisible(bool visible) {
    if (Event::cManager* manager = Event::cManager::getInstance()) manager->setHudVisible(cBase::kHudReason, visible);
}

void fadeInMainHud() {
    if (Event::cManager* manager = Event::cManager::getInstance()) manager->fadeInMainHud();
}

void removeWork(QorWorkBase* work) {
    if (work != nullptr && work->parentNode() != nullptr) work->removeFromParent(true);
}

void fadeInFromClear() {
    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 0.0f});
    fadeInCenter();
}

// Whether the talk keeps the players in demo mode for the stage's own script.
bool talkContinues(int32_t id, int32_t answer) {
    return (id == 7 || id == 9 || id == 15) && answer == kAnswerYes;
}

}  // namespace

cBase::cBase() = default;

cBase::~cBase() { mainHandle = nullptr; }

bool cBase::inBossRush() {
    const cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    return slot != nullptr && slot->getSlotIndex() == kBossRushSlot;
}

// The handle outlives its script, so a set handle alone does not mean running: isEnd tells.
bool cBase::isRunning() { return mainHandle && mainHandle->isEnd == 0; }

void cBase::collectSoundList(std::vector<QorKEMString>&) {}

void cBase::collectOSBList(std::vector<QorKEMString>& names) { names.emplace_back("StageFrame.osb"); }

void cBase::collectTTBList(std::vector<QorKEMString>&) {}

bool cBase::isEventBlocked() {
    Event::cManager* manager = Event::cManager::getInstance();
    return manager != nullptr && (manager->isDoorEventRunning() || manager->isStairsWarpRunning());
}

void cBase::onPlayStart() {
    if (inBossRush()) onPlayStartBossRush();
    else onPlayStartStage();
}

void cBase::onStageEnd() {
    if (inBossRush()) onStageEndBossRush();
    else onStageEndStage();
}

void cBase::onPlayRestart() {
    if (inBossRush()) onPlayRestartBossRush();
    else onPlayRestartStage();
}

void cBase::startEventMain(int32_t mode) {
    // The argument object doubles as the handle: the coroutine and mainHandle share it, and a new
    // start puts another in its place. No running script is looked for here; that is up to the
    // caller, as startEventTalk does.
    mainHandle = new QorCoArgscoEventMain(mode);
    startCoroutine(qorCoBody<&cBase::coEventMain>(), thisOffsetOf(this), mainHandle, kMainGroup, false);
}

bool cBase::startEventTalk(int32_t id, const QorVec3* talkerPos, uint32_t direction, int32_t player) {
    // Tested before the fields are written, since a talk that already runs reads them between its
    // waits.
    if (isRunning() || isEventBlocked()) return false;
    talkId = id;
    talkerPosition = talkerPos != nullptr ? *talkerPos : QorVec3();
    talkerDirection = direction;
    talkingPlayer = player;
    talkAnswer = 0;
    startEventMain(kModeTalk);
    return true;
}

QorCo cBase::coEventMain(QorCoArgscoEventMain& args) {
    co_await qorCall<&cBase::coEventMainBase>(this, args.mode);
    co_return;
}

QorCo cBase::coEventMainBase(QorCoArgscoEventMain& args) {
    co_await qorCall<&cBase::coEventMainCommon>(this, args.mode);
    // The intros leave the players in demo mode for a stage script to go on from; a stage with no
    // script of its own hands control back here, or nobody ever would.
    if (args.mode == kModeIntro || args.mode == kModeRestartIntro || args.mode == kModeBossRushIntro) {
        setDemoMode(false);
    }
    co_return;
}

QorCo cBase::coEventMainCommon(QorCoArgscoEventMainCommon& args) {
    switch (args.mode) {
    case kModeIntro:
        co_await qorCall<&cBase::coEventIntro>(this, true, true);
        break;
    // A restart fades in and starts the stage music but shows no title card.
    case kModeRestartIntro:
        co_await qorCall<&cBase::coEventIntro>(this, true, false);
        break;
    case kModeTalk:
        co_await qorCall<&cBase::coEventTalk>(this);
        break;
    case kModeBossRushIntro:
        co_await qorCall<&cBase::coEventBossRushIntro>(this);
        break;
    default:
        break;
    }
    co_return;
}

QorCo cBase::coEventIntro(QorCoArgscoEventIntro& args) {
    QorTSharedPointer<QorWorkBase> title;
    bool done = false;
    // If the script is stopped halfway, done is still false and demo mode is switched off here, or
    // the players would stay in it. At a normal end done is true and the mode is left on for
    // whoever awaited the intro.
    auto cleanup = co_await qorCleanup([&title, &done] {
        removeWork(title.get());
        if (!done) setDemoMode(false);
    });
    applyPlayersCharacter();
    setDemoMode(true);
    pushPlayersDemoCommand(makeDemoCommand(kDemoIntroStay), kAllPlayers, false);
    setHudVisible(false);
    if (args.fadeIn) {
        fadeInFromClear();
        while (isFading()) co_await qorNextFrame();
    }
    playStageBGM();
    if (args.showTitle && !inBossRush()) {
        title = cWorkLinks::stageTitle().createStageStartTitle();
        QorSSceneContext* contexts = QorSSceneContext::instance();
        // A card that no layer took is dropped, which also skips the wait for it below.
        if (title && contexts != nullptr && contexts->addToLayer(title.get(), kTitleLayer)) {
            // The card stands on the screen wherever the camera is: the camera's own parameters
            // move what hangs from them by minus the camera's position.
            if (QorObjParams* screen = getScreenParams()) title->QorObjParams::parent = screen;
            cWorkLinks::stageTitle().startStageStartTitle(*title);
        } else {
            title = nullptr;
        }
        pushPlayersDemoCommand(makeDemoCommand(kDemoWaitIntro), kAllPlayers, false);
        co_await qorCall<&cBase::coWaitDemoCommandPlayer>(this);
        // Both must be over, the players' command and the card, whichever lasts longer.
        while (title && !cWorkLinks::stageTitle().isStageStartTitleDone(*title)) {
            co_await qorNextFrame();
        }
    } else {
        co_await qorCall<&cBase::coStayActionPlayer>(this, true);
    }
    setHudVisible(true);
    fadeInMainHud();
    done = true;
    co_return;
}

QorCo cBase::coEventTalk(QorCoArgs&) {
    setDemoMode(true);
    const bool left = (talkerDirection & 1u) != 0;
    // The player stops 24 units in front of the talker: one at x 100 facing left (bit 0 set) gives
    // 76, facing right 124. Flipping bit 0 below then turns the player towards the talker.
    const float target = talkerPosition.x + (left ? -kTalkApproach : kTalkApproach);
    const auto player = static_cast<uint32_t>(talkingPlayer);
    co_await qorCall<&cBase::coWalkPlayer>(this, target, talkerDirection, 32.0f, player == 1, 1u << player);
    setPlayersDirection(talkerDirection ^ 1u, 1u << player);
    setHudVisible(false);
    QorTSharedPointer<QorCoArgscoOpenTalkWindow> talk(new QorCoArgscoOpenTalkWindow());
    getStageTalk(static_cast<uint32_t>(talkId), talk->lines, talk->extra);
    talk->style = talkingPlayer;
    // Started rather than awaited, so that this script can watch the line and the answer while the
    // window is open.
    startCoWith<&cBase::coOpenTalkWindow>(talk, kMainGroup);
    if (talkId == kTalkOutro) {
        // A "no" or a cancel closes the window before that line: then there is nothing to wait for.
        while (talk->isEnd == 0 && !(talk->lineIndex == kTalkWaitLine && talk->answer == kAnswerYes)) {
            co_await qorNextFrame();
        }
        // The loop above ends in two ways; music and outro belong only to the yes, where the
        // window is still open.
        if (talk->isEnd == 0) {
            playEventBGM(kTalkMusic, 0.0f);
            startCo<&cBase::coOutroActionPlayer>(this, kMainGroup, false);
        }
    }
    while (talk->isEnd == 0) co_await qorNextFrame();
    talkAnswer = talk->answer;
    // A yes in talk 7, 9 or 15 leaves demo mode on and the HUD hidden, since a stage script goes
    // on from there; a no, or another talk, gives both back.
    if (!talkContinues(talkId, talkAnswer)) {
        setHudVisible(true);
        setDemoMode(false);
    }
    co_return;
}

// Shows no title card and starts no stage music. Demo mode is still on at the end; coEventMainBase
// switches it off for this mode.
QorCo cBase::coEventBossRushIntro(QorCoArgs&) {
    applyPlayersCharacter();
    setDemoMode(true);
    pushPlayersDemoCommand(makeDemoCommand(kDemoIntroStay), kAllPlayers, false);
    setHudVisible(false);
    fadeInFromClear();
    while (isFading()) co_await qorNextFrame();
    co_await qorCall<&cBase::coStayActionPlayer>(this, true);
    setHudVisible(true);
    fadeInMainHud();
    co_return;
}

QorCo cBase::coEventEndEpFinal(QorCoArgscoEventEndEpFinal& args) {
    // A stage outside 1 to 7 returns here, before anything on the screen is touched.
    if (args.stage < 1 || args.stage > 7) co_return;
    QorTSharedPointer<cDemoWork> black;
    bool done = false;
    auto cleanup = co_await qorCleanup([&black, &done] {
        if (!done) removeWork(black.get());
    });
    char key[32];
    // Stage 3 gives STAGE_END_EPFINAL_ST03_00 and speaker 10. The key is 25 characters long with
    // its two digits, so it fits the buffer with its end mark.
    std::snprintf(key, sizeof key, "STAGE_END_EPFINAL_ST%02d_00", static_cast<int>(args.stage));
    const int32_t speaker = 7 + args.stage;
    setDemoMode(true);
    setSetLayersSleep(true);
    setCameraVisible(false);
    black = new cDemoWork("BlackBg00.osb", kBlackBgPass);
    // On the screen, not on the camera that was just hidden: the card is the black and its text.
    if (QorObjParams* screen = getScreenParams()) black->QorObjParams::parent = screen;
    black->stayLabel = hashName("BlackBg");
    black->startStay();
    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 0.0f});
    co_await qorCall<&cBase::coWaitProc>(this, 60.0f);
    playEventBGM(kTalkMusic, 0.0f);
    {
        QorTSharedPointer<QorCoArgscoOpenTalkWindow> talk(new QorCoArgscoOpenTalkWindow());
        talk->lines.emplace_back(hashName("Demo.ttb"), key, speaker, 4.0f);
        talk->placeAtOrigin = true;
        co_await qorCallWith<&cBase::coOpenTalkWindow>(this, talk);
    }
    fadeOutCenter();
    while (isFading()) co_await qorNextFrame();
    // Opaque black is set before the camera and the layers come back, so the stage does not show
    // through in between.
    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 1.0f});
    setCameraVisible(true);
    setSetLayersSleep(false);
    setDemoMode(false);
    done = true;
    co_return;
}

}  // namespace EventStage
