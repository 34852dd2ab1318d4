/*
 * Turns plain calls from game code into requests on a scene manager, which is looked up through
 * applicationLinks() on each call, so no manager pointer is kept here. Scene pushes, pops and
 * replacements carry the stack's name hash and a wipe index; fades, wipes, saves and loads are
 * passed on without a stack. The backup queries read the manager's save task directly: after a
 * request, a caller waits while isBackupBusy() holds and then reads getBackupResult().
 */
#include "game/app/SceneFunctions.h"

#include "engine/core/QorHashName.h"
#include "game/app/cScene.h"
#include "game/app/cSceneManager.h"
#include "game/app/cTaskBackup.h"
#include "game/app/cApplicationLinks.h"

namespace {

cSceneManager* managerOf(int32_t viewIndex) {
    return applicationLinks().getSceneManager(viewIndex);
}

cSceneManager* primary() { return managerOf(0); }

void wipe(int32_t index) {
    if (cSceneManager* manager = primary()) manager->queueWipe(index);
}

// A negative slot wraps in the cast: -1 would reach requestSave as 4294967295.
void save(uint32_t kind, int32_t slot) {
    if (cSceneManager* manager = primary()) manager->requestSave(kind, static_cast<uint32_t>(slot));
}

constexpr int32_t kCenterIn = 10;
constexpr int32_t kCenterOut = 11;

}  // namespace

// Hashed once, on the first call, and kept in the local static for later ones.
uint32_t mainSceneStackName() {
    static const uint32_t name = hashName("main");
    return name;
}

// The raw pointer is wrapped in a cScene::SPtr only once a manager is found; without one the scene
// is not taken over and stays as the caller passed it.
void pushScene(cScene* scene, bool withFade) {
    cSceneManager* manager = primary();
    if (manager == nullptr) return;
    manager->pushScene({mainSceneStackName(), cScene::SPtr(scene), true, withFade, false, kCenterOut});
}

void popScene(bool withFade) {
    cSceneManager* manager = primary();
    if (manager == nullptr) return;
    manager->popScene({mainSceneStackName(), nullptr, true, withFade, false, kCenterIn});
}

// One request carries both halves, the push with wipe 11 and the pop with wipe 10; fields not set
// here keep the defaults of ReplaceRequest.
void replaceScene(cScene* scene) {
    cSceneManager* manager = primary();
    if (manager == nullptr) return;
    cSceneManager::ReplaceRequest request;
    request.stackName = mainSceneStackName();
    request.scene = scene;
    request.pushFlags[0] = true;
    request.pushWipe = kCenterOut;
    request.popFlags[0] = true;
    request.popWipe = kCenterIn;
    manager->replaceScene(request);
}

void popSceneOnSubView() {
    if (cSceneManager* manager = managerOf(1)) manager->popScene({mainSceneStackName(), nullptr, true, false, false, kCenterIn});
}

bool isFading() {
    const cSceneManager* manager = primary();
    return manager != nullptr && manager->isFading();
}

void queueFade(const QorColor4& rgba, float duration) {
    if (cSceneManager* manager = primary()) manager->queueFade(duration, rgba);
}

void queueFadeDefault(float duration) {
    if (cSceneManager* manager = primary()) manager->queueFadeDefault(duration);
}

// The indexes pair up: an even one is the way in and the odd one after it the way out, so 8 and 9
// belong together.
void fadeInYoko() { wipe(4); }
void fadeOutYoko() { wipe(5); }
void fadeInTateFlipped() { wipe(6); }
void fadeOutTateFlipped() { wipe(7); }
void fadeInTate() { wipe(8); }
void fadeOutTate() { wipe(9); }
void fadeInCenter() { wipe(kCenterIn); }
void fadeOutCenter() { wipe(kCenterOut); }
void fadeInTateWhite() { wipe(14); }
void fadeOutTateWhite() { wipe(15); }

void setFadeColorNow(const QorColor4& rgba) {
    if (cSceneManager* manager = primary()) manager->setFadeColorNow(rgba);
}

void requestSaveSystem() { save(cTaskBackup::kSaveSystem, 0); }
void requestLoadSystem() { save(cTaskBackup::kLoadSystem, 0); }
void requestSaveGame(int32_t slot) { save(cTaskBackup::kSaveGame, slot); }
void requestLoadGame(int32_t slot) { save(cTaskBackup::kLoadGame, slot); }

// No manager or no save task counts as idle, so a scene polling this does not wait for ever.
bool isBackupBusy() {
    cSceneManager* manager = primary();
    return manager != nullptr && manager->params().saveTask != nullptr &&
           !manager->params().saveTask->params().requests.empty();
}

// The 0 lies below the status words of SaveImage, which begin at 1, so it cannot be mistaken for
// one of them.
int32_t getBackupResult() {
    cSceneManager* manager = primary();
    if (manager == nullptr || manager->params().saveTask == nullptr) return 0;
    return static_cast<int32_t>(manager->params().saveTask->params().status);
}

void setLoadIndicatorHold(float frames) {
    if (cSceneManager* manager = primary()) manager->params().indicatorHold = frames;
}

bool isLoadIndicatorShown() {
    cSceneManager* manager = primary();
    return manager != nullptr && manager->params().indicator->visible != 0;
}

void setPlayTimeCounting(bool on) {
    cSceneManager* manager = primary();
    if (manager == nullptr) return;
    if (on) {
        manager->params().flags |= cSceneManager::kCountPlayTime;
    } else {
        manager->params().flags &= ~cSceneManager::kCountPlayTime;
    }
}
