#include "game/menu/SubBossRushClear.h"

#include "engine/core/QorHashName.h"
#include "game/app/SystemData.h"
#include "game/app/cTaskBGM.h"
#include "game/app/sApplication.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/hud/popup/HudPopupSelect.h"
#include "game/menu/MenuParts.h"

namespace {

constexpr uint32_t kWallPaperPart = 0;
constexpr uint32_t kLetteringPart = 1;
constexpr int32_t kGuideLayer = 20;
constexpr int32_t kGuidePriority = 2;
constexpr int32_t kMessagePass = 3;
constexpr uint32_t kPlayer = 0;
constexpr uint32_t kDecide = 8;
constexpr int32_t kClearMusic = 36;
constexpr float kMusicFade = 30.0f;
constexpr const char* kTable = "BossRush.ttb";
// The guide's frame hangs below the widget's origin, as it does under the menus' "Guide" layout
// nodes; the clear screen has no layout and sets the widget where those nodes are, so that its
// line lies at the screen's bottom like every other screen's, inside the window.
constexpr float kGuideY = -94.0f;

// System flag bits: the clear of each style, then the four menu rows a clear releases.
constexpr uint32_t kClearedStyleBit = 13;
constexpr uint32_t kDifficultyRowBit = 16;
constexpr uint32_t kPlayerTypeRowBit = 17;
constexpr uint32_t kItemModeRowBit = 18;
constexpr uint32_t kWeaponPointRowBit = 19;

// Per-frame quantities scale with the application's frame step (1.0 at 60 frames a second).
float clearFrameStep() { return QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f; }

bool hasScene() {
    const sApplication* application = sApplication::instance();
    return application != nullptr && application->getCurrentScene() != nullptr;
}

} // namespace

cSubBossRushClear::cSubBossRushClear() { startCo<&cSubBossRushClear::coSetup>(this, 1); }
// The guide lives on its own layer: it goes with the screen. A screen ended in the middle of its
// run leaves no entry that would keep the pad from the screen below.
cSubBossRushClear::~cSubBossRushClear() {
    if (guide) guide->requestEnd();
    removeWorkFromList(this, kPlayer);
}

cSubBossRushClear* cSubBossRushClear::create() { return new cSubBossRushClear(); }

bool cSubBossRushClear::recordClear() {
    SystemData::cSystemData* system = SystemData::cSystemData::instance();
    if (system == nullptr) return false;
    SystemData::cSystemData::LocalParams& params = system->params();
    const uint32_t style = params.bossRushDifficulty;
    uint32_t bits = 0;
    if (style <= 2) bits |= 1u << (kClearedStyleBit + style);
    bits |= (1u << kDifficultyRowBit) | (1u << kPlayerTypeRowBit);
    if (style >= 1) bits |= 1u << kItemModeRowBit;
    if (style >= 2) bits |= 1u << kWeaponPointRowBit;
    const uint32_t before = params.flags;
    params.flags |= bits;
    if (params.flags != before) system->markChanged();
    constexpr uint32_t kRows = (1u << kDifficultyRowBit) | (1u << kPlayerTypeRowBit) | (1u << kItemModeRowBit) |
                               (1u << kWeaponPointRowBit);
    return (bits & kRows & ~before) != 0;
}

void cSubBossRushClear::startRun() {
    running = true;
    startCo<&cSubBossRushClear::coRun>(this, 1);
}


QorCo cSubBossRushClear::coSetup(QorCoArgs&) {
    newlyReleased = recordClear();
    createObjSeq("WallPaper.osb", 0, kWallPaperPart);
    MenuParts::addSeqFade(*this, fades, kWallPaperPart, hashNameConst("WallPaper01_In"),
                          hashNameConst("WallPaper01_Out"), hashNameConst("WallPaper01"));
    createObjSeq("GraphicText.osb", 1, kLetteringPart);
    MenuParts::addSeqFade(*this, fades, kLetteringPart, hashNameConst("Congratulations_In"),
                          hashNameConst("Congratulations_Out"), hashNameConst("Congratulations"));
    auto* line = new HudTitleGuide::cGuide(kGuidePriority, kTable);
    addToSceneLayer(line, kGuideLayer, nullptr);
    line->setPosition(QorVec3(0.0f, kGuideY, 0.0f));
    line->setText("CLEAR_GUIDE", true);
    guide = line;
    setUp = true;
    co_return;
}

QorCo cSubBossRushClear::coRun(QorCoArgs&) {
    addWorkToList(this, kPlayer);
    // However the run ends, stopped from outside too, the pad goes back to the screen below.
    auto cleanup = co_await qorCleanup([this] {
        removeWorkFromList(this, kPlayer);
        running = false;
    });
    if (hasScene()) playBGM(kClearMusic, 0.0f);
    co_await qorCall<&QorWorkBase::waitProc>(this, kMinimumFrames * clearFrameStep());
    while (hasScene() && sApplication::instance()->isBGMPlaying() && !isButtonTriggeredForWork(this, kDecide, kPlayer)) {
        co_await qorNextFrame();
    }
    if (newlyReleased) co_await qorCall<&cSubBossRushClear::coMessageUpdate>(this);
    if (hasScene()) stopBGM(kMusicFade, 0.0f);
    co_return;
}

QorCo cSubBossRushClear::coMessageUpdate(QorCoArgs&) {
    HudPopup::cInitializeSystemData::SPtr box(new HudPopup::cInitializeSystemData(kMessagePass, kPlayer));
    addChildWork(box.get(), nullptr);
    message = box.get();
    auto cleanup = co_await qorCleanup([this] {
        if (message) message->requestEnd();
        message = nullptr;
    });
    box->setMessageText(kTable, "CLEAR_RELEASED_MODE");
    box->createCaptionText();
    box->open();
    while (box->isBusy() && !box->hasEnded()) co_await qorNextFrame();
    box->select(0);
    // The screen reads Decide itself: the box only shows the message. The screen's one entry
    // moves above the box's, so that a single removal at the run's end gives the pad back.
    removeWorkFromList(this, kPlayer);
    addWorkToList(this, kPlayer);
    co_await qorNextFrame();
    while (!isButtonTriggeredForWork(this, kDecide, kPlayer)) co_await qorNextFrame();
    box->close();
    while (box->isBusy() && !box->hasEnded()) co_await qorNextFrame();
    co_return;
}
