/*
 * Gives the simpler stages their music, their final-episode card and small scene effects on top of
 * the base event. A music stage is driven by the three numbers its constructor receives, and a
 * card flag of 0 turns the card off both at the stage's end and in the mode dispatch. Stage 5's
 * managers last as long as its event, while stage 7's moon coroutine runs from the start of play
 * to the end of the stage.
 */
#include "game/event/EventStageShort.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorScroll.h"
#include "engine/render/QorSScrollEng.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage03.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace EventStage {

namespace {

constexpr uint32_t kShortLastStorySlot = 32;
constexpr uint32_t kShortFinalEpisode = 3;

bool isFinalEpisodeSlot() {
    const cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    return slot != nullptr && slot->getSlotIndex() <= kShortLastStorySlot && slot->getEpisode() == kShortFinalEpisode;
}

}  // namespace

cStage00::cStage00() {
    // Not the running handle: the stage holds no play.
    startCo<&cStage00::coEventMain>(this, kMainGroup);
}

QorCo cStage00::coEventMain(QorCoArgscoEventMain&) {
    co_await qorCall<&cStage00::coInitialize>(this);
    co_return;
}

QorCo cStage00::coInitialize(QorCoArgs&) { co_return; }

void cMusicStage::playStageBGM() { playEventBGM(music_, 0.0f); }

void cMusicStage::onStageEndStage() {
    if (finalCardFlag_ != 0 && isFinalEpisodeSlot() && !isGameDataFlagSet(finalCardFlag_)) {
        startEventMain(kModeEndEpFinal);
    }
}

QorCo cMusicStage::coEventMain(QorCoArgscoEventMain& args) {
    // The card flag is tested here too, so in a stage built with 0, such as stage 9, mode 4 goes
    // to the base instead of playing a card.
    if (args.mode == kModeEndEpFinal && finalCardFlag_ != 0) {
        co_await qorCall<&cBase::coEventEndEpFinal>(this, stage_);
    } else {
        co_await qorCall<&cBase::coEventMainBase>(this, args.mode);
    }
    co_return;
}

cStage05::cStage05() : cMusicStage(5, 24, 289) {
    freezeCells[0] = addFreezeCellManager(1);
    freezeCells[1] = addFreezeCellManager(2);
}

cStage05::~cStage05() {
    for (auto& manager : freezeCells) {
        // Dropping the reference alone would not stop a manager that something else still holds,
        // so its end is requested first.
        if (manager) manager->requestEnd();
        manager = nullptr;
    }
}

void cStage05::collectOSBList(std::vector<QorKEMString>& names) {
    cBase::collectOSBList(names);
    names.emplace_back("Set19_01.osb");
}

void cStage07::onPlayStart() {
    cBase::onPlayStart();
    // Play can start more than once; without this stop, a second coroutine would move the same
    // backdrop.
    stopCoroutines(kMoonGroup);
    startCo<&cStage07::coMoonPosUpdate>(this, kMoonGroup);
}

void cStage07::onStageEnd() {
    stopCoroutines(kMoonGroup);
    cBase::onStageEnd();
}

float cStage07::moonBaseHeight(uint32_t episode) {
    if (episode == 1) return 1112.0f;
    if (episode == 2 || episode == 3) return 1136.0f;
    return 1088.0f;
}

// Follows the camera at three quarters of its distance from the base point. In episode 0 the base
// is (5400, 1088) and the height offset -10, so a camera at (5500, 800) aims at (5500, 790) and
// puts the backdrop at (5475, 864.5).
QorCo cStage07::coMoonPosUpdate(QorCoArgs&) {
    bool inside = false;
    QorVec3 base(5400.0f, 1088.0f, 0.0f);
    float heightOffset = 0.0f;
    // Hands the backdrop back to the camera when the coroutine is stopped inside the area, where
    // it would otherwise stay at its last world position.
    auto cleanup = co_await qorCleanup([] {
        if (Event::cManager* manager = Event::cManager::getInstance()) manager->attachGmk40ToCamera();
    });
    for (;;) {
        QorVec3 c;
        getSceneCameraPosition(&c);
        const bool now = kMoonBottom <= c.y && c.y <= kMoonTop && kMoonLeft <= c.x && c.x <= kMoonRight;
        // Acts only on crossing the border, whose edges count as inside. The base and offset are
        // set on entry, before their first use, and then hold until the camera leaves and returns.
        if (now != inside) {
            if (now) {
                base = QorVec3(5400.0f, moonBaseHeight(getCurrentEpisode()), 0.0f);
                heightOffset = base.y - kReferenceHeight;
            } else if (Event::cManager* manager = Event::cManager::getInstance()) {
                manager->attachGmk40ToCamera();
            }
            inside = now;
        }
        if (inside) {
            const QorVec3 target(c.x, c.y + heightOffset, c.z);
            const QorVec3 position(base.x + (target.x - base.x) * kParallax, base.y + (target.y - base.y) * kParallax,
                                   base.z + (target.z - base.z) * kParallax);
            if (Event::cManager* manager = Event::cManager::getInstance()) manager->placeGmk40InWorld(position);
        }
        co_await qorNextFrame();
    }
    co_return;
}

void cStage11::onPlayStartStage() {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    // Without a scroll only the map choice is skipped; the intro below still starts.
    if (QorScroll* scroll = scrolls != nullptr ? scrolls->getScroll() : nullptr) {
        scroll->playSequence(hashName(cWorkLinks::gameManager().playerCount() > 1 ? "2P" : "1P"));
    }
    startEventMain(kModeIntro);
}

cStage13::~cStage13() {
    for (auto& wall : walls) wall = nullptr;
}

void cStage13::onPlayStartBossRush() {
    // The walls go up before the intro starts, so the camera is already bounded when it runs.
    setupCameraLimits();
    startEventMain(kModeIntro);
}

void cStage13::setupCameraLimits() {
    const char* labels[2] = {"CameraLimit1", "CameraLimit2"};
    cTaskCamera* camera = getCurrentSceneCamera();
    for (int i = 0; i < 2; ++i) {
        QorVec3 at;
        getSetLabelPoint(&at, labels[i]);
        cTaskCamera::cLimit::SPtr wall(new cTaskCamera::cLimit());
        // Left and right are equal, so each wall is an upright line at the label's x. It reaches
        // 240 from the label's y: a label at y 600 gives a wall from 600 to 840.
        wall->left = wall->right = at.x;
        wall->top = at.y;
        wall->bottom = at.y + 240.0f;
        wall->flags = 0;
        walls[i] = wall;
        wall->flags |= cTaskCamera::cLimit::kActive;
        // With no scene camera the walls are still built and kept in the member, but they limit
        // nothing.
        if (camera != nullptr) camera->addLimit(wall);
    }
}

}  // namespace EventStage
