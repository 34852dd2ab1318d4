#include "game/app/cSceneAnnounce.h"

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/app/SceneFunctions.h"
#include "game/app/SystemData.h"
#include "game/app/sGameManager.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cSystemDataLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace {

constexpr uint32_t kMainGroup = 0;
constexpr uint32_t kNoFlag = 32;

// By ending kind: the flag the clear of that story always sets; the flag whose first setting
// opens something, with a second flag set along with it, and the key that announces it.
struct AnnounceRow {
    uint32_t always;
    uint32_t opens;
    uint32_t opensToo;
    const char* key;
};
constexpr AnnounceRow kAnnouncements[] = {
    {6, 2, kNoFlag, "ANNOUNCE_OPEN_EP2"},
    {7, 3, kNoFlag, "ANNOUNCE_OPEN_EPEX"},
    {7, 4, kNoFlag, "ANNOUNCE_OPEN_EPFINAL"},
    {8, 4, kNoFlag, "ANNOUNCE_OPEN_EPFINAL"},
    {9, 11, kNoFlag, "ANNOUNCE_OPEN_KESSRIN_MODE_SELECT"},
    {9, 5, 22, "ANNOUNCE_OPEN_SINGLE_MODE"},
    {10, kNoFlag, kNoFlag, nullptr},
};
// The companions' final episode also opens this, whether or not its announcement shows.
constexpr int32_t kCompanionsKind = 4;
constexpr uint32_t kCompanionsExtraFlag = 12;

bool isSystemFlagSet(uint32_t bit) {
    const cSystemDataLink* system = cWorkLinks::systemData().current();
    return system != nullptr && (system->getFlagWord() & (1u << bit)) != 0;
}

} // namespace

cSceneAnnounce::cSceneAnnounce(int32_t endingKind) : kind(endingKind) {}

cSceneAnnounce::~cSceneAnnounce() { keys.clear(); }

void cSceneAnnounce::onStart() {
    if (started_) return;
    started_ = true;
    startCo<&cSceneAnnounce::coMain>(this, kMainGroup);
}

bool cSceneAnnounce::buildAnnounceList() {
    setSystemDataFlag(0);
    setGameDataFlag(0);
    if (kind >= 0 && kind < int32_t(std::size(kAnnouncements))) {
        const AnnounceRow& row = kAnnouncements[kind];
        setSystemDataFlag(row.always);
        if (row.opens != kNoFlag && !isSystemFlagSet(row.opens)) {
            setSystemDataFlag(row.opens);
            if (row.opensToo != kNoFlag) setSystemDataFlag(row.opensToo);
            keys.emplace_back(row.key);
        }
        if (kind == kCompanionsKind) setSystemDataFlag(kCompanionsExtraFlag);
    }
    return !keys.empty();
}

QorCo cSceneAnnounce::coMain(QorTask::QorCoArgs&) {
    if (buildAnnounceList()) {
        co_await qorCall<&cSceneAnnounce::coLoading>(this);
        co_await qorCall<&cSceneAnnounce::coRun>(this);
    }
    stampSaveTime();
    setLoadIndicatorHold(kSaveHold);
    requestSaveSystem();
    // The current-slot word goes to the save task as it is: without a slot selected the task
    // refuses the request and writes nothing.
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    requestSaveGame(int32_t(system != nullptr ? system->params().currentSlot : GameData::kEntryCount));
    co_await qorCall<&cScene::coWaitProc>(this, kSaveHold);
    while (isLoadIndicatorShown()) co_await qorNextFrame();
    popScene(false);
    co_return;
}

QorCo cSceneAnnounce::coLoading(QorTask::QorCoArgs&) {
    co_await qorCall<&cScene::coLoadOSBList>(this, 0, nameList("Sub.osb"));
    co_await qorCall<&cScene::coLoadTTBList>(this, 0, nameList("Announce.ttb"));
    co_await qorCall<&cScene::coLoadSoundList>(this, 0, nameList("GROUP_ENDING"));
    co_return;
}

QorCo cSceneAnnounce::coRun(QorTask::QorCoArgs&) {
    co_await qorCall<&cSceneAnnounce::coFadeIn>(this);
    co_await qorCall<&cScene::coAnnounce>(this, keys, hashName("Announce.ttb"));
    co_await qorCall<&cSceneAnnounce::coFadeOut>(this);
    co_return;
}

QorCo cSceneAnnounce::coFadeIn(QorTask::QorCoArgs&) {
    setFadeColorNow({0.0f, 0.0f, 0.0f, 0.0f});
    co_return;
}

QorCo cSceneAnnounce::coFadeOut(QorTask::QorCoArgs&) {
    setFadeColorNow({0.0f, 0.0f, 0.0f, 1.0f});
    co_return;
}
