/*
 * Runs one visit to the shooting mode, from loading its files to handing back the result. The main
 * coroutine marks the play record as playing, loads the resident lists, then pushes one playing
 * scene per attempt and waits for its end request. The play state in the shared record connects
 * the two scenes: the inner one leaves its outcome there, and the outer one goes round again only
 * for a retry.
 */
#include "game/shooting/cSceneShootingPart.h"

#include "game/app/SceneFunctions.h"
#include "game/framework/links/cShootingLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/shooting/ShootingEnemyCatalogue.h"
#include "game/shooting/ShootingGeometry.h"
#include "game/shooting/cShootingEnemyShell.h"
#include "game/shooting/cSceneShootingPartCore.h"
#include "game/shooting/cShootingManager.h"
#include "game/shooting/cShootingItem.h"
#include "game/shooting/cShootingPlayer.h"

void collectShootingResidentResources(cShootingResidentList& list) {
    // The item's and the effects' files, the sound groups and the backdrop and HUD files are the
    // mode's own; every enemy type names its files through the catalogue.
    addShootingPlayerResources(list.sequences);
    addShootingPlayerShellResources(list.sequences);
    addShootingEnemyShellResources(list.sequences);
    cShootingItem::addResources(list.sequences);
    addShootingEffectResources(list.sequences);
    list.soundGroups.emplace_back("GROUP_STG");
    list.soundGroups.emplace_back("GROUP_PL_STG");
    for (int32_t type = 1; type <= 24; ++type) {
        for (int32_t variant = 0; variant <= 3; ++variant) addShootingEnemyResources(list.sequences, type, variant);
    }
    list.sequences.emplace_back("Set40_01.osb");
    list.sequences.emplace_back("Sub.osb");
}

cSceneShootingPart::cSceneShootingPart() : flags_(std::make_unique<uint32_t>(0)) {}

cSceneShootingPart::~cSceneShootingPart() = default;

cSceneShootingPart* cSceneShootingPart::create() { return new cSceneShootingPart(); }

void cSceneShootingPart::onStart() {
    // A second main coroutine would push its own playing scenes and write to the same play record.
    if ((*flags_ & kFlagMainRunning) != 0) return;
    startCo<&cSceneShootingPart::co_main>(this, 0);
    *flags_ |= kFlagMainRunning;
}

QorCo cSceneShootingPart::co_main(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] {
        *flags_ &= ~kFlagMainRunning;
        // A result stays for the main game; the rest of the record starts afresh.
        const int32_t state = cWorkLinks::shooting().shootingPlayState();
        ShootingPlayInfo fresh;
        // Only a final state is kept; a visit that ends while still playing or retrying reports no
        // result.
        fresh.state = state == kShootingCleared || state == kShootingQuit || state == kShootingGameOver
                          ? state
                          : kShootingNoResult;
        cWorkLinks::shooting().setShootingPlayInfo(fresh);
        popScene(false);
    });
    ShootingPlayInfo info = cWorkLinks::shooting().shootingPlayInfo();
    info.state = kShootingPlaying;
    // The corrected index goes back into the record because the playing scene reads it from there
    // when it picks its scroll file.
    if (getShootingStageInfo(info.stageIndex) == nullptr) info.stageIndex = 0;
    cWorkLinks::shooting().setShootingPlayInfo(info);
    if ((*flags_ & kFlagResidentLoaded) == 0) {
        co_await qorCall<&cSceneShootingPart::co_loadResidentResource>(this);
        *flags_ |= kFlagResidentLoaded;
    }
    for (;;) {
        // Each attempt gets a new scene, and with it a new manager. The pointer keeps the scene
        // alive so that endRequested can still be read once it has ended.
        cSceneShootingPartCore::SPtr core(new cSceneShootingPartCore());
        pushScene(core.get(), false);
        do {
            co_await qorNextFrame();
        } while (core->endRequested == 0);
        if (cWorkLinks::shooting().shootingPlayState() != kShootingRetry) break;
        // Without this the next playing scene would find the retry state in its first loop, fade
        // out at once and ask for yet another attempt.
        cWorkLinks::shooting().setShootingPlayState(kShootingPlaying);
    }
    co_return;
}

QorCo cSceneShootingPart::co_loadResidentResource(QorTask::QorCoArgs&) {
    cShootingResidentList::SPtr list(new cShootingResidentList());
    collectShootingResidentResources(*list);
    co_await qorCall<&cScene::coLoadSoundList>(this, 0, list->soundGroups);
    co_await qorCall<&cScene::coLoadOSBList>(this, 0, list->sequences);
    // Nothing above fills textTables, so this list is empty.
    co_await qorCall<&cScene::coLoadTTBList>(this, 0, list->textTables);
    co_return;
}
