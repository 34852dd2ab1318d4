/*
 * Runs one coroutine that calls an optional callback and then leaves the scene, replacing it when
 * a factory for the next scene was given and popping it otherwise.
 */
#include "game/app/cSceneStandIn.h"

#include "game/app/SceneFunctions.h"

cSceneStandIn::cSceneStandIn() = default;

cSceneStandIn::cSceneStandIn(std::string name, int32_t kind, std::function<void()> answer,
                             std::function<cScene*()> next)
    : name_(std::move(name)), kind_(kind), answer_(std::move(answer)), next_(std::move(next)) {}

cSceneStandIn::~cSceneStandIn() = default;

void cSceneStandIn::onStart() {
    // Once: the scene may come back on top before its pop has run.
    if (popping_) return;
    popping_ = true;
    startCo<&cSceneStandIn::coPop>(this, 0);
}

QorCo cSceneStandIn::coPop(QorTask::QorCoArgs&) {
    // The answer comes first, so next_ can already build on what it stored.
    if (answer_) answer_();
    if (next_) {
        replaceScene(next_());
    } else {
        popScene(false);
    }
    co_return;
}
