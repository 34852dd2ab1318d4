#include "game/app/cSceneStandIn.h"

#include "game/app/SceneFunctions.h"

namespace {
constexpr uint32_t kStandInCoroutines = 1;
}  // namespace

cSceneStandIn::cSceneStandIn(std::string name, int32_t kind, std::function<void()> answer)
    : name_(std::move(name)), kind_(kind), answer_(std::move(answer)) {}

void cSceneStandIn::setupScene(cSceneManager* manager, QorWndView* view, cScene* previousTop) {
    cScene::setupScene(manager, view, previousTop);
    startCo<&cSceneStandIn::coStandIn>(this, kStandInCoroutines);
}

QorCo cSceneStandIn::coStandIn(QorTask::QorCoArgs&) {
    // Never while the manager is still pushing it: the pop waits for the scene's own frame.
    co_await qorNextFrame();
    if (answer_) answer_();
    popScene(false);
    co_return;
}
