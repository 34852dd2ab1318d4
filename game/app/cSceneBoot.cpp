/*
 * Takes the program from its first frame to the logo in one coroutine, which the constructor
 * starts. The system-data load leaves its result and notice bits in two members, and the notice
 * step reads them later to choose a message and decide whether to write the file. Each backup
 * request is waited out before the next is made, so getBackupResult answers for the one just
 * finished. The language and keys are applied before the notice, which is shown to the player with
 * them.
 */
#include "game/app/cSceneBoot.h"

#include "engine/app/cConfig.h"
#include "engine/core/QorHashName.h"
#include "game/app/InputManager.h"
#include "game/app/SaveImage.h"
#include "game/app/SceneFunctions.h"
#include "game/app/SystemData.h"
#include "game/app/cSceneCalibration.h"
#include "game/app/cSceneLogo.h"
#include "game/app/cApplicationLinks.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/framework/links/cFontLinks.h"
#include "game/framework/work/cSubWork.h"
#include "game/framework/links/cWorkLinks.h"

namespace SceneBoot {

namespace {

constexpr uint32_t kMainCoroutines = 0;
// Slots 0 to 31. The boss rush's slot 32 lies past this range and is not asked for here.
constexpr int32_t kGameSlots = 32;
constexpr int32_t kNoticeRoot = 22;
// Save-task results.
constexpr int32_t kLoaded = SaveImage::kDone;
constexpr int32_t kUpdated = SaveImage::kNewerVersion;
constexpr float kLoadHold = 1.0f;
constexpr float kNoticeHold = 120.0f;

} // namespace

cSceneBoot::cSceneBoot() { startCo<&cSceneBoot::sceneMain>(this, kMainCoroutines); }

cSceneBoot::~cSceneBoot() = default;

// Results with no case of their own fall to the damaged-data message, so a new result code needs
// its own case here if it means something else.
const char* cSceneBoot::noticeKey(int32_t loadResult) {
    switch (loadResult) {
    case kLoaded:
        return nullptr;
    case SaveImage::kMissing:
        return "CREATE_SYSTEMDATA";
    case kUpdated:
        return "NOTICE_UPDATE";
    default:
        return "CORRUPT_SYSTEMDATA";
    }
}

// kUpdated gives 1, a message with no write; a missing file gives 1 | 2 = 3, a message and then a
// save.
uint8_t cSceneBoot::noticeFlagsOf(int32_t loadResult) {
    if (loadResult == kLoaded) return 0;
    if (loadResult == kUpdated) return kShowNotice;
    return kShowNotice | kSaveAfterNotice;
}

QorCo cSceneBoot::sceneMain(QorTask::QorCoArgs&) {
    cApplicationLinks& application = applicationLinks();
    while (!application.isResidentLoaded()) co_await qorNextFrame();

    cConfig* config = application.getConfig();
    // The first pad's flag alone decides; with no config the calibration is left out.
    if (config != nullptr && config->pads[0].bFirst) {
        pushScene(new cSceneCalibration(0), false);
        // The push puts this scene to sleep; it runs on once the calibration has popped.
        co_await qorNextFrame();
        // Cleared and saved only after the calibration has ended, so closing the program during it
        // does not mark it here as done.
        config->pads[0].bFirst = false;
        config->pads[1].bFirst = false;
        config->save(cConfig::kSectionPad1);
        config->save(cConfig::kSectionPad2);
    }

    setLoadIndicatorHold(kLoadHold);
    co_await qorCall<&cSceneBoot::coLoadSystemData>(this);
    co_await qorCall<&cSceneBoot::coLoadGameData>(this);
    while (isLoadIndicatorShown()) co_await qorNextFrame();

    // Set only once the load indicator has gone: the long hold is for the save in the notice, not
    // for the loads.
    setLoadIndicatorHold(kNoticeHold);
    co_await qorCall<&cSceneBoot::coNoticeAutoSave>(this);

    replaceScene(new SceneLogo::cSceneLogo());
    co_return;
}

QorCo cSceneBoot::coLoadSystemData(QorTask::QorCoArgs&) {
    requestLoadSystem();
    while (isBackupBusy()) co_await qorNextFrame();
    const int32_t result = getBackupResult();
    systemLoadResult = result;
    // The bits must be in place before coNoticeAutoSave runs, as it returns at once without
    // kShowNotice.
    noticeFlags |= noticeFlagsOf(result);

    SystemData::cSystemData* system = SystemData::cSystemData::instance();
    const uint32_t language = system != nullptr ? system->params().option.language : 1;
    applicationLinks().applyLanguage(int32_t(language));
    cWorkLinks::fonts().setFontLanguage(language);
    // Defaults first, then both players' stored keys over them; the other order would put the
    // defaults back over the stored ones.
    if (Input::cManager* input = Input::cManager::instance()) input->setDefaults();
    if (system != nullptr) {
        system->applyKeyConfig(0);
        system->applyKeyConfig(1);
    }
    cWorkLinks::fonts().setFontButtonVariables(0);
    co_return;
}

// The slot results are not looked at: a slot that fails to load neither ends the loop nor adds a
// notice.
QorCo cSceneBoot::coLoadGameData(QorTask::QorCoArgs&) {
    // One slot after the other: the next is asked for only once the previous has been read.
    for (int32_t slot = 0; slot < kGameSlots; ++slot) {
        requestLoadGame(slot);
        while (isBackupBusy()) co_await qorNextFrame();
    }
    co_return;
}

QorCo cSceneBoot::coNoticeAutoSave(QorTask::QorCoArgs&) {
    if ((noticeFlags & kShowNotice) == 0) co_return;
    co_await qorCall<&cScene::coLoadOSBList>(this, 0, nameList("Sub.osb"));
    co_await qorCall<&cScene::coLoadTTBList>(this, 0, nameList("BootReady.ttb"));
    setFadeColorNow({0.0f, 0.0f, 0.0f, 0.0f});

    cSubWork::SPtr screen(SubScreen::create(SubScreen::kBoot));
    if (screen) QorWorkBase::addToSceneLayer(screen.get(), kNoticeRoot, nullptr);
    // The key is not null here: the one result that gives null, kLoaded, sets no notice bit and
    // has left above.
    co_await qorCall<&cScene::coAnnounce>(this, nameList(noticeKey(systemLoadResult)),
                                          hashName("BootReady.ttb"));

    if ((noticeFlags & kSaveAfterNotice) != 0) {
        // The file differs from what is in memory whatever the data says: the save must write.
        if (SystemData::cSystemData* system = SystemData::cSystemData::instance()) system->markChanged();
        requestSaveSystem();
        SubScreen::start(screen.get(), SubScreen::kOpen);
        while (SubScreen::isBusy(screen.get())) co_await qorNextFrame();
        // Not waited on by itself: this phase lasts as long as the load indicator, and kClose then
        // ends it.
        SubScreen::start(screen.get(), SubScreen::kSelect);
        // The indicator shows the save and holds on after it: "NowSaving", then "Saved".
        while (isLoadIndicatorShown()) co_await qorNextFrame();
        SubScreen::start(screen.get(), SubScreen::kClose);
        while (SubScreen::isBusy(screen.get())) co_await qorNextFrame();
    }

    if (screen) screen->requestEnd();
    screen = nullptr;
    // Black goes up before the resources are released, so the next scene starts from a covered
    // screen.
    setFadeColorNow({0.0f, 0.0f, 0.0f, 1.0f});
    releaseSceneResources();
    co_return;
}

} // namespace SceneBoot
